/*
 * Runs the keypad window: pointer, keyboard and cursor input all end in pressButton, which edits
 * the text on the display, and verdict compares that text with the door code. The display text is
 * the only store of what has been typed. addDoorCode has to supply the code before a right entry
 * is possible. Once isShow is false, input stops and a countdown releases the hero and destroys
 * the window, passing on whether the code was right.
 */
#include "game/minigames/code_panel_script.h"

#include "game/minigames/minigame_support.h"
#include "game/minigames/panel_script.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(CodePanelScript)

namespace {
constexpr int kButtons = 12;
constexpr int kDelete = 10;
constexpr int kClear = 11;

// Splits at "/" and skips empty parts: "a//b" gives a and b, and an empty string gives an empty
// list. The loop ends because start moves past the end of the text even when no slash is left.
std::vector<std::string> splitDoors(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t slash = names.find('/', start);
    if (slash == std::string::npos) slash = names.size();
    if (slash > start) out.push_back(names.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}
}  // namespace

void CodePanelScript::addDoorCode(std::string doorName, std::string cpName) {
  std::vector<std::string> doors = splitDoors(doorName);
  door_name = std::move(doorName);
  code_panel_name = std::move(cpName);
  // door_code is not touched here; left empty, it never equals a four-character entry.
  if (doors.empty()) {
    log::error("Code panel \"" + code_panel_name + "\": its doorName names no door; the keypad accepts no code");
    return;
  }
  log::info(doors.front());
  door_code = doorCode(engine(), doors.front());
}

std::string CodePanelScript::display() const { return textOf(codeText.get()); }
void CodePanelScript::setDisplay(const std::string& text) { setText(codeText.get(), text); }

void CodePanelScript::showButton(int index, bool pressed) {
  if (index < 0 || index >= static_cast<int>(cp_buttons.size())) return;
  // Pressed looks sit twelve places after the normal ones: button 10 uses picture 10, or 22 while
  // pressed.
  size_t picture = static_cast<size_t>(pressed ? 12 + index : index);
  if (picture < codepanel_buttons.size()) setSprite(cp_buttons[static_cast<size_t>(index)].get(), codepanel_buttons[picture]);
}

void CodePanelScript::Start() {
  if (!CodeCanvas.get()) CodeCanvas = ObjectRef(findChild(gameObject(), "CodeCanvas"));
  if (!codeText.get()) codeText = ObjectRef(findChild(gameObject(), "codePanelText"));
  isShow = true;
  cp_buttons.clear();
  // One entry is added per index, found or not, so that entry i keeps standing for "cbUp" + i.
  for (int i = 0; i < kButtons; ++i) cp_buttons.emplace_back(findChild(gameObject(), "cbUp" + std::to_string(i)));
  panelTimer = panelStopTime;
  playWindowSound(*this, codepanelSound);
  setDisplay("");
  placeFocus();
}

void CodePanelScript::placeFocus() {
  GameObject* frame = focusFrame.get();
  if (!frame || focusedButton < 0 || focusedButton >= static_cast<int>(cp_buttons.size())) return;
  if (GameObject* b = cp_buttons[static_cast<size_t>(focusedButton)].get()) frame->transform().setPosition(b->transform().position());
}

void CodePanelScript::pressButton(int index) {
  std::string text = display();
  showButton(index, true);
  // Button numbers 0 to 9 equal their digits. Delete on an empty display changes nothing, but
  // still gives the pressed look and the sound.
  if (index < 10) text += static_cast<char>('0' + index);
  else if (index == kDelete && !text.empty()) text.pop_back();
  else if (index == kClear) text.clear();
  setDisplay(text);
  playWindowSound(*this, buttonPressedSound);
}

void CodePanelScript::verdict() {
  const std::string typed = display();
  // Runs each frame while the keypad takes input; fewer than four characters mean that typing goes
  // on.
  if (typed.size() != 4) return;
  if (typed != door_code) {
    playWindowSound(*this, "codeErrorSound");
    setDisplay("err");
    isShow = false;
    return;
  }
  playWindowSound(*this, "codeGrantedSound");
  for (const std::string& door : splitDoors(door_name)) openDoor(engine(), door);
  isShow = false;
  heroWriteEventForRewind(engine(), code_panel_name, "CodePanels");
  GameObject* wall = engine().find(code_panel_name);
  if (auto* panel = wall ? wall->getComponent<PanelScript>() : nullptr) panel->removeMessage();
  else logOnce("keypad-wall:" + code_panel_name, "Code panel: no PanelScript named \"" + code_panel_name + "\"");
  if (GameObject* pinned = engine().find("NoteHint")) engine().destroy(*pinned);
  codeRight = true;
  if (engine().activeSceneName() == "Level0") {
    callOperationNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "stopPointers");
    callOperationNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "closePopup", Json::array({"EnterCode"}));
    callOperationNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "closePopup", Json::array({"ReadCode"}));
  }
}

void CodePanelScript::Update() {
  // Game over also leads into the closing countdown below.
  if (GlobalGameSettings::SharedInstance().gameover) isShow = false;

  if (isShow) {
    if (GameObject* canvas = CodeCanvas.get()) canvas->setActive(!levelPaused(engine()));

    PointerPick pick = pickPointer(engine(), layerMask);
    if (pick.pressed && pick.hit && display().size() <= 3) {
      const std::string hit = pick.hitName();
      if (hit == "closeComputer") {
        isShow = false;
        heroUnFreeze(engine(), false);
      } else {
        // The whole name is compared, so a press on "cbUp10" does not also count as button 1.
        for (int i = 0; i < kButtons; ++i)
          if (hit == "cbUp" + std::to_string(i)) pressButton(i);
      }
    }
    // The pointer may have left the button before the release, so all twelve go back to normal.
    if (pick.released)
      for (int i = 0; i < kButtons; ++i) showButton(i, false);

    // isShow is checked again because a press on closeComputer may have cleared it just above.
    if (const Input* in = isShow ? engine().system<Input>() : nullptr) {
      for (int d = 0; d < 10; ++d) {
        // Relies on the keys Alpha0 to Alpha9 having consecutive values.
        Key key = static_cast<Key>(static_cast<int>(Key::Alpha0) + d);
        if (in->getKeyDown(key)) pressButton(d);
        if (in->getKeyUp(key)) showButton(d, false);
      }
      if (in->getKeyDown(Key::Backspace)) pressButton(kDelete);
      if (in->getKeyUp(Key::Backspace)) showButton(kDelete, false);
      if (in->getKeyDown(Key::Escape)) pressButton(kClear);
      if (in->getKeyUp(Key::Escape)) showButton(kClear, false);
      // Gamepad (and arrow keys): down walks the cursor over the twelve buttons, up presses it.
      if (in->getKeyDown(Key::DownArrow)) {
        // Wraps from button 11 back to 0.
        focusedButton = (focusedButton + 1) % kButtons;
        placeFocus();
      }
      if (in->getKeyDown(Key::UpArrow) && display().size() <= 3) pressButton(focusedButton);
      if (in->getKeyUp(Key::UpArrow)) showButton(focusedButton, false);
    }
    // Comes after all input of the frame, so the fourth digit is judged in the frame it was typed.
    if (isShow) verdict();
  }

  if (!isShow) {
    panelTimer -= engine().time().deltaTime();
    if (panelTimer <= 0) {
      heroUnFreeze(engine(), codeRight);
      engine().destroy(gameObject());
      panelTimer = 1e9f;  // destroyed at the end of this frame; never unfreeze twice here
    }
  }
}

}  // namespace pim::game
