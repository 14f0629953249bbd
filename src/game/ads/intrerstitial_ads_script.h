#pragma once
// IntrerstitialAdsScript: runs the stop scenes "LevelCompleteAds" and "LevelFailAds" between a
// level and its result screen. At start it turns the listener volume down, shows the banner,
// reports the result to the publisher's tracking as season + "_" + level number (level failed
// in a scene whose name contains "Fail", level complete otherwise) and goes straight on: the
// volume comes back unless the player has muted the game, and "LevelFail" or "LevelComplete"
// is loaded. An "interstitial" ad-finished event of the publisher SDK goes on the same way; one
// visit of the stop scene asks for its result scene once, whichever of the two comes first.

#include "platform/core/component.h"

namespace pim::services {
class PublisherSdk;
}

namespace pim::game {

class IntrerstitialAdsScript : public pim::Component {
  PIM_COMPONENT(IntrerstitialAdsScript)

public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Volume back (unless muted) and on to the result scene; only the first call of a visit acts.
  void LoadNextScene();

  template <class R>
  static void reflect(R& r) {
    r.property(
        "resultRequested", "bool", [](const IntrerstitialAdsScript& s) { return pim::Json(s.resultRequested_); },
        [](IntrerstitialAdsScript&, const pim::Json&) -> std::string { return "\"resultRequested\" is read only"; });
    r.operation("LoadNextScene", &IntrerstitialAdsScript::LoadNextScene);
  }

private:
  bool IsFailScene() const;

  pim::services::PublisherSdk* publisher_ = nullptr;
  int adFinishedHandler_ = 0;
  bool resultRequested_ = false;
};

}  // namespace pim::game
