#pragma once
// Sandbox stand-in for a screen that offers a rewarded video: key R (or its button) asks the ad
// front for one and counts how the video ended. It shows the whole rewarded flow without a level.

#include <string>

#include "platform/core/engine.h"

namespace pim::sandbox {

class SandboxRewardOffer : public Component {
  PIM_COMPONENT(SandboxRewardOffer)
public:
  std::string placement = "Rewarded_Sandbox";
  /// Optional canvas button that offers the video.
  ObjectRef offerButton;
  int offers = 0;
  int rewards = 0;
  int refusals = 0;
  /// "", "reward" or "no reward".
  std::string lastOutcome;
  /// Played through the object's AudioSource: on every offer, on a reward, when none is there.
  std::string offerSound = "button_click";
  std::string rewardSound = "cash";
  std::string unavailableSound = "codeErrorSound";
  template <class R>
  static void reflect(R& r) {
    r.field("placement", &SandboxRewardOffer::placement);
    r.field("offerButton", &SandboxRewardOffer::offerButton);
    r.field("offers", &SandboxRewardOffer::offers);
    r.field("rewards", &SandboxRewardOffer::rewards);
    r.field("refusals", &SandboxRewardOffer::refusals);
    r.field("lastOutcome", &SandboxRewardOffer::lastOutcome);
    r.field("offerSound", &SandboxRewardOffer::offerSound);
    r.field("rewardSound", &SandboxRewardOffer::rewardSound);
    r.field("unavailableSound", &SandboxRewardOffer::unavailableSound);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  /// Asks for a video now; false (and a log line) when none is available.
  bool offer();

private:
  int subscription_ = 0;
};

}  // namespace pim::sandbox
