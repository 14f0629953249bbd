/*
 * Keeps the door-code note on screen while the game runs and hides it during a pause. Start finds
 * the canvas and the HUD, Update matches the canvas to the pause state each frame, and addDoorCode
 * fetches a door's code and writes it into the note's text.
 */
#include "game/hero/note_script.h"

#include "game/hero/door_script.h"
#include "game/hero/hero_links.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/render/text_renderer.h"

namespace pim::game {

template <class R>
void NoteScript::reflect(R& r) {
  r.field("code", &NoteScript::code);
  r.field("noteCanvas", &NoteScript::noteCanvas);
  r.field("screen", &NoteScript::screen);
  r.operation("addDoorCode", &NoteScript::addDoorCode);
}

PIM_REGISTER_COMPONENT(NoteScript)

void NoteScript::Start() {
  noteCanvas.set(engine().findIncludingInactive("NoteCanvas"), "NoteCanvas");
  screen.set(engine().find("LevelObjects"), "LevelObjects");
}

void NoteScript::Update() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  // Game over removes the note's object for good, so nothing after this may touch the canvas.
  if (g.gameover) {
    engine().destroy(gameObject());
    return;
  }
  // The level HUD's pause flag when it has one, else the game's own.
  bool paused = g.gamePaused;
  if (GameObject* hud = screen.get())
    if (Component* c = hud->getComponent("ScreensInput")) {
      Json v;
      if (pim::getField(c->typeInfo(), c, "gamePaused", v) && v.is_boolean()) paused = v.get<bool>();
    }
  // Equal values mean a mismatch: paused and still active, or running and hidden. Testing first
  // avoids calling setActive every frame.
  if (GameObject* canvas = noteCanvas.get(); canvas && canvas->activeSelf() == paused) canvas->setActive(!paused);
}

// If the door is not found, the previous code stays and the text is still rewritten with it.
void NoteScript::addDoorCode(std::string doorName) {
  GameObject* door = engine().findIncludingInactive(doorName);
  if (auto* d = findComponentOn<DoorScript>(door)) {
    code = d->getDoorCode();
  } else {
    links::warnOnce("note." + doorName, "Note: the scene has no code door \"" + doorName + "\"; the note shows " + code);
  }
  if (auto* text = findComponentOn<render::TextRenderer>(engine().findIncludingInactive("NoteText")))
    text->text = "Today's Code \n" + code;
}

}  // namespace pim::game
