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

class CodeHintScript : public SkipMinigame {
  PIM_COMPONENT(CodeHintScript)

public:
  /// The pinned-note template (a prefab with a child text).
  std::string noteHintPrefab = "NoteHint";
  ObjectRef pim;
  ObjectRef noteHint;
  pim::Vec2 notePos{-6, 2.2f};

  template <class R>
  static void reflect(R& r) {
    SkipMinigame::reflect(r);
    r.field("noteHintPrefab", &CodeHintScript::noteHintPrefab);
    r.field("pim", &CodeHintScript::pim);
    r.field("noteHint", &CodeHintScript::noteHint);
    r.field("notePos", &CodeHintScript::notePos);
    r.operation("NoteSeen", &CodeHintScript::NoteSeen);
    r.operation("ActivateHint", &CodeHintScript::ActivateHint);
  }

  void EnableWindow() override;
  void OnAdAvailable(AdType adType) override;
  /// Called by the hero after opening the keypad: an unread note hides the offer.
  void NoteSeen(bool noteSeen);
  void ActivateHint();
};

class NoteHintScript : public SkipMinigame {
  PIM_COMPONENT(NoteHintScript)

public:
  std::string noteHintPrefab = "NoteHint";
  ObjectRef pim;
  ObjectRef noteHint;
  pim::Vec2 notePos{-6, 2.2f};

  template <class R>
  static void reflect(R& r) {
    SkipMinigame::reflect(r);
    r.field("noteHintPrefab", &NoteHintScript::noteHintPrefab);
    r.field("pim", &NoteHintScript::pim);
    r.field("noteHint", &NoteHintScript::noteHint);
    r.field("notePos", &NoteHintScript::notePos);
    r.operation("ActivateHint", &NoteHintScript::ActivateHint);
  }

  void EnableWindow() override;
  void OnAdAvailable(AdType adType) override;
  void ActivateHint();
};

}  // namespace pim::game
