/*
 * Runs one hacking game from opening to closing. Start draws a board and placePieces turns it into
 * child objects; Update then turns pointer and key input into startSlide, and moveMarker advances
 * the marker one cell per timer tick until a block, the target or the edge ends the slide.
 * _isMarkerMove shuts out input during a slide, _targetReach marks the game as over for a win and
 * a loss alike, and closed_ stops Update once the kit has asked to be destroyed.
 */
#include "game/minigames/hacker_kit_script.h"

#include <cmath>

#include "game/minigames/hacker_block.h"
#include "game/minigames/minigame_support.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(HackerKitScript)

namespace {
constexpr float kInLine = 0.2f;      // a tap this close to the marker's row or column aims along it
constexpr float kBlockHit = 0.3f;    // a block this close to the next cell stops the marker
constexpr float kTargetHit = 0.15f;  // passing this close to the target wins
constexpr float kSwipe = 0.4f;       // world units a press must travel to count as a swipe

float turnFor(const std::string& dir) {
  if (dir == "down") return 180;
  if (dir == "left") return 90;
  if (dir == "right") return -90;
  return 0;
}
}  // namespace

// Cell (0, 0) is the bottom left; with the default spacing, cell (5, 6) lies at (-1.95 + 1.775,
// -2.3 + 2.13) = (-0.175, -0.17).
pim::Vec2 HackerKitScript::cellPosition(int x, int y) const {
  return {deltaX + blockDelta * static_cast<float>(x), deltaY + blockDelta * static_cast<float>(y)};
}

void HackerKitScript::addDoorName(std::string dname, bool withoutTip) {
  if (withoutTip) destroyChildren(gameObject(), {"hackerKitTip"});
  // Stored before the lookup, so a win still tries this name even if the door was not found here;
  // stairName then keeps its old value.
  doorName = std::move(dname);
  GameObject* door = engine().find(doorName);
  if (!door) {
    log::error("Hacker kit: no door named \"" + doorName + "\"; a win opens nothing");
    return;
  }
  if (auto v = readComponentField(door, "DoorScript", "stairName"); v && v->is_string()) stairName = v->get<std::string>();
}

GameObject* HackerKitScript::makePiece(const char* name, int picture, pim::Vec2 at) {
  GameObject* piece = engine().instantiate(blockPrefab, {}, &gameObject());
  if (!piece) {
    logOnce("hacker-prefab", "Hacker kit: the piece prefab \"" + blockPrefab + "\" could not be created");
    return nullptr;
  }
  piece->setName(name);
  piece->transform().setLocalPosition({at.x, at.y, 0});
  if (auto* b = piece->getComponent<HackerBlock>()) b->showPicture(picture);
  return piece;
}

void HackerKitScript::clearPieces() {
  for (ObjectRef& b : blocks)
    if (GameObject* go = b.get()) engine().destroy(*go);
  blocks.clear();
  for (ObjectRef* r : {&target, &marker, &markerAlpha})
    if (GameObject* go = r->get()) engine().destroy(*go);
}

// Can run again on a live kit: old pieces go first, then the rest rotation and world position are
// read back from the new marker, because moveMarker works from those fields and not from board_.
void HackerKitScript::placePieces() {
  clearPieces();
  for (const Vec2& cell : board_.blocks()) blocks.emplace_back(makePiece("block", 0, cellPosition(cell.x, cell.y)));
  pim::Vec2 t = cellPosition(board_.target.x, board_.target.y);
  target = ObjectRef(makePiece("target", 1, t));
  currentX = t.x;
  currentY = t.y;
  markerX = board_.start.x;
  markerY = board_.start.y;
  pim::Vec2 m = cellPosition(markerX, markerY);
  marker = ObjectRef(makePiece("marker", 3, m));
  if (GameObject* mk = marker.get()) {
    defaultRot = mk->transform().localRotation();
    Vec3 p = mk->transform().position();
    _markerPosX = p.x;
    _markerPosY = p.y;
  }
  _timer = _timerStop;
  _timerMarker = _timerMarkerStop;
}

void HackerKitScript::Start() {
  if (!GlobalGameSettings::SharedInstance().mobileControl)
    destroyChildren(gameObject(), {"mobileUp", "mobileDown", "mobileLeft", "mobileRight", "closeComputer"});
  HackerBoardGenerator generator(engine().random());
  board_ = generator.generate();
  attempts = board_.attempts;
  placePieces();
}

// Fills a local board and replaces board_ only after every check has passed, so malformed rows
// leave the game as it was. If S or T appears more than once, the last one read counts.
bool HackerKitScript::loadBoard(std::vector<std::string> rows) {
  if (rows.size() != static_cast<size_t>(HackerBoard::kHeight)) return false;
  HackerBoard b;
  bool hasStart = false, hasTarget = false;
  for (int row = 0; row < HackerBoard::kHeight; ++row) {
    const std::string& line = rows[static_cast<size_t>(row)];
    if (line.size() != static_cast<size_t>(HackerBoard::kWidth)) return false;
    // Text runs from the top and y from the bottom: row 0 is y 13, row 13 is y 0.
    const int y = HackerBoard::kHeight - 1 - row;
    for (int x = 0; x < HackerBoard::kWidth; ++x) {
      int& cell = b.grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
      switch (line[static_cast<size_t>(x)]) {
        case '#': cell = HackerBoard::kBlock; break;
        case 'S': cell = HackerBoard::kStart; b.start = {x, y}; hasStart = true; break;
        case 'T': cell = HackerBoard::kTarget; b.target = {x, y}; hasTarget = true; break;
        case '.': break;
        default: return false;
      }
    }
  }
  if (!hasStart || !hasTarget) return false;
  board_ = b;
  _isMarkerMove = false;
  placePieces();
  return true;
}

void HackerKitScript::startSlide(std::string direction) {
  // One slide runs at a time, so when a tap and an arrow key arrive in the same frame, the first
  // call wins.
  if (_targetReach || _isMarkerMove) return;
  if (direction != "left" && direction != "right" && direction != "up" && direction != "down") return;
  _markerDirection = direction;
  if (GameObject* mk = marker.get()) mk->transform().setLocalRotation(defaultRot + turnFor(direction));
  _isMarkerMove = true;
  _timerMarker = _timerMarkerStop;
}

// Shared by win, loss and early closing. After a win or loss the target and blocks stay on view
// while _timer runs down in Update.
void HackerKitScript::endGame() {
  _isMarkerMove = false;
  _targetReach = true;
  for (ObjectRef* r : {&marker, &markerAlpha})
    if (GameObject* go = r->get()) engine().destroy(*go);
  // Trail pieces still fading are the kit's children named "markerAlpha".
  for (Transform* c : gameObject().transform().children())
    if (c->gameObject().name() == "markerAlpha") engine().destroy(c->gameObject());
}

void HackerKitScript::moveMarker() {
  GameObject* mk = marker.get();
  if (!mk) return;
  // The trail piece is made before the block test, so a blocked step leaves one too, on the cell
  // where the marker stops. The world position is passed as a kit-local one, which fits only while
  // the kit stands at the world origin.
  if (GameObject* trail = makePiece("markerAlpha", 3, {_markerPosX, _markerPosY})) {
    trail->transform().setLocalRotation(mk->transform().localRotation());
    if (auto* b = trail->getComponent<HackerBlock>()) b->fading = true;
    setAlpha(trail, 0.6f);
    markerAlpha = ObjectRef(trail);
  }
  float nx = _markerPosX, ny = _markerPosY;
  if (_markerDirection == "left") nx -= blockDelta;
  else if (_markerDirection == "right") nx += blockDelta;
  else if (_markerDirection == "up") ny += blockDelta;
  else ny -= blockDelta;
  bool blocked = false;
  for (ObjectRef& b : blocks)
    if (GameObject* go = b.get()) {
      Vec3 p = go->transform().position();
      // kBlockHit is below the default cell spacing of 0.355, so a block one cell further off does
      // not match.
      if (std::fabs(p.x - nx) < kBlockHit && std::fabs(p.y - ny) < kBlockHit) blocked = true;
    }
  if (blocked) {
    _isMarkerMove = false;
  } else {
    _markerPosX = nx;
    _markerPosY = ny;
    mk->transform().setPosition({nx, ny, 0});
    playWindowSound(*this, markerSound);
  }
  const float w = static_cast<float>(HackerBoard::kWidth), h = static_cast<float>(HackerBoard::kHeight);
  // One cell of margin around the grid: with the defaults, x may run from -2.305 to 1.955 and y
  // from -2.655 to 2.67.
  if (_markerPosX < deltaX - blockDelta || _markerPosX > deltaX + w * blockDelta || _markerPosY < deltaY - blockDelta ||
      _markerPosY > deltaY + h * blockDelta) {
    playWindowSound(*this, "hackerFailSound");
    heroUnFreeze(engine(), false);
    hack_result = "fail";
    endGame();
    return;
  }
  // Checked after each step, so sliding over the target wins at once, without a block behind it.
  // The hero is released only after Update's closing delay.
  if (std::fabs(_markerPosX - currentX) < kTargetHit && std::fabs(_markerPosY - currentY) < kTargetHit) {
    hack_result = "win";
    endGame();
    if (!doorName.empty()) openDoor(engine(), doorName);
    if (auto* t = target.get() ? target.get()->getComponent<HackerBlock>() : nullptr) t->showPicture(2);
    playWindowSound(*this, "hackerDoneSound");
  }
}

void HackerKitScript::Update() {
  if (closed_) return;
  if (GlobalGameSettings::SharedInstance().gameover) {
    closed_ = true;
    engine().destroy(gameObject());
    return;
  }
  const float dt = engine().time().deltaTime();
  if (!_targetReach && !_isMarkerMove) {
    PointerPick pick = pickPointer(engine(), layerMask);
    const std::string hit = pick.pressed ? pick.hitName() : "";
    const Input* in = engine().system<Input>();
    if (hit == "closeComputer" || (in && in->getKeyDown(Key::Escape))) {
      heroUnFreeze(engine(), false);
      endGame();
      closed_ = true;
      engine().destroy(gameObject());
      return;
    }
    if (hit == "mobileUp") startSlide("up");
    else if (hit == "mobileDown") startSlide("down");
    else if (hit == "mobileLeft") startSlide("left");
    else if (hit == "mobileRight") startSlide("right");
    else if (pick.pressed) {
      // A tap beside the marker, in line with it.
      const float dx = pick.world.x - _markerPosX, dy = pick.world.y - _markerPosY;
      // Rows are tested before columns, so a tap within kInLine of both goes left or right. With
      // the marker at (0.5, 0.3), a tap at (1.2, 0.45) has dy 0.15 and slides right. A press off
      // both lines begins a swipe instead.
      if (dx < 0 && std::fabs(dy) <= kInLine) startSlide("left");
      else if (dx > 0 && std::fabs(dy) <= kInLine) startSlide("right");
      else if (dy > 0 && std::fabs(dx) <= kInLine) startSlide("up");
      else if (dy < 0 && std::fabs(dx) <= kInLine) startSlide("down");
      else {
        pressing_ = true;
        pressWorld_ = pick.world;
      }
    }
    if (pick.released && pressing_) {
      pressing_ = false;
      const pim::Vec2 d = pick.world - pressWorld_;
      // The longer axis decides and a tie goes vertical: (0.3, -0.5) slides down, while (0.2, 0.3)
      // is too short and does nothing.
      if (std::max(std::fabs(d.x), std::fabs(d.y)) >= kSwipe) {
        if (std::fabs(d.x) > std::fabs(d.y)) startSlide(d.x < 0 ? "left" : "right");
        else startSlide(d.y < 0 ? "down" : "up");
      }
    }
    if (in) {
      if (in->getKeyDown(Key::LeftArrow)) startSlide("left");
      else if (in->getKeyDown(Key::RightArrow)) startSlide("right");
      else if (in->getKeyDown(Key::UpArrow)) startSlide("up");
      else if (in->getKeyDown(Key::DownArrow)) startSlide("down");
    }
  }
  if (_isMarkerMove) {
    _timerMarker -= dt;
    // At most one cell per frame, with the remainder dropped: a 0.1 s frame takes the timer from
    // 0.08 to -0.02, moves once and restarts at 0.08. A slow frame therefore cannot jump over a
    // block or the target.
    if (_timerMarker <= 0) {
      _timerMarker = _timerMarkerStop;
      moveMarker();
    }
  }
  // The delay starts in the same frame as the deciding step. A loss has already released the hero
  // in moveMarker, so only a win does it here.
  if (_targetReach) {
    _timer -= dt;
    if (_timer <= 0) {
      if (hack_result == "win") {
        heroUnFreeze(engine(), true);
        heroClearNearHackerDoor(engine(), stairName);
      }
      closed_ = true;
      engine().destroy(gameObject());
    }
  }
}

}  // namespace pim::game
