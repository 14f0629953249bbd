/*
 * Runs the lock-picking window as a chain of states held in status. While isLocked is set and
 * isBlocked is not, Update reads input and drifts the hole at tryCount; an up press sets
 * isBlocked, and judge then turns a hole's x into a new status and a target height endPosY. Later
 * steps of Update lift the pick, raise the shackle, and either open the side door through
 * PadScript or just close the window. SkipLock enters the same chain near its end by gliding the
 * holes to x = 0. addDoorName has to supply the padlock's name and level before play.
 */
#include "game/minigames/padlock_script.h"

#include <cmath>
#include <numbers>

#include "game/minigames/minigame_support.h"
#include "game/minigames/pad_script.h"
#include "game/state/global_game_settings.h"
#include "platform/input/input.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PadlockScript)

namespace {
constexpr float kHitHalfWidth = 0.13f;  // |x| strictly below this is over the pick
constexpr float kGlideSeconds = 0.2f;
}  // namespace

// An index outside the list gives null, so callers need no range check of their own for a window
// with fewer holes.
GameObject* PadlockScript::hole(int index) const {
  return index >= 0 && index < static_cast<int>(lockhole.size()) ? lockhole[static_cast<size_t>(index)].get() : nullptr;
}

void PadlockScript::addDoorName(std::string doorName, std::string cpName, int padLevel, bool withoutTip) {
  door_name = std::move(doorName);
  padlock_name = std::move(cpName);
  padlockLevel = padLevel;
  if (withoutTip) destroyChildren(gameObject(), {"padlockTip"});
  // A two-hole lock plays hole 1 and then hole 2, so hole 0 turns transparent. Otherwise tryCount
  // stays 0 and holes 1 and 2 are the ones hidden.
  if (padLevel == 2) {
    tryCount = 1;
    setAlpha(hole(0), 0);
  } else {
    setAlpha(hole(1), 0);
    setAlpha(hole(2), 0);
    setAlpha(backpack.get(), 0);
  }
}

void PadlockScript::drawDrift(bool atStart) {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  Random& rnd = engine().random();
  if (engine().activeSceneName() == "Level0") {
    holeTimer = 1;
    lockholeSpeed = rnd.range(0.003f, 0.005f);
  } else if (g.skin5PadlocksEasy || (atStart && g.checkTrophyInSlots(4))) {
    // The showcase trophy eases only the first draw; the costume eases every draw.
    holeTimer = 2 * holeStopTime + g.lockholeDirectionChangeCoef;
    lockholeSpeed = rnd.range(0.005f, g.lockholeSpeedCoef);
  } else {
    holeTimer = holeStopTime;
    lockholeSpeed = rnd.range(0.005f, 0.017f);
  }
}

void PadlockScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (!g.mobileControl) destroyChildren(gameObject(), {"mobileUp", "mobileLeft", "mobileRight", "closeComputer"});
  drawDrift(true);
  status = "locked";
  if (g.hiResScreen) {
    lockholeSpeed *= 1.5f;
    lockholeSpeedManual *= 1.5f;
    lockholeDelta *= 1.5f;
    lockpickSpeed *= 1.5f;
  }
}

void PadlockScript::moveActiveHole() {
  GameObject* h = hole(tryCount);
  holeTimer -= engine().time().deltaTime();
  if (!h) return;
  Vec3 p = h->transform().position();
  float x = p.x;
  // A nudge that would reach the limit is dropped, not clamped: with a limit of 0.9 and a step of
  // 0.05, a hole at 0.87 stays put on right. The drift below follows the same rule and adds to the
  // nudge in the same frame.
  if (rightKey && x + lockholeSpeedManual < lockholeDelta) x += lockholeSpeedManual;
  if (leftKey && x - lockholeSpeedManual > -lockholeDelta) x -= lockholeSpeedManual;
  if (signHoleX > 0) {
    if (x + lockholeSpeed < lockholeDelta) x += lockholeSpeed;
  } else if (x - lockholeSpeed > -lockholeDelta) {
    x -= lockholeSpeed;
  }
  if (holeTimer <= 0) {
    signHoleX = -signHoleX;
    drawDrift(false);
  }
  h->transform().setPosition({x, p.y, 0});
}

// Runs each frame while both isLocked and isBlocked are set. Clearing isLocked makes the verdict
// final; a hit on the first of two holes clears isBlocked instead, which hands input back for the
// second hole.
void PadlockScript::judge() {
  auto overPick = [this](int index) {
    GameObject* h = hole(index);
    // The bound is strict on both sides: x = 0.12 or −0.12 is a hit, 0.13 is a miss.
    return h && std::fabs(h->transform().position().x) < kHitHalfWidth;
  };
  if (padlockLevel != 2) {
    bool hit = overPick(tryCount);
    endPosY = hit ? -0.7f : -2.0f;
    status = hit ? "done" : "fail";
    isLocked = false;
  } else if (tryCount == 2 && status == "locked") {
    // The up press has already moved tryCount on to 2, so the first hole is addressed by its fixed
    // index.
    if (overPick(1)) {
      endPosY = -1.55f;
      isBlocked = false;
      status = "first";
      playWindowSound(*this, "lockDoneSound");
    } else {
      endPosY = -2.0f;
      status = "fail";
      isLocked = false;
    }
  } else if (status == "waitForSecond") {
    bool hit = overPick(2);
    endPosY = hit ? -0.7f : -1.4f;
    status = hit ? "done" : "fail";
    isLocked = false;
  }
  // An "up" while the pick still climbs to the first hole ("first") waits for "waitForSecond".
}

void PadlockScript::close(bool clearNear) {
  if (closed_) return;
  closed_ = true;
  heroUnFreeze(engine(), clearNear);
  engine().destroy(gameObject());
}

void PadlockScript::Update() {
  if (closed_) return;
  if (GlobalGameSettings::SharedInstance().gameover) {
    // Game over bypasses close, so the hero is not unfrozen on this path.
    closed_ = true;
    engine().destroy(gameObject());
    return;
  }
  const float dt = engine().time().deltaTime();

  if (!isBlocked) {
    PointerPick pick = pickPointer(engine(), layerMask);
    const std::string hit = pick.hitName();
    const Input* in = engine().system<Input>();
    if (pick.pressed && hit == "mobileLeft") leftKey = true;
    if (pick.pressed && hit == "mobileRight") rightKey = true;
    // Any pointer release stops both directions, including one started from the keyboard.
    if (pick.released) leftKey = rightKey = false;
    if (in) {
      if (in->getKeyDown(Key::LeftArrow)) leftKey = true;
      if (in->getKeyUp(Key::LeftArrow)) leftKey = false;
      if (in->getKeyDown(Key::RightArrow)) rightKey = true;
      if (in->getKeyUp(Key::RightArrow)) rightKey = false;
    }
    if ((pick.pressed && hit == "mobileUp") || (in && in->getKeyDown(Key::UpArrow))) {
      isBlocked = true;
      if (padlockLevel == 2) tryCount = 2;
    }
    if ((pick.pressed && hit == "closeComputer") || (in && in->getKeyDown(Key::Escape))) {
      close(false);
      return;
    }
    // Still runs in the frame of the up press. A one-hole lock therefore drifts one last step
    // before it is judged, while on the first press of a two-hole lock that step goes to hole 2,
    // as tryCount has just changed.
    if (isLocked) moveActiveHole();
  }

  if (isLocked && isBlocked) judge();

  GameObject* pick = lockpick.get();
  auto raisePick = [&]() -> bool {  // true once the pick stands at endPosY
    // A missing pick counts as arrived, so the states waiting on it still advance.
    if (!pick) return true;
    Vec3 p = pick->transform().localPosition();
    if (p.y < endPosY) {
      p.y = std::min(p.y + lockpickSpeed, endPosY);
      pick->transform().setLocalPosition(p);
    }
    return p.y >= endPosY;
  };

  if (status == "first") {
    if (raisePick()) status = "waitForSecond";
  }

  // The video's glide over the pick.
  for (auto it = glides_.begin(); it != glides_.end();) {
    GameObject* h = it->hole.get();
    it->elapsed += dt;
    float t = std::min(1.0f, it->elapsed / kGlideSeconds);
    // Half way through, t = 0.5 gives eased = 0.5, so a hole that started at x = 0.6 stands at
    // 0.3; t = 1 gives 1 and lands it on 0.
    float eased = -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    if (h) {
      Vec3 p = h->transform().position();
      h->transform().setPosition({it->fromX * (1 - eased), p.y, 0});
    }
    if (t >= 1) {
      if (it->finishesLock) status = "done";
      it = glides_.erase(it);
    } else {
      ++it;
    }
  }

  // Waiting for the glides to empty keeps the pick down until the holes have arrived over it.
  if (isBlocked && !isLocked && (status == "done" || status == "fail") && glides_.empty()) {
    if (raisePick()) {
      if (status == "done") {
        status = "doneOpen";
        endPosY = 3.1f;
        setSprite(findChild(gameObject(), "lockclick"), lockclick);
        playWindowSound(*this, "lockDoneSound");
      } else {
        status = "failClose";
        failTimer = 0.6f;
        playWindowSound(*this, "lockFailSound");
      }
    }
  }

  if (status == "doneOpen") {
    if (GameObject* arc = lockarc.get()) {
      Vec3 p = arc->transform().localPosition();
      if (p.y < 3.1f) {
        arc->transform().setLocalPosition({p.x, std::min(p.y + 0.1f, 3.1f), 0});
      } else {
        doneTimer = 0.35f;
        status = "doneOpenComplete";
      }
    } else {
      // Without a shackle object the opening goes straight to the closing pause, so the door still
      // opens.
      doneTimer = 0.35f;
      status = "doneOpenComplete";
    }
  } else if (status == "doneOpenComplete") {
    doneTimer -= dt;
    if (doneTimer <= 0) {
      playWindowSound(*this, "doorOpenSound");
      // The padlock is looked up by name only now. If it is not found, the rewind event is still
      // written and the window still closes and frees the hero.
      GameObject* padlock = engine().find(padlock_name);
      if (auto* pad = padlock ? padlock->getComponent<PadScript>() : nullptr) pad->openSidedoor();
      else logOnce("padlock-missing:" + padlock_name, "Padlock window: no PadScript named \"" + padlock_name + "\" to open");
      heroWriteEventForRewind(engine(), padlock_name, "Padlocks");
      close(true);
    }
  } else if (status == "failClose") {
    failTimer -= dt;
    if (failTimer <= 0) close(false);
  }
}

void PadlockScript::SkipLock() {
  isLocked = false;
  isBlocked = true;
  // Dropping running glides lets a repeated call start afresh from where the holes stand now.
  glides_.clear();
  auto glide = [this](int index, bool finishes) {
    GameObject* h = hole(index);
    // A missing hole still gets an entry, because the finishing glide is what sets status to
    // "done".
    glides_.push_back({ObjectRef(h), h ? h->transform().position().x : 0.0f, 0.0f, finishes});
  };
  if (padlockLevel == 2) {
    glide(1, true);
    glide(2, false);
  } else {
    glide(0, true);
  }
}

}  // namespace pim::game
