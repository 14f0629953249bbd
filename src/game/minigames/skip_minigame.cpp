/*
 * Offers a rewarded video from a panel and runs a list of named operations once it has been
 * watched. Awake sets the panel's first state and then subscribes to ad availability, so a video
 * that arrives later can still bring the panel up. While the panel is shown, Update turns a key or
 * pointer press into OnButtonClick, which stops the clock and hands the ad manager the callbacks
 * for each way the video can end.
 */
#include "game/minigames/skip_minigame.h"

#include "game/ads/ad_manager.h"
#include "game/minigames/minigame_support.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(SkipMinigame)

void SkipMinigame::Awake() {
  _adManager = AdManager::Instance;
  if (analyticsID.empty()) log::error("Analytics ID is missing a value!");
  EnableWindow();
  // The callback holds this, so OnDestroy must unsubscribe it. It calls the virtual OnAdAvailable,
  // so a derived class's version is used.
  subscription_ = AdManager::OnAdAvailable.subscribe([this](AdType type) { OnAdAvailable(type); });
}

void SkipMinigame::OnDestroy() {
  if (subscription_) AdManager::OnAdAvailable.unsubscribe(subscription_);
  // Zero means no subscription, which makes a second call do nothing.
  subscription_ = 0;
}

bool SkipMinigame::rewardedAvailable() const {
  AdManager* ads = AdManager::Instance;
  return ads && ads->IsAdAvailable(AdType::RewardedVideo);
}

bool SkipMinigame::inTrainingLevel() const { return engine().activeSceneName() == "Level0"; }

void SkipMinigame::ShowPanel(bool show) {
  if (GameObject* panel = adWindow.get()) panel->setActive(show);
}

bool SkipMinigame::panelShown() const {
  GameObject* panel = adWindow.get();
  return panel && panel->activeInHierarchy();
}

void SkipMinigame::EnableWindow() {
  if (inTrainingLevel()) ShowPanel(false);
  else ShowPanel(rewardedAvailable());
}

void SkipMinigame::OnAdAvailable(AdType adType) {
  if (adType == AdType::RewardedVideo && !adWatched) ShowPanel(true);
}

void SkipMinigame::Update() {
  if (!panelShown()) return;
  bool press = false;
  if (const Input* in = engine().system<Input>()) {
    for (const std::string& k : buttonKeys)
      if (auto key = keyFromName(k); key && in->getKeyDown(*key)) press = true;
  }
  if (!press && adButton.get()) {
    PointerPick pick = pickPointer(engine(), -1);
    press = pick.hit && pick.hit == adButton.get();
  }
  if (press) OnButtonClick();
}

void SkipMinigame::runCompleteCallback() {
  for (const std::string& entry : completeCallback) {
    // Splits at the first dot: "CodeHintScript.ActivateHint" gives the component "CodeHintScript"
    // and the operation "ActivateHint". An entry without a dot is skipped and the later ones still
    // run.
    auto dot = entry.find('.');
    if (dot == std::string::npos) {
      logOnce("skip-callback:" + entry, "SkipMinigame on \"" + gameObject().name() + "\": completion action \"" +
                                            entry + "\" is not Component.operation; skipped");
      continue;
    }
    callOperationOn(&gameObject(), entry.substr(0, dot), entry.substr(dot + 1));
  }
}

void SkipMinigame::OnButtonClick() {
  GlobalGameSettings::SharedInstance().lastRewardedVideo = "Rewarded_" + analyticsID;
  AdManager* ads = AdManager::Instance;
  // Checked again here because the video may have gone since the panel appeared, and the clock
  // must not stop when nothing will play.
  if (!ads || !ads->IsAdAvailable(AdType::RewardedVideo)) {
    log::warning("Requested Rewarded ad which is not available!");
    return;
  }
  Engine& e = engine();
  e.time().setTimeScale(0);
  ads->ShowRewarded(
      AdManager::WhileAlive(*this,
                            [this] {
                              lastOutcome = "success";
                              runCompleteCallback();
                              ShowPanel(false);
                              // Keeps OnAdAvailable from showing the panel again; the failure
                              // branch clears the flag, so a later video can be offered.
                              adWatched = true;
                            }),
      AdManager::WhileAlive(*this,
                            [this] {
                              lastOutcome = "failure";
                              adWatched = false;
                              ShowPanel(false);
                            }),
      // The clock runs again however the video ends, even after the window has gone.
      [&e] { e.time().setTimeScale(1); }, [&e] { e.time().setTimeScale(1); });
}

}  // namespace pim::game
