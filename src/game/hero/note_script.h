#pragma once
// NoteScript: the note window the hero opens at a note on a wall ("Note"). It shows the day's
// code of the door the wall note names, hides while the game is paused and goes away when the
// hero is caught. The hero closes it (a walking key, a press on nothing, autoRemoveScreens).

#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class NoteScript : public pim::Component {
  PIM_COMPONENT(NoteScript)

public:
  /// The code on show.
  std::string code = "0000";
  /// "NoteCanvas" (the window's picture) and the HUD's "LevelObjects", found at start-up.
  pim::ObjectRef noteCanvas;
  pim::ObjectRef screen;

  template <class R>
  static void reflect(R& r);

  void Start() override;
  void Update() override;
  /// Shows "Today's Code \n" followed by the code of the door named `doorName`.
  void addDoorCode(std::string doorName);
};

}  // namespace pim::game
