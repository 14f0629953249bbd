#pragma once
// The rewarded-video hints that pin a door code on screen ("NoteHint", at (−6, 2.2)) until a
// right code is typed on a keypad:
// - CodeHintScript on the keypad window: offered only once the hero has read the code's note
//   and while no note is pinned; pins the keypad's own code.
// - NoteHintScript on a note or computer window: offered while no note is pinned; closes the
//   hero's screens and pins the note's (or the computer's) code.

#include <string>

#include "game/minigames/skip_minigame.h"

namespace pim::game {

/// Creates the pinned note from `prefab` at `position` showing `code`; marks the hero.
GameObject* pinCodeNote(Engine& engine, const std::string& prefab, pim::Vec2 position, const std::string& code);
bool codeNotePinned(const Engine& engine);

/// What both hints share: the pinned-note template and where the note goes. Not a component of
/// its own.
class CodeNoteHint : public SkipMinigame {
public:
  /// The pinned-note template (a prefab with a child text).
  std::string noteHintPrefab = "NoteHint";
  ObjectRef pim;
  ObjectRef noteHint;
  pim::Vec2 notePos{-6, 2.2f};

  template <class R>
  static void reflect(R& r) {
    SkipMinigame::reflect(r);
    r.field("noteHintPrefab", &CodeNoteHint::noteHintPrefab);
    r.field("pim", &CodeNoteHint::pim);
    r.field("noteHint", &CodeNoteHint::noteHint);
    r.field("notePos", &CodeNoteHint::notePos);
  }

  /// Offered again whenever a video comes in while no note is pinned.
  void OnAdAvailable(AdType adType) override;
};

class CodeHintScript : public CodeNoteHint {
  PIM_COMPONENT(CodeHintScript)

public:
  template <class R>
  static void reflect(R& r) {
    CodeNoteHint::reflect(r);
    r.operation("NoteSeen", &CodeHintScript::NoteSeen);
    r.operation("ActivateHint", &CodeHintScript::ActivateHint);
  }

  void EnableWindow() override;
  /// Called by the hero after opening the keypad: an unread note hides the offer.
  void NoteSeen(bool noteSeen);
  void ActivateHint();
};

class NoteHintScript : public CodeNoteHint {
  PIM_COMPONENT(NoteHintScript)

public:
  template <class R>
  static void reflect(R& r) {
    CodeNoteHint::reflect(r);
    r.operation("ActivateHint", &NoteHintScript::ActivateHint);
  }

  void EnableWindow() override;
  void ActivateHint();
};

}  // namespace pim::game
