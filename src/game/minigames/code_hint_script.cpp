/*
 * Puts a note with a door code on screen when a hint is activated and decides when that hint is
 * offered. The keypad hint takes the code from its keypad, the other from the note or computer on
 * the same object, and both go through pinCodeNote. The object name "NoteHint" is the shared
 * state: a pinned note holds back further offers, and the keypad looks for the same name to remove
 * it after a right code.
 */
#include "game/minigames/code_hint_script.h"

#include "game/minigames/code_panel_script.h"
#include "game/minigames/computer_script.h"
#include "game/minigames/minigame_support.h"
#include "game/minigames/note_script.h"
#include "platform/core/log.h"
#include "platform/render/text_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(CodeHintScript)
PIM_REGISTER_COMPONENT(NoteHintScript)

bool codeNotePinned(const Engine& engine) { return engine.find("NoteHint") != nullptr; }

GameObject* pinCodeNote(Engine& engine, const std::string& prefab, pim::Vec2 position, const std::string& code) {
  GameObject* note = engine.instantiate(prefab, {position.x, position.y, 0});
  if (!note) {
    log::error("Pinned note: prefab \"" + prefab + "\" could not be created");
    return nullptr;
  }
  note->setName("NoteHint");
  note->transform().setLocalRotation(0);
  if (auto* text = note->getComponentInChildren<render::TextRenderer>(true)) text->text = code;
  else log::error("Pinned note: prefab \"" + prefab + "\" has no child text for the code");
  // A note without a text child is still kept and flagged; only a failed instantiate returns
  // before this.
  setHeroFlag(engine, "noteHintActive", true);
  return note;
}

// ---- keypad hint ---------------------------------------------------------------------------------

void CodeHintScript::EnableWindow() {
  // If a video is ready and nothing is pinned but the note is unread, the panel is left as it is.
  const bool available = rewardedAvailable();
  const bool pinned = codeNotePinned(engine());
  if (!available || pinned) ShowPanel(false);
  else if (heroFlag(engine(), "noteSeen", false)) ShowPanel(true);
}

void CodeNoteHint::OnAdAvailable(AdType adType) {
  if (adType == AdType::RewardedVideo && !codeNotePinned(engine())) ShowPanel(true);
}

void CodeHintScript::NoteSeen(bool noteSeen) {
  if (!noteSeen) ShowPanel(false);
}

void CodeHintScript::ActivateHint() {
  ShowPanel(false);
  auto* keypad = gameObject().getComponent<CodePanelScript>();
  noteHint = ObjectRef(pinCodeNote(engine(), noteHintPrefab, notePos, keypad ? keypad->door_code : ""));
}

// ---- note and computer hint ---------------------------------------------------------------------

void NoteHintScript::EnableWindow() { ShowPanel(rewardedAvailable() && !codeNotePinned(engine())); }

void NoteHintScript::ActivateHint() {
  std::string code;
  if (auto* note = gameObject().getComponent<NoteScript>()) code = note->code;
  else if (auto* computer = gameObject().getComponent<ComputerScript>()) code = computer->codeText;
  // The code was copied out above, before this closes the screens it came from.
  heroAutoRemoveScreens(engine());
  noteHint = ObjectRef(pinCodeNote(engine(), noteHintPrefab, notePos, code));
}

}  // namespace pim::game
