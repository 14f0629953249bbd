#pragma once
// HackerKitScript: the hand-held kit ("HackerKit", opened at world (0, 0)) that opens hacker
// doors. A marker stands on an 11 × 14 board; a chosen direction slides it cell by cell
// (0.08 s a cell) until a block stops it. Passing over the target opens the door; sliding off
// the board fails and the hero may try again. A new board is generated every time the kit opens.
//
// Directions: arrow keys (gamepad d-pad), the on-screen arrows, a tap beside the marker in line
// with it, or a swipe.

#include <string>
#include <vector>

#include "game/minigames/hacker_board.h"
#include "platform/core/engine.h"

namespace pim::game {

class HackerKitScript : public pim::Component {
  PIM_COMPONENT(HackerKitScript)

public:
  int layerMask = -1;
  float _timer = 0.4f;
  float _timerStop = 0.4f;
  float _timerMarker = 0.08f;
  float _timerMarkerStop = 0.08f;
  float _markerPosX = 0, _markerPosY = 0;
  bool _isMarkerMove = false;
  std::string _markerDirection = "up";
  float defaultRot = 0;
  ObjectRef marker, markerAlpha, target;
  std::string markerSound = "markerSound";
  float deltaX = -1.95f;
  float deltaY = -2.3f;
  float blockDelta = 0.355f;
  std::vector<ObjectRef> blocks;
  float currentX = 0, currentY = 0;
  int markerX = 0, markerY = 0;
  int kolHodov = 7;
  bool _targetReach = false;
  std::string hack_result;
  std::string doorName;
  std::string stairName;
  std::string blockPrefab = "HackerBlock";
  /// Board attempts of the last generation (1 = the first walk passed).
  int attempts = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("layerMask", &HackerKitScript::layerMask);
    r.field("_timer", &HackerKitScript::_timer);
    r.field("_timerStop", &HackerKitScript::_timerStop);
    r.field("_timerMarker", &HackerKitScript::_timerMarker);
    r.field("_timerMarkerStop", &HackerKitScript::_timerMarkerStop);
    r.field("_markerPosX", &HackerKitScript::_markerPosX);
    r.field("_markerPosY", &HackerKitScript::_markerPosY);
    r.field("_isMarkerMove", &HackerKitScript::_isMarkerMove);
    r.field("_markerDirection", &HackerKitScript::_markerDirection);
    r.field("defaultRot", &HackerKitScript::defaultRot);
    r.field("marker", &HackerKitScript::marker);
    r.field("markerAlpha", &HackerKitScript::markerAlpha);
    r.field("target", &HackerKitScript::target);
    r.field("markerSound", &HackerKitScript::markerSound);
    r.field("deltaX", &HackerKitScript::deltaX);
    r.field("deltaY", &HackerKitScript::deltaY);
    r.field("blockDelta", &HackerKitScript::blockDelta);
    r.field("blocks", &HackerKitScript::blocks);
    r.field("currentX", &HackerKitScript::currentX);
    r.field("currentY", &HackerKitScript::currentY);
    r.field("markerX", &HackerKitScript::markerX);
    r.field("markerY", &HackerKitScript::markerY);
    r.field("kolHodov", &HackerKitScript::kolHodov);
    r.field("_targetReach", &HackerKitScript::_targetReach);
    r.field("hack_result", &HackerKitScript::hack_result);
    r.field("doorName", &HackerKitScript::doorName);
    r.field("stairName", &HackerKitScript::stairName);
    r.field("blockPrefab", &HackerKitScript::blockPrefab);
    r.field("attempts", &HackerKitScript::attempts);
    r.operation("addDoorName", &HackerKitScript::addDoorName);
    r.operation("startSlide", &HackerKitScript::startSlide);
    r.operation("loadBoard", &HackerKitScript::loadBoard);
  }

  void Start() override;
  void Update() override;

  /// Called right after the kit is created: the hacker door and whether the tip is left out.
  void addDoorName(std::string dname, bool withoutTip);
  /// Starts a slide ("left", "right", "up", "down") unless the marker moves or the game is over.
  void startSlide(std::string direction);
  /// Replaces the board with one given as rows of text, top row first ('#' block, 'S' start,
  /// 'T' target, '.' empty), for tests and tutorials; false when it is malformed.
  bool loadBoard(std::vector<std::string> rows);

  const HackerBoard& board() const { return board_; }
  /// Kit-local position of a cell.
  pim::Vec2 cellPosition(int x, int y) const;

private:
  void placePieces();
  void clearPieces();
  void moveMarker();
  void endGame();
  GameObject* makePiece(const char* name, int picture, pim::Vec2 at);

  HackerBoard board_;
  bool closed_ = false;
  bool pressing_ = false;
  pim::Vec2 pressWorld_{};
};

}  // namespace pim::game
