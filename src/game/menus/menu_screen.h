#pragma once
// What the menu screens (main menu, global map, level maps, hero's room) share: named lookups
// that log a missing object once, hiding and showing screen parts, the slow pulse of a button
// that wants a tap, the loading view, a scene change that puts the screen back when the scene
// cannot be loaded, and the short "coming soon" notice.
#include <cstdint>
#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pim::game {

class AdManager;

/// Hidden screen parts wait here; shown ones stand at the origin of their parent.
inline constexpr pim::Vec3 kHiddenAt{0.0f, -20.0f, 0.0f};
inline constexpr pim::Vec3 kShownAt{0.0f, 0.0f, 0.0f};
/// The object layer of popup buttons: while a popup is open the pointer only picks this layer,
/// so nothing behind the popup answers a tap.
inline constexpr int kPopupLayer = 5;
inline constexpr std::uint32_t kPopupMask = 1u << kPopupLayer;
/// True when the popup `go` is in view, not parked below the screen at kHiddenAt.
bool popupShown(const pim::GameObject* go);
/// True when the object `name` exists and stands in view (not moved out to y −20).
bool shownInView(const pim::Engine& engine, const std::string& name);

class MenuScreen {
public:
  /// `owner` names the screen's component in log lines ("MapInputManagerScript").
  MenuScreen(pim::Component& component, std::string owner) : component_(component), owner_(std::move(owner)) {}

  /// The object named `name` (inactive ones too), or nullptr after one log line per name.
  pim::GameObject* named(const std::string& name);
  /// Like named() but silent.
  pim::GameObject* optional(const std::string& name) const;

  /// Sets the world position of `name` when it exists.
  void placeAt(const std::string& name, pim::Vec3 position);
  /// Sets the local position of `name` when it exists.
  void placeLocal(const std::string& name, pim::Vec3 position);
  void destroyNamed(const std::string& name);
  /// The text of a TextRenderer on `name`.
  void setText(const std::string& name, const std::string& text);
  /// The colour of a SpriteRenderer or ShapeRenderer on `name`.
  void setColor(const std::string& name, pim::Color color);
  /// Alpha of the sprite on `name` and whether its colliders take presses.
  void setPressable(const std::string& name, bool pressable);

  /// After `delay` s: scale to 1.1 in 0.5 s, then between 1.1 and 1 in 1 s, back and forth for
  /// as long as the object lives.
  void pulse(const std::string& name, float delay);

  /// Plays `clip` once on the AudioSource of `name` (nothing when either is missing).
  void playClip(const std::string& name, const std::string& clip);

  /// Shows the loading view and asks for `scene`. When the scene cannot be loaded the engine
  /// logs why, the screen's camera and loading view are put back and `onFailed` runs, so the
  /// player stays on a working screen.
  void loadScene(const std::string& scene, pim::Vec3 loadingCamera, const std::string& loadingText);
  bool leaving() const { return leaving_; }

  /// The rewarded-money plate the level map and the room both offer: shown with today's
  /// amount for a video (returned), or hidden with its text cleared.
  int showRewardPlate(pim::GameObject* plate);
  void hideRewardPlate(pim::GameObject* plate);
  /// The ad front when a rewarded video can be shown now; else null, with one warning.
  static AdManager* rewardedVideoReady();
  /// A watched video's money paid: `amount` into the wallet under `reason` (one warning naming
  /// `who` when there is no wallet), the wallet shown on `counter`, the room's progress saved.
  static void payReward(int amount, const std::string& reason, const std::string& who, pim::GameObject* counter);
  /// Shows the wallet's total on `counter` (the object of a MoneyCounterScript).
  static void refreshWallet(pim::GameObject* counter);

  /// Shows `text` in "NoticeText" for two seconds (the "coming soon" of menus not built yet).
  void notice(const std::string& text);
  /// Counts the notice down; call every frame.
  void tick(float dt);

  /// Runs once the scene asked for by loadScene() failed to load.
  std::function<void()> onLoadFailed;

  ~MenuScreen();

private:
  pim::Engine& engine() const { return component_.engine(); }

  pim::Component& component_;
  std::string owner_;
  std::set<std::string> reported_;
  bool leaving_ = false;
  int failedHandler_ = 0;
  pim::Vec3 cameraBefore_{};
  float noticeTimer_ = 0;
};

}  // namespace pim::game
