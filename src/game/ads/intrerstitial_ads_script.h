#pragma once
// IntrerstitialAdsScript: runs the stop scenes "LevelCompleteAds" and "LevelFailAds" between a
// level and its result screen. At start it turns the listener volume down, shows the banner,
// reports the result to the publisher's tracking as season + "_" + level number (level failed
// in a scene whose name contains "Fail", level complete otherwise) and goes straight on: the
// volume comes back unless the player has muted the game, and "LevelFail" or "LevelComplete"
// is loaded. An "interstitial" ad-finished event of the publisher SDK goes on the same way.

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

  /// Volume back (unless muted) and on to the result scene.
  void LoadNextScene();

private:
  bool IsFailScene() const;

  pim::services::PublisherSdk* publisher_ = nullptr;
  int adFinishedHandler_ = 0;
};

}  // namespace pim::game
