/*
 * Finds scene objects by name and moves, recolours or rewrites them for the menu screens; parts
 * are hidden by position, not by switching them off. The setters look names up through named(), so
 * a missing object costs one log line and the call does nothing more. loadScene() raises leaving_,
 * moves the camera to the loading view and relies on a failure handler to undo this. The owner has
 * to call tick() each frame, or a notice stays on screen. The reward helpers show the plate, check
 * for a video and pay for it.
 */
#include "game/menus/menu_screen.h"

#include "game/ads/ad_manager.h"
#include "game/results/money_counter_script.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/tween/tween_system.h"

namespace pim::game {

namespace {
constexpr float kNoticeSeconds = 2.0f;
}

// The limit lies halfway between the shown height and the parked one: y 0 is above −10 and counts
// as shown, y −20 does not. It tests the world position, so a moved parent counts too.
bool popupShown(const pim::GameObject* go) { return go != nullptr && go->transform().position().y > -10.0f; }

bool shownInView(const pim::Engine& engine, const std::string& name) {
  const pim::GameObject* go = engine.findIncludingInactive(name);
  // popupShown() has to come first, since its null test protects the calls after it. A parent that
  // is inactive or shrunk to almost nothing also makes the object count as out of view.
  return popupShown(go) && go->activeInHierarchy() && go->transform().lossyScale().x > 0.05f;
}

MenuScreen::~MenuScreen() {
  // The handler captures this, so it must not outlive the screen. An id of 0 means loadScene() has
  // not subscribed yet.
  if (failedHandler_ != 0) component_.engine().sceneLoadFailed.unsubscribe(failedHandler_);
}

pim::GameObject* MenuScreen::optional(const std::string& name) const { return engine().findIncludingInactive(name); }

pim::GameObject* MenuScreen::named(const std::string& name) {
  pim::GameObject* go = optional(name);
  // insert().second is true only the first time a name is added, so a lookup repeated every frame
  // still logs once.
  if (go == nullptr && reported_.insert(name).second)
    pim::log::warning(owner_ + ": scene \"" + engine().activeSceneName() + "\" has no object \"" + name + "\"");
  return go;
}

void MenuScreen::placeAt(const std::string& name, pim::Vec3 position) {
  if (pim::GameObject* go = named(name)) go->transform().setPosition(position);
}

void MenuScreen::placeLocal(const std::string& name, pim::Vec3 position) {
  if (pim::GameObject* go = named(name)) go->transform().setLocalPosition(position);
}

void MenuScreen::destroyNamed(const std::string& name) {
  if (pim::GameObject* go = engine().find(name)) engine().destroy(*go);
}

void MenuScreen::setText(const std::string& name, const std::string& text) {
  if (pim::GameObject* go = named(name))
    if (auto* t = go->getComponent<pim::render::TextRenderer>()) t->text = text;
}

void MenuScreen::setColor(const std::string& name, pim::Color color) {
  pim::GameObject* go = named(name);
  if (go == nullptr) return;
  if (auto* s = go->getComponent<pim::render::SpriteRenderer>()) s->color = color;
  if (auto* s = go->getComponent<pim::render::ShapeRenderer>()) s->color = color;
}

void MenuScreen::setPressable(const std::string& name, bool pressable) {
  pim::GameObject* go = named(name);
  if (go == nullptr) return;
  // Only the alpha changes, so the sprite keeps its tint; the disabled colliders are what stop the
  // taps.
  if (auto* s = go->getComponent<pim::render::SpriteRenderer>()) s->color.a = pressable ? 1.0f : 0.5f;
  for (auto* c : go->getComponents<pim::Collider2D>()) c->setEnabled(pressable);
}

void MenuScreen::pulse(const std::string& name, float delay) {
  pim::GameObject* go = named(name);
  auto* tweens = engine().system<pim::tween::TweenSystem>();
  if (go == nullptr || tweens == nullptr) return;
  // The callback runs long after this call returns, so it holds an ObjectRef and asks again
  // whether the object still exists. With delay 0 the scale is 1.1 at 0.5 s, 1.0 at 1.5 s and 1.1
  // again at 2.5 s.
  pim::ObjectRef ref(go);
  tweens->scale(*go, {1.1f, 1.1f, 1.0f}, 0.5f).setDelay(delay).onComplete([tweens, ref] {
    if (pim::GameObject* target = ref.get())
      tweens->scale(*target, {1.0f, 1.0f, 1.0f}, 1.0f).setLoops(-1, pim::tween::LoopType::Yoyo);
  });
}

void MenuScreen::playClip(const std::string& name, const std::string& clip) {
  if (clip.empty()) return;
  if (pim::GameObject* go = optional(name))
    if (auto* source = go->getComponent<pim::audio::AudioSource>()) source->playOneShot(clip);
}

void MenuScreen::loadScene(const std::string& scene, pim::Vec3 loadingCamera, const std::string& loadingText) {
  // Set before the engine is asked, so that a failure reported during the call is still taken as
  // this screen's own.
  leaving_ = true;
  if (pim::GameObject* camera = optional("MainCamera")) {
    // Callers check leaving() first: a second call during a load would save the loading position
    // here.
    cameraBefore_ = camera->transform().position();
    camera->transform().setPosition(loadingCamera);
  }
  setText("LoadingText", loadingText);
  setColor("LoadingBackground", {0, 0, 0, 1});
  // One subscription serves all later attempts of this screen.
  if (failedHandler_ == 0) {
    failedHandler_ = engine().sceneLoadFailed.subscribe([this](const pim::LoadError&) {
      // The event belongs to the engine, so failures that arrive while this screen is not leaving
      // are ignored.
      if (!leaving_) return;
      leaving_ = false;
      if (pim::GameObject* camera = optional("MainCamera")) camera->transform().setPosition(cameraBefore_);
      setText("LoadingText", "");
      if (onLoadFailed) onLoadFailed();
    });
  }
  engine().loadScene(scene);
}

void MenuScreen::notice(const std::string& text) {
  setText("NoticeText", text);
  // A new notice replaces the old text and starts the two seconds afresh.
  noticeTimer_ = kNoticeSeconds;
}

void MenuScreen::tick(float dt) {
  // At zero or below no notice is running, so the text is cleared once, on the tick that crosses
  // zero. With dt 0.5 that is the fourth tick.
  if (noticeTimer_ <= 0) return;
  noticeTimer_ -= dt;
  if (noticeTimer_ <= 0) setText("NoticeText", "");
}

int MenuScreen::showRewardPlate(pim::GameObject* plate) {
  if (plate != nullptr) plate->transform().setPosition(kShownAt);
  const int amount = GlobalGameSettings::SharedInstance().get_reward_ads_sum();
  setText("RewardedMoneyText", std::to_string(amount));
  return amount;
}

void MenuScreen::hideRewardPlate(pim::GameObject* plate) {
  if (plate != nullptr) plate->transform().setPosition(kHiddenAt);
  setText("RewardedMoneyText", "");
}

AdManager* MenuScreen::rewardedVideoReady() {
  AdManager* ads = AdManager::Instance;
  if (ads == nullptr || !ads->IsAdAvailable(AdType::RewardedVideo)) {
    pim::log::warning("Requested Rewarded ad which is not available!");
    return nullptr;
  }
  return ads;
}

void MenuScreen::payReward(int amount, const std::string& reason, const std::string& who, pim::GameObject* counter) {
  if (Inventory::Instance != nullptr)
    Inventory::Instance->ChangeMoneyInWallet(amount, reason, reason);
  else
    pim::log::warning(who + ": no Inventory; the video's money is not paid");
  // Comes after the wallet change so that the counter shows the new total.
  refreshWallet(counter);
  GlobalGameSettings::SharedInstance().savePimsRoomProgress();
}

void MenuScreen::refreshWallet(pim::GameObject* counter) {
  if (auto* money = findComponentOn<MoneyCounterScript>(counter)) money->refreshTotalMoney();
}

}  // namespace pim::game
