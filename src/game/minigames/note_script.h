#pragma once
// NoteScript: the note window ("Note", opened at world (0, −0.3)) that shows a door's code as
// "Today's Code" on a paper. The hero opens it and closes it (left or right, a press elsewhere,
// or its close button); it hides while the game is paused and goes on game over.

#include <string>

#include "platform/core/engine.h"

namespace pim::game {

class NoteScript : public pim::Component {
  PIM_COMPONENT(NoteScript)

public:
  std::string code = "0000";
  ObjectRef NoteCanvas;
  int layerMask = -1;

  template <class R>
  static void reflect(R& r) {
    r.field("code", &NoteScript::code);
    r.field("NoteCanvas", &NoteScript::NoteCanvas);
    r.field("layerMask", &NoteScript::layerMask);
    r.operation("addDoorCode", &NoteScript::addDoorCode);
  }

  void Start() override;
  void Update() override;
  /// Shows the code of the door named `doorName`.
  void addDoorCode(std::string doorName);
};

}  // namespace pim::game
