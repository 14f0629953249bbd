/*
 * Runs the wire-cutting window from its countdown to its closing. Start builds the board, picks
 * the wire to cut and works out the time limit; Update then counts down and reads pointer and
 * keys. A choice sets isCut and brings the nippers up, and after cutTimer cut() decides the result
 * and sets isWireCut, which starts the short wait before the window is destroyed. A right cut
 * opens the PanelScript and moves the laser away, while a wrong cut or running out of time sets
 * gameover. addLaserName must come before Start for its timer value to affect the limit.
 */
#include "game/minigames/wires_script.h"

#include <cmath>
#include <initializer_list>

#include "game/minigames/minigame_support.h"
#include "game/minigames/panel_script.h"
#include "game/minigames/wire_block.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(WiresScript)

namespace {

bool oneOf(const std::string& level, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (level == n) return true;
  return false;
}

// Entry i belongs to wire i + 1 in both lists, because Update turns a matching index directly into
// a wire number.
const char* const kWireNames[3] = {"wireGreen", "wireBlue", "wireOrange"};
const char* const kButtonNames[3] = {"mobileNippersGreen", "mobileNippersBlue", "mobileNippersOrange"};

}  // namespace

GameObject* WiresScript::child(const char* name) { return findChild(gameObject(), name); }

// Base time in seconds before any trophy bonus. Japan6 and Japan10 take the value passed in from
// the panel, and a level not listed gets 19.
float WiresScript::levelSeconds(const std::string& level, int transformatorTimer) {
  if (level == "France3") return 20;
  if (level == "France4") return 18;
  if (oneOf(level, {"France5", "Russia1", "Russia2"})) return 15;
  if (oneOf(level, {"France7", "Russia3", "Russia4", "Japan1", "Japan2"})) return 12;
  if (oneOf(level, {"France9", "Russia5", "Russia6", "Russia7", "Japan3", "Japan4", "Japan5"})) return 10;
  if (oneOf(level, {"France10", "Russia8", "Russia9", "Japan7", "Japan8"})) return 8;
  if (oneOf(level, {"France11", "France12", "France13", "Russia10", "Russia11", "Russia12", "Russia13", "Japan9",
                    "Japan11", "Japan12", "Japan13"}))
    return 5;
  if (level == "Japan6" || level == "Japan10") return static_cast<float>(transformatorTimer);
  return 19;
}

void WiresScript::addLaserName(std::string lname, std::string pname, bool /*withoutTip*/, int trans_timer) {
  // Keeps the first of the "/"-joined lasers; a name without a slash is kept whole.
  laserName = lname.substr(0, lname.find('/'));
  electricPanelName = std::move(pname);
  transformator_timer = trans_timer;
  if (!engine().find(electricPanelName))
    log::error("Wire box: no electric panel named \"" + electricPanelName + "\"; a right cut opens nothing");
}

void WiresScript::showTime(int seconds, int hundredths) {
  GameObject* display = wiresTimer.get();
  if (display && display->getComponent("AlarmCounterScript")) {
    callOperationOn(display, "AlarmCounterScript", "showSeconds", Json::array({seconds}));
    callOperationOn(display, "AlarmCounterScript", "showMSeconds", Json::array({hundredths, 99}));
    return;
  }
  // Without the digit counter the box writes the time on its own display text.
  char text[16];
  // Update takes 1 off per 0.05 s and 10 per 0.1 s, up to 108 from 99 by 0.9 s, so the value can
  // drop below 0 before the second turns; the text then shows 00.
  std::snprintf(text, sizeof text, "%02d:%02d", std::max(0, seconds), std::max(0, std::min(99, hundredths)));
  setText(child("wiresTimerText"), text);
}

void WiresScript::buildBoard() {
  WireBoardGenerator generator(engine().random(), easyVariant);
  board_ = generator.generate();
  if (!wiresContainer.get()) wiresContainer = ObjectRef(&gameObject());
  GameObject* container = wiresContainer.get();
  // Read before the loop, because _wires grows inside it. A later call finds the list filled and
  // gives the existing cells new pieces.
  const bool fresh = _wires.empty();
  for (int r = 0; r < WireBoard::kSize; ++r) {
    for (int c = 0; c < WireBoard::kSize; ++c) {
      GameObject* cell = nullptr;
      if (fresh) {
        cell = engine().instantiate(wireBlockPrefab, {}, container);
        if (!cell) {
          log::error("Wire box: the cell prefab \"" + wireBlockPrefab + "\" could not be created");
          return;
        }
        cell->setName("wire" + std::to_string(wiresId++));
        // Cells are 0.5 apart: column 0 lies at x -1.6 and column 7 at 1.9, row 0 at y 1.45 and
        // row 7 at -2.05.
        cell->transform().setLocalPosition({-1.6f + 0.5f * static_cast<float>(c), 1.45f - 0.5f * static_cast<float>(r), 0});
        // Cells are stored row by row, so the cell at row r, column c is entry r * 8 + c. The
        // reuse branch and the lamp placement below depend on this order.
        _wires.emplace_back(cell);
      } else {
        cell = _wires[static_cast<size_t>(r * WireBoard::kSize + c)].get();
      }
      if (auto* block = cell ? cell->getComponent<WireBlock>() : nullptr)
        block->setPiece(board_.wireType[static_cast<size_t>(r)][static_cast<size_t>(c)],
                        board_.stepCount[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    }
  }
  wireCount = board_.wireCount;
  crossCount = board_.crossCount;
  wireBlocks = board_.wireBlocks;
  // One past the last wire, the value the generator's own counter has after finishing a board.
  signalsStand = board_.wires + 1;
  wireLengthArray = {board_.wireLength[0], board_.wireLength[1], board_.wireLength[2]};
  // The lamps stand above the top cell where each wire ends.
  for (int w = 0; w < board_.wires; ++w) {
    GameObject* lamp = child(("wireSignalEnd" + std::to_string(w + 1)).c_str());
    // Row 0 fills the first eight entries, so the lamp's column is itself the index: column 4 is
    // entry 4.
    GameObject* top = _wires[static_cast<size_t>(board_.lampColumn[static_cast<size_t>(w)])].get();
    if (lamp && top) {
      Vec3 p = top->transform().position();
      lamp->transform().setPosition({p.x, p.y + 0.5f, 0});
    }
  }
  found = true;
  float r = engine().random().range(0.01f, 0.99f);
  if (easyVariant) currentWireToCut = r < 0.5f ? 2 : 1;
  else if (r < 0.5f) currentWireToCut = 3;
  else currentWireToCut = engine().random().range(0.01f, 0.99f) < 0.5f ? 2 : 1;
  setSprite(child(("wireSignalEnd" + std::to_string(currentWireToCut)).c_str()), signalsEndSprite);
}

void WiresScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (!g.mobileControl)
    destroyChildren(gameObject(), {"mobileNippers", "mobileLeft", "mobileRight", "closeComputer"});
  if (!nippers.get()) nippers = ObjectRef(child("nippers"));
  // Must be set before buildBoard, which passes it to the generator and uses it to choose the wire
  // to cut.
  easyVariant = g.skin13BuilderElectricEasy;
  if (easyVariant)
    for (const char* name : {"wireSignalEnd3", "wireBlue", "mobileNippersBlue"})
      if (GameObject* go = child(name)) go->setActive(false);
  buildBoard();
  timer = 1;
  nippersCurentWire = 1;
  previewWire = 1;
  for (int i = 0; i < 3; ++i) {
    GameObject* wire = engine().findIncludingInactive(kWireNames[i]);
    // The window's own child wins over an object of the same name elsewhere in the scene.
    if (GameObject* own = child(kWireNames[i])) wire = own;
    // Stored 0.6 left of the wire: a wire at x 1.0 gives 0.4. chooseWire takes off another 0.2 for
    // the nippers, and the focus mark adds 0.6 to land on the wire again.
    nippersPosX[static_cast<size_t>(i)] = wire ? wire->transform().position().x - 0.6f : 0;
  }
  const std::string& level = engine().activeSceneName();
  closeStopTime = levelSeconds(level, transformator_timer);
  // At most one bonus applies, by season and trophy slot. Russia5 with its trophy gets 10 + 8 = 18
  // seconds.
  if (g.currentGameSeason == "france" && g.checkTrophyInSlots(8)) closeStopTime += g.wiresPanelTimerCoef;
  else if (g.currentGameSeason == "russia" && g.checkTrophyInSlots(2)) closeStopTime += 8;
  else if (g.currentGameSeason == "japan" && g.checkTrophyInSlots(8)) closeStopTime += 10;
  closeTimer = closeStopTime;
  Sec = static_cast<int>(std::floor(closeTimer));
  mlSec = 99;
  mSec = mSec2 = mSec3 = 0;
  showTime(Sec, mlSec);
  playWindowSound(*this, electricOpenSound);
  setAlpha(nippers.get(), 0);
}

void WiresScript::chooseWire(int wire) {
  // The first valid choice is final: later ones are ignored while the nippers are on their way and
  // after the cut.
  if (isWireCut || isCut || wire < 1 || wire > 3) return;
  if (easyVariant && wire == 3) wire = 2;  // the orange wire is the second of two
  nippersCurentWire = wire;
  // The orange wire of the easy box sits where the third wire does.
  const int column = (easyVariant && wire == 2) ? 2 : wire - 1;
  if (GameObject* n = nippers.get()) {
    Vec3 p = n->transform().position();
    n->transform().setPosition({nippersPosX[static_cast<size_t>(column)] - 0.2f, p.y, 0});
  }
  setAlpha(nippers.get(), 1);
  if (GameObject* buttons = child("mobileWiresButtons")) buttons->transform().setLocalPosition({0, -20, 0});
  if (GameObject* focus = child("wireFocus")) focus->transform().setLocalPosition({0, -20, 0});
  playWindowSound(*this, nippersMoveSound);
  // Marks a choice as made, not a wire as cut; Update counts cutTimer down from here and then
  // calls cut().
  isCut = true;
}

void WiresScript::cut() {
  isCut = false;
  isWireCut = true;
  // Stops the countdown, so closeTimer keeps the time left for the last-second test below.
  startTimer = false;
  playWindowSound(*this, nippersCutSound);
  if (nippersCurentWire == 1) setSprite(child("wireGreen"), greenSprite);
  else if (nippersCurentWire == 2 && !easyVariant) setSprite(child("wireBlue"), blueSprite);
  else setSprite(child("wireOrange"), orangeSprite);
  setSprite(nippers.get(), nippersClose);
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (nippersCurentWire != currentWireToCut) {
    timer = 0.5f;
    // The window stays for another 0.5 s; with gameover set, Update closes it without releasing
    // the hero.
    g.gameover = true;
    return;
  }
  playWindowSound(*this, "laserOutSound");
  timer = 1;
  GameObject* panelObject = engine().find(electricPanelName);
  if (auto* panel = panelObject ? panelObject->getComponent<PanelScript>() : nullptr) panel->openPanel();
  else logOnce("wires-panel:" + electricPanelName, "Wire box: no PanelScript named \"" + electricPanelName + "\" to open");
  if (GameObject* laser = engine().find(laserName)) {
    Vec3 p = laser->transform().position();
    // Keeps x but drops the laser to y -10. PanelScript::backMessage can undo this from the
    // position it stored at the start.
    laser->transform().setPosition({p.x, -10, 0});
  } else {
    logOnce("wires-laser:" + laserName, "Wire box: no laser named \"" + laserName + "\" to switch off");
  }
  if (closeTimer <= 1.0f && g.pim4Achievements[9] == 0) g.gainAchievement("cut_a_wire_at_the_last_second", 10);
}

void WiresScript::Update() {
  if (closed_) return;
  const float dt = engine().time().deltaTime();
  // Comes before the countdown, so once that is running, a cut due on the very frame time runs out
  // still counts: cut() clears startTimer first.
  if (isCut && !isWireCut) {
    cutTimer -= dt;
    if (cutTimer <= 0) cut();
  }
  // The countdown begins only after this lead-in delay has passed.
  if (beginTimer) {
    start -= dt;
    if (start <= 0) {
      beginTimer = false;
      startTimer = true;
    }
  }
  if (startTimer) {
    // closeTimer alone decides when time is up; Sec, mlSec and the three accumulators only drive
    // the display.
    closeTimer -= dt;
    mSec += dt;
    mSec2 += dt;
    mSec3 += dt;
    if (mSec3 >= 0.05f) {
      mSec3 = 0;
      mlSec -= 1;
    }
    if (mSec2 >= 0.1f) {
      mSec2 = 0;
      mlSec -= 10;
    }
    if (mSec >= 1) {
      mSec = 0;
      mlSec = 99;
      Sec -= 1;
    }
    showTime(Sec, mlSec);
    if (closeTimer <= 0) {
      isWireCut = true;
      // Cancels a choice whose nippers have not cut yet, so running out of time beats a pending
      // cut.
      isCut = false;
      startTimer = false;
      timer = 0.5f;
      showTime(0, 0);
      GlobalGameSettings::SharedInstance().gameover = true;
    }
  }
  if (!isWireCut && !isCut) {
    PointerPick pick = pickPointer(engine(), layerMask);
    const std::string hit = pick.pressed ? pick.hitName() : "";
    for (int i = 0; i < 3; ++i)
      if (!hit.empty() && (hit == kWireNames[i] || hit == kButtonNames[i])) chooseWire(i + 1);
    // isCut is read again because the pointer loop above may just have made a choice, and keys
    // must then be ignored.
    if (const Input* in = isCut ? nullptr : engine().system<Input>()) {
      const int wires = easyVariant ? 2 : 3;
      if (in->getKeyDown(Key::Alpha1)) chooseWire(1);
      else if (in->getKeyDown(Key::Alpha2)) chooseWire(2);
      else if (in->getKeyDown(Key::Alpha3)) chooseWire(3);
      else if (in->getKeyDown(Key::LeftArrow)) previewWire = previewWire <= 1 ? wires : previewWire - 1;
      else if (in->getKeyDown(Key::RightArrow)) previewWire = previewWire >= wires ? 1 : previewWire + 1;
      else if (in->getKeyDown(Key::UpArrow)) chooseWire(previewWire);
      if (GameObject* focus = isCut ? nullptr : child("wireFocus")) {
        const int column = (easyVariant && previewWire == 2) ? 2 : previewWire - 1;
        Vec3 p = focus->transform().position();
        focus->transform().setPosition({nippersPosX[static_cast<size_t>(column)] + 0.6f, p.y, p.z});
      }
    }
  }
  if (isWireCut) {
    timer -= dt;
    if (timer <= 0) {
      if (!GlobalGameSettings::SharedInstance().gameover) heroUnFreeze(engine(), true);
      // Makes a further Update return at once, so the closing steps cannot run twice if the object
      // outlives this call.
      closed_ = true;
      engine().destroy(gameObject());
    }
  }
}

}  // namespace pim::game
