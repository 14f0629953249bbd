#pragma once
// MenuFocus: keyboard and gamepad control of a screen whose buttons are world objects with
// colliders (the menus, maps and the room). The arrows move a focus highlight to the nearest
// button in that direction, Return or Space (gamepad A) presses the focused button and Escape
// (gamepad B) presses the screen's back button. The screen's own input manager calls poll()
// once per frame and treats the name it returns exactly like a pointer press on that object, so
// every input goes through one action table.
//
// A button counts only while it can be seen and pressed: its object is active, it stands in view
// (not moved out to y −20, not scaled to 0) and it has an enabled collider. While any of the
// `modalButtons` counts (a popup or a confirmation is open), only those are offered and Escape
// presses the first counting name of `modalBackButtons`.
//
//   {"type": "MenuFocus", "buttons": ["menuPlayButton", "skipButton"], "backButton": "",
//    "highlight": "FocusHighlight"}
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class MenuFocus : public pim::Component {
  PIM_COMPONENT(MenuFocus)

public:
  /// The screen's buttons by object name, in reading order (the first one takes the focus).
  std::vector<std::string> buttons;
  /// Escape presses this object (empty: Escape does nothing here).
  std::string backButton;
  /// Buttons of popups; while one of them counts, the others are not offered.
  std::vector<std::string> modalButtons;
  /// Escape while a popup is open presses the first of these that counts.
  std::vector<std::string> modalBackButtons;
  /// The highlight drawn around the focused button (a sprite); moved out of view when no button
  /// has the focus.
  pim::ObjectRef highlight;
  /// The focused button's name; empty until a key is used, and again after a pointer press.
  std::string focused;
  /// How far around the button's collider the highlight reaches, in world units.
  float highlightMargin = 0.18f;
  /// Played on this object's AudioSource when a key moves the focus ("" for none).
  std::string moveSound = "focusMove";

  template <class R>
  static void reflect(R& r) {
    r.field("buttons", &MenuFocus::buttons);
    r.field("backButton", &MenuFocus::backButton);
    r.field("modalButtons", &MenuFocus::modalButtons);
    r.field("modalBackButtons", &MenuFocus::modalBackButtons);
    r.field("highlight", &MenuFocus::highlight);
    r.field("focused", &MenuFocus::focused);
    r.field("highlightMargin", &MenuFocus::highlightMargin);
    r.field("moveSound", &MenuFocus::moveSound);
    r.operation("poll", &MenuFocus::poll);
    r.operation("offered", &MenuFocus::offered);
  }

  /// This frame's keys: moves the focus and returns the name of the button pressed by key
  /// ("" when none). Call once per frame from the screen's Update.
  std::string poll();
  /// The names a key may reach now (modal ones only while a popup is open).
  std::vector<std::string> offered() const;
  /// Keeps the highlight on the focused button (it may move or hide during the frame).
  void LateUpdate() override;

  /// True when the object named `name` can be seen and pressed.
  static bool counts(const pim::Engine& engine, const std::string& name);

private:
  void moveFocus(float dx, float dy, const std::vector<std::string>& candidates);
};

}  // namespace pim::game
