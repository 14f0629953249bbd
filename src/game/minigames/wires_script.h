#pragma once
// WiresScript: the wire box ("Wires", opened at world (0, 0)) behind an electric panel. Three
// coloured wires leave the bottom of an 8 × 8 board laid at random, cross and turn their way up
// to three lamps; one lamp is marked. The player cuts the wire that leads to it before the
// countdown ends: the laser goes off and the panel opens. A wrong cut or the end of the
// countdown is a capture (the game state's `gameover`).
//
// Choosing a wire: a press on the wire or its button, keys 1–3 (gamepad shoulders and trigger),
// or left/right to point the nippers and up (gamepad A) to cut.

#include <string>
#include <vector>

#include "game/minigames/wire_board.h"
#include "platform/core/engine.h"

namespace pim::game {

class WiresScript : public pim::Component {
  PIM_COMPONENT(WiresScript)

public:
  int layerMask = -1;
  int wiresId = 1;
  ObjectRef wiresContainer;
  std::vector<ObjectRef> _wires;  // row-major [row * 8 + column]
  int wireCount = 0, crossCount = 0, wireBlocks = 0, signalsStand = 1;
  std::vector<int> wireLengthArray{0, 0, 0};
  bool found = false;
  int currentWireToCut = 1;

  ObjectRef nippers;
  std::vector<float> nippersPosX{0, 0, 0};
  int nippersCurentWire = 1;
  bool isCut = false;
  float cutTimer = 0.1f;
  bool isWireCut = false;
  /// The wire the nippers point at before a cut (keys and gamepad).
  int previewWire = 1;

  float closeStopTime = 19;
  float closeTimer = 19;
  float start = 1;
  bool beginTimer = true;
  bool startTimer = false;
  int Sec = 0;
  int mlSec = 99;
  float mSec = 0, mSec2 = 0, mSec3 = 0;
  ObjectRef wiresTimer;
  float timer = 1;

  std::string laserName;
  std::string electricPanelName;
  int transformator_timer = 10;
  bool easyVariant = false;

  std::string signalsEndSprite, nippersClose, greenSprite, blueSprite, orangeSprite;
  std::string nippersCutSound = "nippersCutSound";
  std::string nippersMoveSound = "nippersMoveSound";
  std::string electricOpenSound = "electricOpenSound";
  /// The cell prefab.
  std::string wireBlockPrefab = "WireBlock";

  template <class R>
  static void reflect(R& r) {
    r.field("layerMask", &WiresScript::layerMask);
    r.field("wiresId", &WiresScript::wiresId);
    r.field("wiresContainer", &WiresScript::wiresContainer);
    r.field("wireCount", &WiresScript::wireCount);
    r.field("crossCount", &WiresScript::crossCount);
    r.field("wireBlocks", &WiresScript::wireBlocks);
    r.field("signalsStand", &WiresScript::signalsStand);
    r.field("wireLengthArray", &WiresScript::wireLengthArray);
    r.field("found", &WiresScript::found);
    r.field("currentWireToCut", &WiresScript::currentWireToCut);
    r.field("nippers", &WiresScript::nippers);
    r.field("nippersPosX", &WiresScript::nippersPosX);
    r.field("nippersCurentWire", &WiresScript::nippersCurentWire);
    r.field("isCut", &WiresScript::isCut);
    r.field("cutTimer", &WiresScript::cutTimer);
    r.field("isWireCut", &WiresScript::isWireCut);
    r.field("previewWire", &WiresScript::previewWire);
    r.field("closeStopTime", &WiresScript::closeStopTime);
    r.field("closeTimer", &WiresScript::closeTimer);
    r.field("start", &WiresScript::start);
    r.field("beginTimer", &WiresScript::beginTimer);
    r.field("startTimer", &WiresScript::startTimer);
    r.field("Sec", &WiresScript::Sec);
    r.field("mlSec", &WiresScript::mlSec);
    r.field("mSec", &WiresScript::mSec);
    r.field("mSec2", &WiresScript::mSec2);
    r.field("mSec3", &WiresScript::mSec3);
    r.field("wiresTimer", &WiresScript::wiresTimer);
    r.field("timer", &WiresScript::timer);
    r.field("laserName", &WiresScript::laserName);
    r.field("electricPanelName", &WiresScript::electricPanelName);
    r.field("transformator_timer", &WiresScript::transformator_timer);
    r.field("easyVariant", &WiresScript::easyVariant);
    r.field("signalsEndSprite", &WiresScript::signalsEndSprite);
    r.field("nippersClose", &WiresScript::nippersClose);
    r.field("greenSprite", &WiresScript::greenSprite);
    r.field("blueSprite", &WiresScript::blueSprite);
    r.field("orangeSprite", &WiresScript::orangeSprite);
    r.field("nippersCutSound", &WiresScript::nippersCutSound);
    r.field("nippersMoveSound", &WiresScript::nippersMoveSound);
    r.field("electricOpenSound", &WiresScript::electricOpenSound);
    r.field("wireBlockPrefab", &WiresScript::wireBlockPrefab);
    r.operation("addLaserName", &WiresScript::addLaserName);
    r.operation("chooseWire", &WiresScript::chooseWire);
  }

  void Start() override;
  void Update() override;

  /// Called right after the box is created: the laser(s) the panel powers, the panel's name,
  /// the tip flag (unused) and the panel's own time for the levels that have one.
  void addLaserName(std::string lname, std::string pname, bool withoutTip, int trans_timer);
  /// Points the nippers at wire 1 (green), 2 (blue; orange in the easy box) or 3 (orange) and
  /// cuts 0.1 s later. Ignored while a cut is pending or after the end.
  void chooseWire(int wire);

  /// The seconds allowed in `level` before trophy bonuses.
  static float levelSeconds(const std::string& level, int transformatorTimer);

  const WireBoard& board() const { return board_; }

private:
  void buildBoard();
  void cut();
  void showTime(int seconds, int hundredths);
  GameObject* child(const char* name);

  WireBoard board_;
  bool closed_ = false;
};

}  // namespace pim::game
