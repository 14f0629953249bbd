#pragma once
// The small "achievement unlocked" toast of the local achievements service as a scene object:
// it takes the next toast from the service when none is up, keeps it for the configured time
// of real frame time and exposes its text for the harness and the drawing code.
//
// Made by LocalServices::attach on a persistent object "AchievementToast".

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace pim::services {

class LocalAchievements;

class AchievementToast : public Component {
  PIM_COMPONENT(AchievementToast)

public:
  bool showing = false;
  std::string text;
  float secondsLeft = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("showing", &AchievementToast::showing);
    r.field("text", &AchievementToast::text);
    r.field("secondsLeft", &AchievementToast::secondsLeft);
  }

  /// `service` must outlive the component (LocalServices keeps both). `seconds` gives the
  /// current display time setting.
  void bind(LocalAchievements* service, std::function<double()> seconds);

  void Update() override;

private:
  LocalAchievements* service_ = nullptr;
  std::function<double()> seconds_;
};

}  // namespace pim::services
