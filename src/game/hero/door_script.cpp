/*
 * Runs a locked door that frees or blocks the passage named by `stairName`. `Start` draws the
 * codes and saves the scene tag. `openDoor` uses the live tag to choose between stairs and lift,
 * then clears it; `closeDoor` must therefore choose by `prevTag`. `Update` does the shrinking
 * after an opening.
 */
#include "game/hero/door_script.h"

#include "game/hero/level_calls.h"
#include "game/hero/passage_tags.h"
#include "game/hero/stairs_script.h"
#include "game/state/global_game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(DoorScript)

void DoorScript::Start() {
  generateCodes();
  open = false;
  prevTag = gameObject().tag();
}

void DoorScript::generateCodes() {
  Random& random = engine().random();
  // Two non-zero digits in one of three patterns.
  const int pattern = random.range(0, 3);
  // The upper bound of `range` is exclusive, so the digits run from 1 to 9 and a drawn digit is
  // never zero. Pattern 2 with 4 and 7 gives "0470".
  const char a = static_cast<char>('0' + random.range(1, 10));
  const char b = static_cast<char>('0' + random.range(1, 10));
  passCode = "0000";
  switch (pattern) {
    case 0:  // "0d0d"
      passCode[1] = a;
      passCode[3] = b;
      break;
    case 1:  // "d0d0"
      passCode[0] = a;
      passCode[2] = b;
      break;
    default:  // "0dd0"
      passCode[1] = a;
      passCode[2] = b;
      break;
  }
  // One non-zero digit in one of the first three places.
  const char d = static_cast<char>('0' + random.range(1, 10));
  const int place = random.range(0, 3);
  passCodeEasy = "0000";
  passCodeEasy[static_cast<size_t>(place)] = d;
}

void DoorScript::openDoor() {
  const std::string tag = gameObject().tag();
  // An opened door is untagged, so a second call ends here and does not repeat the tagging or the
  // sound.
  if (tag == "Untagged") return;
  if (guardsStairs(tag)) {
    tagStairsPair(engine(), "DoorScript", stairName, "Stairs");
    playBoardSound(engine(), "DoorScript", "doorOpenSound");
  } else {
    tagLiftPair(engine(), "DoorScript", stairName, "Elevators");
  }
  open = true;
  gameObject().setTag("Untagged");
}

void DoorScript::closeDoor() {
  gameObject().setTag(prevTag);
  if (guardsStairs(prevTag))
    tagStairsPair(engine(), "DoorScript", stairName, "Untagged");
  else
    tagLiftPair(engine(), "DoorScript", stairName, "Untagged");
  open = false;
  transform().setLocalScale({1, 1, 1});
  generateCodes();
}

std::string DoorScript::getDoorCode() {
  return GlobalGameSettings::SharedInstance().skin6GavsCodeEasy ? passCodeEasy : passCode;
}

void DoorScript::ChangeStairPimDirection(std::string dir) {
  GameObject* stairs = engine().find(stairName);
  if (auto* script = findComponentOn<StairsScript>(stairs)) script->wherePimToGo = dir;
}

void DoorScript::Update() {
  // `open` falls back to false once the shrink ends, so it marks the movement and not an open
  // passage. From scale 1 at 0.05 per frame this takes about 20 frames.
  if (open) {
    Vec3 s = transform().localScale();
    s.x -= showSpeed;
    if (s.x <= 0) {
      s.x = 0;
      open = false;
    }
    transform().setLocalScale({s.x, s.y, 1});
  }
  // `regenerateAgain` latches, which keeps a long fast-time phase from drawing new codes on each
  // frame.
  if (!regenerateAgain && engine().time().timeScale() > 1.0f) {
    regenerateAgain = true;
    generateCodes();
  }
}

}  // namespace pim::game
