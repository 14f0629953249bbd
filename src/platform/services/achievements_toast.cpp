/*
 * Runs the current toast down by frame time and, once none is up, takes the next from the bound
 * service, so toasts appear one at a time.
 */
#include "platform/services/achievements_toast.h"

#include "platform/core/engine.h"
#include "platform/services/achievements_local.h"

namespace pim::services {

PIM_REGISTER_COMPONENT(AchievementToast)

void AchievementToast::bind(LocalAchievements* service, std::function<double()> seconds) {
  service_ = service;
  seconds_ = std::move(seconds);
}

void AchievementToast::Update() {
  if (showing) {
    secondsLeft -= engine().time().unscaledDeltaTime();
    if (secondsLeft <= 0) {
      showing = false;
      text.clear();
      secondsLeft = 0;
    }
  }
  // Also reached in the frame a toast ends, so a waiting one follows without a gap.
  if (showing || !service_) return;
  if (auto toast = service_->takeToast()) {
    showing = true;
    text = toast->text;
    secondsLeft = static_cast<float>(seconds_ ? seconds_() : 3.0);
  }
}

}  // namespace pim::services
