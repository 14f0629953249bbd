#pragma once
// PanelScript: a wall panel that starts a mini-game — a keypad of coded doors (tag
// "CodePanels") or an electric panel powering laser barriers (tag "Electrics"). It says which
// doors or lasers it serves, remembers how it looked at start so a checkpoint replay can put it
// back (backMessage), and, once an electric panel is open, moves the patrol limits of the
// enemies that now walk where the laser was.

#include <string>

#include "platform/core/engine.h"

namespace pim::game {

class PanelScript : public pim::Component {
  PIM_COMPONENT(PanelScript)

public:
  /// Keypad: the coded doors, "/"-joined. Electric panel: the lasers, "/"-joined (the first moves).
  std::string doorName;
  bool isUsed = false;
  std::string openPanelSprite;
  ObjectRef messageWithCode;
  std::string prevTag;
  std::string prevSprite;
  Vec3 laserLinePosition{};
  ObjectRef guardToChange;
  ObjectRef guardToChange2;
  int transformator_timer = 10;

  template <class R>
  static void reflect(R& r) {
    r.field("doorName", &PanelScript::doorName);
    r.field("isUsed", &PanelScript::isUsed);
    r.field("openPanelSprite", &PanelScript::openPanelSprite);
    r.field("messageWithCode", &PanelScript::messageWithCode);
    r.field("prevTag", &PanelScript::prevTag);
    r.field("prevSprite", &PanelScript::prevSprite);
    r.field("laserLinePosition", &PanelScript::laserLinePosition);
    r.field("guardToChange", &PanelScript::guardToChange);
    r.field("guardToChange2", &PanelScript::guardToChange2);
    r.field("transformator_timer", &PanelScript::transformator_timer);
    r.operation("openPanel", &PanelScript::openPanel);
    r.operation("removeMessage", &PanelScript::removeMessage);
    r.operation("backMessage", &PanelScript::backMessage);
  }

  void Start() override;
  /// The electric panel after the right cut: slides open, shows its open picture, is untagged,
  /// and changes the patrols the level names.
  void openPanel();
  /// The keypad after the right code: used, and neither it nor its note is offered any more.
  void removeMessage();
  /// Undoes openPanel or removeMessage.
  void backMessage();

  /// The first name of doorName ("" when empty).
  std::string firstTarget() const;

private:
  bool electric() const { return prevTag == "Electrics"; }
  void changePatrols();
  Vec3 startLocalPosition_{};
};

}  // namespace pim::game
