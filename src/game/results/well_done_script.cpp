/*
 * Bounces the badge by stepping its scale through the states "up", "down", "upBack" and "stop".
 * startWellDone sets the chain off, and Update makes one step per call.
 */
#include "game/results/well_done_script.h"

#include "game/state/global_game_settings.h"
#include "platform/core/game_object.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(WellDoneScript)

namespace {
constexpr float kUpUntil = 2.0f;
constexpr float kBackSpeed = 0.05f;
constexpr float kDownUntil = 0.7f;
constexpr float kSettleAbove = 1.0f;
}  // namespace

void WellDoneScript::Start() {
  // Affects only the growth in "up", because the peak replaces `showSpeed` with `kBackSpeed` for
  // the other two phases.
  if (GlobalGameSettings::SharedInstance().hiResScreen) showSpeed *= 2;
}

void WellDoneScript::startWellDone() { currentStatus = "up"; }

void WellDoneScript::Update() {
  const pim::Vec3 s = transform().localScale();
  if (currentStatus == "up") {
    transform().setLocalScale({s.x + showSpeed, s.y + showSpeed, 1});
    if (s.x + showSpeed > kUpUntil) {
      showSpeed = kBackSpeed;
      currentStatus = "down";
    }
  } else if (currentStatus == "down") {
    transform().setLocalScale({s.x - showSpeed, s.y - showSpeed, 1});
    if (s.x - showSpeed < kDownUntil) currentStatus = "upBack";
  } else if (currentStatus == "upBack") {
    transform().setLocalScale({s.x + showSpeed, s.y + showSpeed, 1});
    if (s.x + showSpeed > kSettleAbove) {
      currentStatus = "stop";
      // The last step ends somewhat above 1, so the scale is set to exactly 1 here.
      transform().setLocalScale({1, 1, 1});
    }
  }
}

}  // namespace pim::game
