#pragma once
// CodePanelScript: the keypad window ("CodePanel", opened at world (0, −0.3)). Four digits are
// typed with the pointer, the digit keys or, on a gamepad, a cursor (down moves it, up presses);
// the fourth digit is checked at once against the door's code. A right code opens every door
// the wall panel names; a wrong one shows "err". Either way the window closes 0.3 s later.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::game {

class CodePanelScript : public pim::Component {
  PIM_COMPONENT(CodePanelScript)

public:
  int layerMask = -1;
  /// 0..11 normal looks of the twelve buttons, 12..21 pressed digits 0..9, 22 pressed delete,
  /// 23 pressed clear.
  std::vector<std::string> codepanel_buttons;
  /// "cbUp0" .. "cbUp11", collected at start.
  std::vector<ObjectRef> cp_buttons;
  bool isShow = true;
  ObjectRef codeText;
  std::string door_code;
  std::string door_name;
  std::string code_panel_name;
  float panelTimer = 0;
  float panelStopTime = 0.3f;
  std::string buttonPressedSound = "buttonPressedSound";
  std::string codepanelSound = "codepanelSound";
  ObjectRef CodeCanvas;
  bool codeRight = false;
  /// The gamepad cursor: index of the focused button 0..11 ("cbUp" + index).
  int focusedButton = 1;
  ObjectRef focusFrame;

  template <class R>
  static void reflect(R& r) {
    r.field("layerMask", &CodePanelScript::layerMask);
    r.field("codepanel_buttons", &CodePanelScript::codepanel_buttons);
    r.field("cp_buttons", &CodePanelScript::cp_buttons);
    r.field("isShow", &CodePanelScript::isShow);
    r.field("codeText", &CodePanelScript::codeText);
    r.field("door_code", &CodePanelScript::door_code);
    r.field("door_name", &CodePanelScript::door_name);
    r.field("code_panel_name", &CodePanelScript::code_panel_name);
    r.field("panelTimer", &CodePanelScript::panelTimer);
    r.field("panelStopTime", &CodePanelScript::panelStopTime);
    r.field("buttonPressedSound", &CodePanelScript::buttonPressedSound);
    r.field("codepanelSound", &CodePanelScript::codepanelSound);
    r.field("CodeCanvas", &CodePanelScript::CodeCanvas);
    r.field("codeRight", &CodePanelScript::codeRight);
    r.field("focusedButton", &CodePanelScript::focusedButton);
    r.field("focusFrame", &CodePanelScript::focusFrame);
    r.property(
        "display", "string", [](const CodePanelScript& c) { return Json(c.display()); },
        [](CodePanelScript&, const Json&) -> std::string { return "read only"; });
    r.operation("addDoorCode", &CodePanelScript::addDoorCode);
  }

  void Start() override;
  void Update() override;

  /// Called right after the window is created: the wall panel's doors ("/"-joined) and the wall
  /// panel's object name. The code is the first door's.
  void addDoorCode(std::string doorName, std::string cpName);

  std::string display() const;

private:
  void setDisplay(const std::string& text);
  void pressButton(int index);
  void showButton(int index, bool pressed);
  void verdict();
  void placeFocus();
};

}  // namespace pim::game
