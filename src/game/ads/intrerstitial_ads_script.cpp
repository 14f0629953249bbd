/*
 * Takes the player from a stop scene to its result screen. Awake subscribes to the publisher SDK's
 * finished event, and Start reports the result and goes on; both paths end in LoadNextScene, where
 * one flag lets a single request through. Without an SDK only the event path is absent.
 */
#include "game/ads/intrerstitial_ads_script.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/audio_listener.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "game/state/publisher_tracking.h"
#include "platform/core/engine.h"
#include "platform/services/publisher_sdk.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(IntrerstitialAdsScript)

void IntrerstitialAdsScript::Awake() {
  publisher_ = GameServices::Get().publisher;
  if (publisher_ == nullptr) return;
  adFinishedHandler_ = publisher_->adFinished.subscribe([this](const std::string& kind) {
    if (kind == "interstitial") LoadNextScene();
  });
}

void IntrerstitialAdsScript::OnDestroy() {
  // The handler captures this object, so it has to be removed before the object goes.
  if (publisher_ != nullptr) publisher_->adFinished.unsubscribe(adFinishedHandler_);
  publisher_ = nullptr;
}

bool IntrerstitialAdsScript::IsFailScene() const {
  // The match is case-sensitive: "LevelFailAds" is a fail scene, while a name without "Fail"
  // counts as a completed level.
  return engine().activeSceneName().find("Fail") != std::string::npos;
}

void IntrerstitialAdsScript::Start() {
  AudioListener::Shared().setVolume(0.0f);
  if (AdManager::Instance != nullptr) AdManager::Instance->ShowBanner(AdPosition::Bottom);
  const GlobalGameSettings& settings = GlobalGameSettings::SharedInstance();
  const std::string level = tracking::resultLevelName(settings.currentGameSeason, settings.currentLevelNumber);
  if (IsFailScene())
    tracking::levelFailed(level);
  else
    tracking::levelComplete(level);
  LoadNextScene();
}

void IntrerstitialAdsScript::LoadNextScene() {
  // Going on at once and the ad's finished event may both come in one visit (the event even in
  // the same frame); the result scene must be asked for once.
  if (resultRequested_) return;
  resultRequested_ = true;
  AudioListener::RestoreUnlessMuted();
  engine().loadScene(IsFailScene() ? "LevelFail" : "LevelComplete");
}

}  // namespace pim::game
