/*
 * Gives the minigame windows helpers for reaching objects and components they know only by name.
 * Calls to the hero and doors go through callOperationNamed, and state is read and written through
 * the component field functions; these search with componentWith and report failure by return
 * value, so a missing target is logged once or read as a default instead of stopping the game. The
 * picture and text helpers ignore a null object, and pickPointer condenses the frame's pointer
 * state into one value for a window to test.
 */
#include "game/minigames/minigame_support.h"

#include <mutex>
#include <set>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/ui_event_system.h"

namespace pim::game {

namespace {

// The named type wins even if it lacks the member; otherwise the first live component that has the
// member is taken. The field functions therefore look the field up again and check it.
Component* componentWith(GameObject* object, std::string_view type, std::string_view member, bool operation) {
  if (!object) return nullptr;
  if (Component* c = object->getComponent(type)) return c;
  for (auto& c : object->components()) {
    if (c->isDestroyed()) continue;
    const TypeInfo& info = c->typeInfo();
    if (operation ? info.findOperation(member) != nullptr : info.findField(member) != nullptr) return c.get();
  }
  return nullptr;
}

}  // namespace

// Only the key decides what counts as a repeat: a later message under the same key is dropped for
// the rest of the run. The lock covers the set alone and is released before the log is written.
void logOnce(std::string_view key, std::string_view message) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> seen;
  {
    std::lock_guard lock(mutex);
    if (!seen.emplace(key).second) return;
  }
  log::warning(message);
}

// Returns false when the object or component is missing or the call reports an error. result may
// be null; the returned value then lands in ignored.
bool callOperationOn(GameObject* object, std::string_view preferredType, std::string_view operation,
                     const Json& args, Json* result) {
  std::string what = std::string(preferredType) + "." + std::string(operation);
  if (!object) {
    logOnce("missing-object:" + what, "No object to call " + what + " on; skipped");
    return false;
  }
  Component* c = componentWith(object, preferredType, operation, true);
  if (!c) {
    logOnce("missing-op:" + object->name() + ":" + what,
            "Object \"" + object->name() + "\" has no " + what + "; skipped");
    return false;
  }
  Engine& engine = object->engine();
  FieldContext context{[&engine](std::string_view name) { return engine.find(name); }, nullptr};
  Json ignored;
  std::string error = callOperation(c->typeInfo(), c, operation, args, result ? *result : ignored, context);
  if (!error.empty()) {
    logOnce("bad-call:" + object->name() + ":" + what, "Call " + what + " on \"" + object->name() + "\": " + error);
    return false;
  }
  return true;
}

bool callOperationNamed(Engine& engine, std::string_view objectName, std::string_view preferredType,
                        std::string_view operation, const Json& args, Json* result) {
  // Looked up on each call, so no pointer is kept that could outlive its object. A miss is logged
  // here because callOperationOn would not know the name.
  GameObject* object = engine.find(objectName);
  if (!object) {
    std::string what = std::string(preferredType) + "." + std::string(operation);
    logOnce("missing-named:" + std::string(objectName) + ":" + what,
            "No object \"" + std::string(objectName) + "\" to call " + what + " on; skipped");
    return false;
  }
  return callOperationOn(object, preferredType, operation, args, result);
}

// An empty optional covers a missing object, component or field alike. The value's type is not
// checked, so callers test is_string or is_boolean first.
std::optional<Json> readComponentField(GameObject* object, std::string_view type, std::string_view field) {
  Component* c = componentWith(object, type, field, false);
  if (!c) return std::nullopt;
  const FieldInfo* f = c->typeInfo().findField(field);
  if (!f) return std::nullopt;
  return f->get(c);
}

bool writeComponentField(GameObject* object, std::string_view type, std::string_view field, const Json& value) {
  Component* c = componentWith(object, type, field, false);
  if (!c) return false;
  const FieldInfo* f = c->typeInfo().findField(field);
  if (!f) return false;
  Engine& engine = object->engine();
  FieldContext context{[&engine](std::string_view name) { return engine.find(name); }, nullptr};
  // set reports trouble as text, so an empty string means success.
  return f->set(c, value, context).empty();
}

// ---- hero --------------------------------------------------------------------------------------

void heroUnFreeze(Engine& engine, bool clearNear) {
  callOperationNamed(engine, "PimHero", "PimScript", "UnFreezePim", Json::array({clearNear}));
}

void heroWriteEventForRewind(Engine& engine, const std::string& name, const std::string& tag) {
  callOperationNamed(engine, "PimHero", "PimScript", "writeEventForRewind", Json::array({name, tag}));
}

void heroAutoRemoveScreens(Engine& engine) {
  callOperationNamed(engine, "PimHero", "PimScript", "autoRemoveScreens");
}

void heroClearNearHackerDoor(Engine& engine, const std::string& stairName) {
  callOperationNamed(engine, "PimHero", "PimScript", "clearNearHackerDoor", Json::array({stairName}));
}

// The fallback also covers a field of another type: a number 1 does not count as true.
bool heroFlag(Engine& engine, std::string_view field, bool fallback) {
  auto v = readComponentField(engine.find("PimHero"), "PimScript", field);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void setHeroFlag(Engine& engine, std::string_view field, bool value) {
  GameObject* hero = engine.find("PimHero");
  if (!hero || !writeComponentField(hero, "PimScript", field, value))
    logOnce("hero-field:" + std::string(field),
            "No PimScript." + std::string(field) + " on \"PimHero\" to set; skipped");
}

// ---- doors and HUD --------------------------------------------------------------------------------

std::string doorCode(Engine& engine, const std::string& doorName) {
  Json code;
  // A failed call and a result that is not text both give an empty string.
  if (!callOperationNamed(engine, doorName, "DoorScript", "getDoorCode", Json::array(), &code)) return "";
  return code.is_string() ? code.get<std::string>() : "";
}

bool openDoor(Engine& engine, const std::string& doorName) {
  return callOperationNamed(engine, doorName, "DoorScript", "openDoor");
}

// A missing object or field counts as not paused.
bool levelPaused(Engine& engine) {
  auto v = readComponentField(engine.find("LevelObjects"), "ScreensInput", "gamePaused");
  return v && v->is_boolean() && v->get<bool>();
}

// ---- sounds, pictures, pointer -------------------------------------------------------------------

void playWindowSound(Component& owner, std::string_view name) {
  if (name.empty()) return;
  GameObject& go = owner.gameObject();
  // The owner gets an audio source with its first sound, and later sounds reuse it.
  auto* source = go.getComponent<audio::AudioSource>();
  if (!source) source = &go.addComponent<audio::AudioSource>();
  source->playOneShot(name);
}

void setAlpha(GameObject* object, float alpha) {
  if (!object) return;
  if (auto* s = object->getComponent<render::SpriteRenderer>()) s->setAlpha(alpha);
  if (auto* t = object->getComponent<render::TextRenderer>()) t->setAlpha(alpha);
}

// A sprite is asked before a text; an object with neither counts as opaque, and no object as
// invisible.
float alphaOf(GameObject* object) {
  if (!object) return 0;
  if (auto* s = object->getComponent<render::SpriteRenderer>()) return s->alpha();
  if (auto* t = object->getComponent<render::TextRenderer>()) return t->alpha();
  return 1;
}

// An empty name keeps the current picture, so this cannot blank a sprite; setText, in contrast,
// accepts an empty string and clears the text.
void setSprite(GameObject* object, const std::string& sprite) {
  if (!object || sprite.empty()) return;
  if (auto* s = object->getComponent<render::SpriteRenderer>()) s->sprite = sprite;
}

std::string spriteOf(GameObject* object) {
  if (!object) return "";
  auto* s = object->getComponent<render::SpriteRenderer>();
  return s ? s->sprite : "";
}

void setText(GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* t = object->getComponent<render::TextRenderer>()) t->text = text;
}

std::string textOf(GameObject* object) {
  if (!object) return "";
  auto* t = object->getComponent<render::TextRenderer>();
  return t ? t->text : "";
}

void setTextColor(GameObject* object, Color color) {
  if (!object) return;
  if (auto* t = object->getComponent<render::TextRenderer>()) t->color = color;
}

// Searches depth first: if the first child holds an X and the second child is itself named X, the
// one inside the first child is returned. Destroyed objects are skipped along with everything
// under them.
GameObject* findChild(GameObject& root, std::string_view name) {
  for (Transform* child : root.transform().children()) {
    GameObject& go = child->gameObject();
    if (go.isDestroyed()) continue;
    if (go.name() == name) return &go;
    if (GameObject* found = findChild(go, name)) return found;
  }
  return nullptr;
}

// Removes at most one object per name and passes over names it cannot find.
void destroyChildren(GameObject& root, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (GameObject* go = findChild(root, n)) root.engine().destroy(*go);
}

std::string PointerPick::hitName() const { return hit ? hit->name() : ""; }

// Each early return hands back what is known so far; without a camera the press flags stand but
// world is not computed. world is filled in even with no press, so a caller can measure a drag at
// release, while hit is looked up only in the frame of the press.
PointerPick pickPointer(Engine& engine, int layerMask) {
  PointerPick pick;
  const Input* in = engine.system<Input>();
  if (!in) return pick;
  // A press the UI took (an advert over the window) is not the window's.
  const auto* ui = engine.system<ui::UiEventSystem>();
  const bool takenByUi = ui && ui->pressTakenByUi();
  pick.pressed = in->getMouseButtonDown(0) && !takenByUi;
  pick.released = in->getMouseButtonUp(0) && !takenByUi;
  render::Camera* camera = render::Camera::main(engine);
  if (!camera) return pick;
  pick.world = camera->screenToWorld(in->mousePosition(), in->screenSize());
  if (!pick.pressed) return pick;
  // A mask of -1 casts to all 32 bits set.
  if (auto* world = engine.system<PhysicsWorld>())
    if (Collider2D* c = world->overlapPoint(pick.world, static_cast<uint32_t>(layerMask))) pick.hit = &c->gameObject();
  return pick;
}

}  // namespace pim::game
