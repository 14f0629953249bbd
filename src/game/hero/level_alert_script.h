#pragma once
// LevelAlertScript: the alert door ("alertDoor"), the level's point of no return. Holding up at it
// fills its bar at `showSpeed` (0.4 units per second, faster with the alert-door perk) up to 0.73
// — about 1.83 s. Completion tells the hero (`gotAlert`), makes the stairs behind it usable,
// drops every grate under "Grates", switches to the danger music and slides the door 0.7 units
// to the right at `openSpeed` (0.025) per frame: 28 frames.

#include <string>

#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class LevelAlertScript : public pim::Component {
  PIM_COMPONENT(LevelAlertScript)

public:
  ObjectRef progress;
  ComponentRef<render::SpriteRenderer> progressBack;
  ComponentRef<render::SpriteRenderer> progressLine;
  bool isProgress = false;
  float showSpeed = 0.4f;
  float progressDelta = 0;
  Vec3 progressStartPos{};
  /// The stairs behind the door (scene value).
  std::string stairName;
  ObjectRef pim;
  /// "closed", "opening", "open", "closing".
  std::string doorStatus = "closed";
  float deltaDoor = 0.7f;
  float openSpeed = 0.025f;
  ObjectRef gratesContainer;

  template <class R>
  static void reflect(R& r) {
    r.field("progress", &LevelAlertScript::progress);
    r.field("progressBack", &LevelAlertScript::progressBack);
    r.field("progressLine", &LevelAlertScript::progressLine);
    r.field("isProgress", &LevelAlertScript::isProgress);
    r.field("showSpeed", &LevelAlertScript::showSpeed);
    r.field("progressDelta", &LevelAlertScript::progressDelta);
    r.field("progressStartPos", &LevelAlertScript::progressStartPos);
    r.field("stairName", &LevelAlertScript::stairName);
    r.field("pim", &LevelAlertScript::pim);
    r.field("doorStatus", &LevelAlertScript::doorStatus);
    r.field("deltaDoor", &LevelAlertScript::deltaDoor);
    r.field("openSpeed", &LevelAlertScript::openSpeed);
    r.field("gratesContainer", &LevelAlertScript::gratesContainer);
    r.operation("startProgress", &LevelAlertScript::startProgress);
    r.operation("resetProgress", &LevelAlertScript::resetProgress);
    r.operation("resetDoor", &LevelAlertScript::resetDoor);
  }

  void Start() override;
  void Update() override;

  void startProgress();
  void resetProgress();
  /// Slides the door shut again and raises the grates (for scene events; the game never calls it).
  void resetDoor();

private:
  void setBarAlpha(float alpha);
  template <class Fn>
  void forEachGrate(Fn&& fn);
};

}  // namespace pim::game
