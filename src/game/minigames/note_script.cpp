/*
 * Fills the note window's text with a door's code and keeps the window in step with the game each
 * frame: addDoorCode writes the paper, while Update hides the canvas during a pause, passes a
 * close request to the hero and destroys the window on game over.
 */
#include "game/minigames/note_script.h"

#include "game/minigames/minigame_support.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(NoteScript)

void NoteScript::Start() {
  if (!NoteCanvas.get()) NoteCanvas = ObjectRef(findChild(gameObject(), "NoteCanvas"));
}

void NoteScript::addDoorCode(std::string doorName) {
  if (doorName.empty()) log::error("Note window: the note names no door; it shows the default code");
  else code = doorCode(engine(), doorName);
  // doorCode returns "" for a missing door, so the paper falls back to 0000.
  if (code.empty()) code = "0000";
  setText(findChild(gameObject(), "NoteText"), "Today's Code \n" + code);
}

void NoteScript::Update() {
  if (GlobalGameSettings::SharedInstance().gameover) {
    engine().destroy(gameObject());
    return;
  }
  if (GameObject* canvas = NoteCanvas.get()) canvas->setActive(!levelPaused(engine()));
  PointerPick pick = pickPointer(engine(), layerMask);
  const Input* in = engine().system<Input>();
  if ((pick.pressed && pick.hitName() == "closeComputer") || (in && in->getKeyDown(Key::Escape)))
    heroAutoRemoveScreens(engine());
}

}  // namespace pim::game
