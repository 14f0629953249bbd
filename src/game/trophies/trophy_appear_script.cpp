/*
 * Drives a trophy's pop-up as a small state machine over `currentStatus`, advanced by at most one
 * state per Update. Start or startNewTrophy checks and sets the trophy's flag in the shared
 * `firstOpenTrophy` list, then startWellDone enters "delay"; from there it goes through
 * "checkForNewWindows", "up", "down" and "upBack" to "stop". The initial "wait" and the final
 * "stop" match no branch, so the scale then rests. The blinker is handled apart from this, on
 * every Update of a showcase slot.
 */
#include "game/trophies/trophy_appear_script.h"

#include "game/state/global_game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(TrophyAppearScript)

namespace {
constexpr float kUpUntil = 1.5f;
constexpr float kDownSpeed = 0.05f;
constexpr float kDownUntil = 0.75f;
constexpr float kSettleAbove = 0.85f;
constexpr float kSettledScale = 0.9f;
constexpr float kWindowClosedBelowY = -10.0f;
constexpr float kBlinkFirstDelay = 0.1f;

// The blinker is another folder's component; it is switched through its reflected field.
const char* const kBlinker = "BlinkScript";

// Reads the flag by name through reflection. On a missing object, component or boolean field it
// returns false and leaves `value` alone, so callers must test the result first.
bool readShowAnim(pim::GameObject* go, bool& value) {
  pim::Component* c = go != nullptr ? go->getComponent(kBlinker) : nullptr;
  pim::Json v;
  if (c == nullptr || !pim::getField(c->typeInfo(), c, "showAnim", v) || !v.is_boolean()) return false;
  value = v.get<bool>();
  return true;
}

void writeShowAnim(pim::GameObject* go, bool value) {
  pim::Component* c = go != nullptr ? go->getComponent(kBlinker) : nullptr;
  if (c == nullptr) return;
  pim::FieldContext context;
  pim::setField(c->typeInfo(), c, "showAnim", value, context);
}
}  // namespace

// Gives the trophy number held by this slot or storage place. An index outside the list reads as
// 0, the same as an empty place.
int TrophyAppearScript::slotValue() const {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (isSlotTrophy) {
    if (slotNumber < 0 || slotNumber >= static_cast<int>(g.trophySlots.size())) return 0;
    return g.trophySlots[static_cast<size_t>(slotNumber)];
  }
  if (slotNumber < 0 || slotNumber >= static_cast<int>(g.trophiesInStorage.size())) return 0;
  return g.trophiesInStorage[static_cast<size_t>(slotNumber)];
}

void TrophyAppearScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int n = slotValue();
  // Trophy numbers count from 1 and the flags from 0, so trophy 3 uses flag 2; an empty place (0)
  // or a number past the list starts nothing.
  if (n >= 1 && n <= static_cast<int>(g.firstOpenTrophy.size())) {
    trophyNumber = n - 1;
    if (g.firstOpenTrophy[static_cast<size_t>(n - 1)] == 0) {
      // Marked as seen before the animation runs, so a second object showing the same trophy does
      // not pop it up again.
      g.firstOpenTrophy[static_cast<size_t>(n - 1)] = 1;
      startWellDone();
    }
  }
  if (!newGadgetWindow) newGadgetWindow = engine().findIncludingInactive("newGadgetWindow");
  if (!newCostumeWindow) newCostumeWindow = engine().findIncludingInactive("newCostumeWindow");
  // Only the growing phase is affected, because "up" replaces `showSpeed` with `kDownSpeed` when
  // it ends.
  if (g.hiResScreen) showSpeed *= 2;
  if (isSlotTrophy && blink.get() != nullptr && blink->getComponent(kBlinker) == nullptr)
    pim::log::warning("TrophyAppearScript on \"" + gameObject().name() + "\": field \"blink\" names \"" +
                      blink->name() + "\", which has no BlinkScript; the slot does not blink");
}

void TrophyAppearScript::startNewTrophy(int tNum) {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (tNum < 1 || tNum > static_cast<int>(g.firstOpenTrophy.size())) return;
  if (g.firstOpenTrophy[static_cast<size_t>(tNum - 1)] != 0) return;
  g.firstOpenTrophy[static_cast<size_t>(tNum - 1)] = 1;
  startWellDone();
}

void TrophyAppearScript::startWellDone() {
  transform().setLocalScale({0, 0, 1});
  currentStatus = "delay";
}

// Judges by height, not by the active flag: a window at y = -10 or above counts as open, a lower
// or missing one as closed.
bool TrophyAppearScript::windowOpen(const pim::ObjectRef& window) const {
  pim::GameObject* go = window.get();
  return go != nullptr && go->transform().position().y >= kWindowClosedBelowY;
}

// Writes the switch only when it disagrees with the slot's content, so a blinker already in the
// right state is left alone. Without a readable switch it does nothing.
void TrophyAppearScript::updateBlink() {
  bool on = false;
  if (!readShowAnim(blink.get(), on)) return;
  const int value = slotValue();
  if (on && value == 0) {
    writeShowAnim(blink.get(), false);
    currentAnim = 1;
  } else if (!on && value > 0) {
    writeShowAnim(blink.get(), true);
    animTimer = kBlinkFirstDelay;
    delayAnim = true;
  }
}

void TrophyAppearScript::Update() {
  if (isSlotTrophy) updateBlink();
  pim::Vec3 scale = transform().localScale();
  if (currentStatus == "delay") {
    timer -= engine().time().deltaTime();
    if (timer <= 0) currentStatus = "checkForNewWindows";
  } else if (currentStatus == "checkForNewWindows") {
    // The state holds here, at scale 0, for as long as either window is open; the sound waits too
    // and starts together with the growth.
    if (!windowOpen(newGadgetWindow) && !windowOpen(newCostumeWindow)) {
      currentStatus = "up";
      if (auto* audio = gameObject().getComponent<pim::audio::AudioSource>()) audio->play();
    }
  } else if (currentStatus == "up") {
    // Steps are per Update, not per second. With the default 0.07 the scale passes 1.5 on the 22nd
    // step at about 1.54; 16 steps of 0.05 bring it to about 0.74, and three more to about 0.89,
    // from where it is set to 0.9.
    transform().setLocalScale({scale.x + showSpeed, scale.y + showSpeed, 1});
    if (scale.x + showSpeed > kUpUntil) {
      showSpeed = kDownSpeed;
      currentStatus = "down";
    }
  } else if (currentStatus == "down") {
    transform().setLocalScale({scale.x - showSpeed, scale.y - showSpeed, 1});
    if (scale.x - showSpeed < kDownUntil) currentStatus = "upBack";
  } else if (currentStatus == "upBack") {
    transform().setLocalScale({scale.x + showSpeed, scale.y + showSpeed, 1});
    if (scale.x + showSpeed > kSettleAbove) {
      currentStatus = "stop";
      transform().setLocalScale({kSettledScale, kSettledScale, 1});
    }
  }
}

}  // namespace pim::game
