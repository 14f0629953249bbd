#pragma once
// GrateScript: a grate that drops in front of stairs when the alarm goes off (the alert door
// closes every grate under "Grates") and rises again when the alert door is reset. While closed
// the stairs behind it are untagged, so nobody can use them.

#include <string>

#include "platform/core/component.h"

namespace pim::game {

class GrateScript : public pim::Component {
  PIM_COMPONENT(GrateScript)

public:
  std::string stairName;
  /// "opened", "closing", "closed", "opening".
  std::string status = "opened";
  /// Distance still to travel.
  float deltaY = 0.92f;
  /// Units per second.
  float grateSpeed = 1;

  template <class R>
  static void reflect(R& r) {
    r.field("stairName", &GrateScript::stairName);
    r.field("status", &GrateScript::status);
    r.field("deltaY", &GrateScript::deltaY);
    r.field("grateSpeed", &GrateScript::grateSpeed);
    r.operation("closeGrate", &GrateScript::closeGrate);
    r.operation("openGrate", &GrateScript::openGrate);
  }

  void Start() override;
  void Update() override;

  void closeGrate();
  void openGrate();

private:
  /// Moves the grate by one frame's travel (never past its end) in direction `sign`.
  void travel(float sign);
};

}  // namespace pim::game
