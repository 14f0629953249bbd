#pragma once
// What every mini-game window shares: the pointer pick through the main camera, the calls it
// makes on the hero, doors, panels and the level HUD (by operation name, so the windows build and
// run whether or not those components are in this build), named sounds, and the small picture
// helpers (fade, hide at y = −20).
//
// Calls across folders go through reflected operations. When the object or the operation is
// missing, the caller logs one line (once per object and operation) and carries on, so a window
// opened in a sandbox without the hero still plays and closes.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace pim::game {

/// Writes `message` as a warning the first time `key` is seen in this process.
void logOnce(std::string_view key, std::string_view message);

/// Calls `operation` on the component `preferredType` of `object`; when the object has no such
/// component, on the first component of the object that declares the operation (a stand-in in
/// a sandbox). Logs once and returns false when the object or the operation is missing.
bool callOperationOn(GameObject* object, std::string_view preferredType, std::string_view operation,
                     const Json& args = Json::array(), Json* result = nullptr);
/// The same on the object found by name (active objects only).
bool callOperationNamed(Engine& engine, std::string_view objectName, std::string_view preferredType,
                        std::string_view operation, const Json& args = Json::array(), Json* result = nullptr);
/// A reflected field of the component `type` on `object` (or of the first component declaring a
/// field of that name); nullopt when there is none (nothing is logged).
std::optional<Json> readComponentField(GameObject* object, std::string_view type, std::string_view field);
/// Writes a reflected field; false when the component or the field is missing or refused it.
bool writeComponentField(GameObject* object, std::string_view type, std::string_view field, const Json& value);

// ---- the hero ("PimHero", PimScript) --------------------------------------------------------
void heroUnFreeze(Engine& engine, bool clearNear);
void heroWriteEventForRewind(Engine& engine, const std::string& name, const std::string& tag);
void heroAutoRemoveScreens(Engine& engine);
void heroClearNearHackerDoor(Engine& engine, const std::string& stairName);
/// A bool field of the hero (`noteSeen`, `noteHintActive`); `fallback` without a hero.
bool heroFlag(Engine& engine, std::string_view field, bool fallback);
void setHeroFlag(Engine& engine, std::string_view field, bool value);

// ---- doors (DoorScript) and the level HUD ----------------------------------------------------
/// The code the door named `doorName` asks for (its easy code under the code perk); "" when the
/// door is missing (logged once).
std::string doorCode(Engine& engine, const std::string& doorName);
bool openDoor(Engine& engine, const std::string& doorName);
/// `gamePaused` of the ScreensInput on "LevelObjects"; false when there is no HUD.
bool levelPaused(Engine& engine);

// ---- sounds, pictures, pointer ---------------------------------------------------------------
/// Plays the named sound of assets/sounds once, on the window's own source.
void playWindowSound(Component& owner, std::string_view name);
/// Sets the alpha of the object's sprite (or text); no-op for a missing object.
void setAlpha(GameObject* object, float alpha);
float alphaOf(GameObject* object);
/// Changes the sprite image of the object's SpriteRenderer.
void setSprite(GameObject* object, const std::string& sprite);
std::string spriteOf(GameObject* object);
/// Sets the text of the object's TextRenderer.
void setText(GameObject* object, const std::string& text);
std::string textOf(GameObject* object);
void setTextColor(GameObject* object, Color color);
/// A descendant of `root` by name (depth first, inactive included), or nullptr.
GameObject* findChild(GameObject& root, std::string_view name);
/// Destroys the named descendants of `root` (the on-screen buttons of a window played without
/// touch controls).
void destroyChildren(GameObject& root, std::initializer_list<std::string_view> names);

/// One frame of the pointer as a window sees it.
struct PointerPick {
  bool pressed = false;       ///< primary button went down this frame
  bool released = false;      ///< primary button went up this frame
  pim::Vec2 world{};               ///< the pointer in world units (main camera)
  GameObject* hit = nullptr;  ///< the collider's object under the pointer when pressed, within the mask
  std::string hitName() const;
};
/// Turns the pointer into a world point through the main camera and picks the collider there,
/// restricted to `layerMask` (a point query: the zero-direction ray).
PointerPick pickPointer(Engine& engine, int layerMask);

}  // namespace pim::game
