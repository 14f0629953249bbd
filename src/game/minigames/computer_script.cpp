/*
 * Fills the computer window with a random list of file names, one of which is always
 * "reminder.txt", and shows the picture of the selected file. Start sizes and builds the list;
 * after that keys, on-screen buttons and presses on a line move the selection through
 * moveSelector, which redraws with sortElements. The door code appears as four digit sprites only
 * while the reminder is selected. Names and picture numbers are kept in parallel lists, and the
 * selection counts from 1.
 */
#include "game/minigames/computer_script.h"

#include <algorithm>
#include <cstdlib>

#include "game/minigames/minigame_support.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(ComputerScript)

namespace {
constexpr float kLineStep = 0.28f;
constexpr float kFirstLineY = 1.4f;
// No entry that fillPool writes uses this number, so only the reminder line can bring up the code.
constexpr int kCodePicture = 3;
constexpr int kBlank = 10;
const Color kLineColor{0.05f, 0.1f, 0.06f, 1};
const Color kSelectedColor{1, 1, 1, 1};
}  // namespace

int ComputerScript::filesShown(const std::string& level, const std::string& season, bool trophy5, bool trophy7,
                               bool trophy13, float r) {
  // r picks between two neighbouring lengths: France7 with r = 0.7 starts at 5, and trophy7 in
  // season "france" makes it 4.
  const bool high = r > 0.5f;
  int q = high ? 4 : 5;
  if (level == "France7") q = high ? 5 : 6;
  else if (level == "France8") q = high ? 6 : 7;
  else if (level == "France11") q = high ? 7 : 8;
  else if (level == "France12") q = high ? 8 : 9;
  else if (level == "France13" || level == "Japan7") q = 3;
  else if (level == "Japan3" || level == "Japan8" || level == "Japan12") q = 6;
  else if (level == "Japan6" || level == "Japan10") q = 7;
  else if (level == "Russia10" || level == "Japan13") q = 8;
  // At most one trophy counts, the one that belongs to the current season. The floors matter for
  // short lists: Japan7 starts at 3, and trophy13 gives max(1, 0) = 1.
  if (season == "france" && trophy7) q -= 1;
  else if (season == "russia" && trophy5) q = std::max(3, q - 2);
  else if (season == "japan" && trophy13) q = std::max(1, q - 3);
  return q;
}

void ComputerScript::addDoorCode(std::string doorName, bool withoutTip) {
  if (withoutTip) destroyChildren(gameObject(), {"computerTip"});
  if (doorName.empty()) {
    log::error("Computer window: the computer names no door; \"reminder.txt\" shows " + codeText);
    return;
  }
  std::string code = doorCode(engine(), doorName);
  if (!code.empty()) codeText = code;
}

void ComputerScript::fillPool() {
  // Both lists are read with the same index: entry 0 is house.txt with picture 4. Adding a file
  // means adding to both in the same place.
  textElements = {"house.txt",    "system.bat",   "autoexec.bat", "commmand.com", "config.sys",
                  "asciipim.txt", "superspy.txt", "blackcat.txt", "boot.dat"};
  pictureIndexs = {4, 0, 0, 0, 0, 1, 5, 2, 0};
}

void ComputerScript::buildList() {
  Random& rnd = engine().random();
  tempTextElements.clear();
  tempPictureIndexs.clear();
  std::vector<std::string> pool = textElements;
  std::vector<int> pictures = pictureIndexs;
  // clamp needs a pool of at least one entry, and the upper limit keeps the draws below from
  // running the pool dry.
  const int lines = std::clamp(qElements, 1, static_cast<int>(pool.size()));
  for (int k = 0; k < lines; ++k) {
    int pick = rnd.range(0, static_cast<int>(pool.size()));
    tempTextElements.push_back(pool[static_cast<size_t>(pick)]);
    tempPictureIndexs.push_back(pictures[static_cast<size_t>(pick)]);
    // A drawn entry leaves both lists, so no entry is drawn twice and the indexes still match.
    pool.erase(pool.begin() + pick);
    pictures.erase(pictures.begin() + pick);
  }
  // Where the reminder goes: never on line 1 or 2 of a list of three or more.
  int line = 1;
  if (lines >= 3) line = std::min(rnd.range(2, lines), 8) + 1;  // i in 2 .. lines − 1, line i + 1
  else line = lines;
  tempTextElements[static_cast<size_t>(line - 1)] = "reminder.txt";
  tempPictureIndexs[static_cast<size_t>(line - 1)] = kCodePicture;
  qElements = lines;
  for (int k = 1; k <= 9; ++k) {
    GameObject* text = findChild(gameObject(), "elementText" + std::to_string(k));
    setText(text, k <= lines ? tempTextElements[static_cast<size_t>(k - 1)] : "");
  }
}

void ComputerScript::sortElements() {
  playWindowSound(*this, fileSetSound);
  for (int k = 1; k <= qElements; ++k)
    setTextColor(findChild(gameObject(), "elementText" + std::to_string(k)),
                 k == currentElement ? kSelectedColor : kLineColor);
  int picture = tempPictureIndexs.empty() ? 0 : tempPictureIndexs[static_cast<size_t>(currentElement - 1)];
  if (picture >= 0 && picture < static_cast<int>(monitorPictures.size()))
    setSprite(monitor_picture.get(), monitorPictures[static_cast<size_t>(picture)]);
  GameObject* digits[4] = {code1.get(), code2.get(), code3.get(), code4.get()};
  int value = -1;
  if (picture == kCodePicture) {
    char* end = nullptr;
    // The end check rejects text with anything after the number, and then all four places use the
    // blank index. Of a longer number only the last four digits are used.
    long v = std::strtol(codeText.c_str(), &end, 10);
    if (end && *end == '\0' && !codeText.empty() && v >= 0) value = static_cast<int>(v % 10000);
  }
  int divisor = 1000;
  for (GameObject* d : digits) {
    // Leading zeros are kept: code 427 gives 0, 4, 2, 7.
    int index = value < 0 ? kBlank : (value / divisor) % 10;
    divisor /= 10;
    if (index < static_cast<int>(spriteNumbers.size())) setSprite(d, spriteNumbers[static_cast<size_t>(index)]);
  }
}

void ComputerScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (!g.mobileControl) destroyChildren(gameObject(), {"mobileUp", "mobileDown", "closeComputer"});
  auto bind = [this](ObjectRef& ref, const char* name) {
    if (!ref.get()) ref = ObjectRef(findChild(gameObject(), name));
  };
  bind(selector, "MonitorSelector");
  bind(monitor_picture, "MonitorPicture");
  bind(code1, "code1");
  bind(code2, "code2");
  bind(code3, "code3");
  bind(code4, "code4");
  bind(ComputerCanvas, "ComputerCanvas");
  fillPool();
  float r = engine().random().range(0.1f, 0.9f);
  qElements = filesShown(engine().activeSceneName(), g.currentGameSeason, g.checkTrophyInSlots(5),
                         g.checkTrophyInSlots(7), g.checkTrophyInSlots(13), r);
  currentElement = 1;
  // Sets qElements to the number of lines really made, so it comes before sortElements uses it.
  buildList();
  if (GameObject* s = selector.get()) {
    Vec3 p = s->transform().localPosition();
    s->transform().setLocalPosition({p.x, kFirstLineY, p.z});
  }
  sortElements();
}

void ComputerScript::moveSelector(int delta) {
  GameObject* s = selector.get();
  Vec3 p = s ? s->transform().localPosition() : Vec3{};
  currentElement += delta;
  p.y -= kLineStep * static_cast<float>(delta);
  if (currentElement < 1) {
    currentElement = qElements;
    p.y = kFirstLineY - kLineStep * static_cast<float>(qElements - 1);
  } else if (currentElement > qElements) {
    currentElement = 1;
    p.y = kFirstLineY;
  }
  if (s) s->transform().setLocalPosition(p);
  sortElements();
}

void ComputerScript::Update() {
  if (GlobalGameSettings::SharedInstance().gameover) {
    engine().destroy(gameObject());
    return;
  }
  if (GameObject* canvas = ComputerCanvas.get()) canvas->setActive(!levelPaused(engine()));
  PointerPick pick = pickPointer(engine(), layerMask);
  const std::string hit = pick.pressed ? pick.hitName() : "";
  const Input* in = engine().system<Input>();
  if (hit == "closeComputer" || (in && in->getKeyDown(Key::Escape))) heroAutoRemoveScreens(engine());
  if (hit == "mobileUp" || (in && in->getKeyDown(Key::UpArrow))) moveSelector(-1);
  if (hit == "mobileDown" || (in && in->getKeyDown(Key::DownArrow))) moveSelector(1);
  // A press on a file line selects it.
  if (hit.rfind("elementLine", 0) == 0) {
    // The line number follows the 11 characters of "elementLine"; a name without one gives 0 and
    // is ignored.
    int line = std::atoi(hit.c_str() + 11);
    if (line >= 1 && line <= qElements && line != currentElement) moveSelector(line - currentElement);
  }
}

}  // namespace pim::game
