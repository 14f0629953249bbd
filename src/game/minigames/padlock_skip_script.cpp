/*
 * Offers a rewarded video that breaks the lock. Awake sets the panel's first visibility and,
 * outside Level0, subscribes to ad availability, which can bring the panel up later. Update turns
 * a key or pointer press into OnButtonClick, and a watched video ends in SkipLock. OnDestroy has
 * to drop the subscription, since its callback captures this component.
 */
#include "game/minigames/padlock_skip_script.h"

#include "game/ads/ad_manager.h"
#include "game/minigames/minigame_support.h"
#include "game/minigames/padlock_script.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PadlockSkipScript)

void PadlockSkipScript::show(bool visible) {
  if (GameObject* panel = adWindow.get()) panel->setActive(visible);
}

void PadlockSkipScript::Awake() {
  _adManager = AdManager::Instance;
  if (engine().activeSceneName() == "Level0") {
    show(false);
    // Leaving before the subscription means no later ad can bring the panel back in this level.
    return;
  }
  show(_adManager && _adManager->IsAdAvailable(AdType::RewardedVideo));
  subscription_ = AdManager::OnAdAvailable.subscribe([this](AdType type) { OnAdAvailable(type); });
}

void PadlockSkipScript::OnDestroy() {
  if (subscription_) AdManager::OnAdAvailable.unsubscribe(subscription_);
  subscription_ = 0;
}

void PadlockSkipScript::OnAdAvailable(AdType adType) {
  if (adType == AdType::RewardedVideo && !adWatched) show(true);
}

void PadlockSkipScript::Update() {
  GameObject* panel = adWindow.get();
  if (!panel || !panel->activeInHierarchy()) return;
  // Once the pick is on its way the lock can no longer be broken by video.
  if (PadlockScript* p = padlock.get(); p && p->isBlocked) return;
  bool press = false;
  if (const Input* in = engine().system<Input>())
    for (const std::string& k : buttonKeys)
      if (auto key = keyFromName(k); key && in->getKeyDown(*key)) press = true;
  if (!press && adButton.get()) {
    PointerPick pick = pickPointer(engine(), -1);
    press = pick.hit && pick.hit == adButton.get();
  }
  if (press) OnButtonClick();
}

void PadlockSkipScript::OnButtonClick() {
  GlobalGameSettings::SharedInstance().lastRewardedVideo = "Rewarded_BreakLock";
  // Availability is asked again at the click, as it may have changed since the panel was shown.
  AdManager* ads = AdManager::Instance;
  if (!ads || !ads->IsAdAvailable(AdType::RewardedVideo)) {
    log::warning("Requested Rewarded ad which is not available!");
    return;
  }
  ads->ShowRewarded(AdManager::WhileAlive(*this,
                                          [this] {
                                            if (PadlockScript* p = padlock.get()) p->SkipLock();
                                            show(false);
                                            // Keeps OnAdAvailable from showing the panel again
                                            // once the lock is broken.
                                            adWatched = true;
                                          }),
                    AdManager::WhileAlive(*this, [this] {
                      // With adWatched false, the next available video can bring the panel back
                      // for another try.
                      adWatched = false;
                      show(false);
                    }));
}

}  // namespace pim::game
