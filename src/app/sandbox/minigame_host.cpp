/*
 * Opens minigame windows from a sandbox scene: Update turns number keys and clicks into
 * useStation, which picks a prefab by the station's tag and has open() create it. isBusy and
 * currentAction carry the state between them: open() sets both, no second station opens while
 * isBusy holds, and UnFreezePim, autoRemoveScreens or the end of a capture releases them.
 * SandboxDoor supplies the door codes, and opening a door moves it out of the way.
 */
#include "app/sandbox/minigame_host.h"

#include "game/minigames/code_hint_script.h"
#include "game/minigames/code_panel_script.h"
#include "game/minigames/computer_script.h"
#include "game/minigames/hacker_kit_script.h"
#include "game/minigames/minigame_support.h"
#include "game/minigames/note_script.h"
#include "game/minigames/pad_script.h"
#include "game/minigames/padlock_script.h"
#include "game/minigames/panel_script.h"
#include "game/minigames/wires_script.h"
#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace pim::sandbox {

PIM_REGISTER_COMPONENT(SandboxMinigameHost)
PIM_REGISTER_COMPONENT(SandboxDoor)
PIM_REGISTER_COMPONENT(SandboxPaper)

namespace {
const char* const kHelp =
    "1 padlock  2 note  3 keypad  4 computer  5 keypad  6 wire box  7 hacker door  8 two-hole padlock";
}

void SandboxMinigameHost::Update() {
  auto& g = game::GlobalGameSettings::SharedInstance();
  // A capture comes before all input. Its first frame finds the timer at zero or below, sets it to
  // 2 and counts the capture once; later frames only subtract their time. When the timer runs out,
  // gameover is cleared, so the next capture starts the cycle afresh.
  if (g.gameover) {
    // The level HUD would offer a respawn here; the sandbox simply carries on after a moment.
    if (caughtTimer_ <= 0) {
      caughtTimer_ = 2;
      ++captures;
      game::setText(statusText.get(), "Caught! Back in two seconds...");
    }
    caughtTimer_ -= engine().time().deltaTime();
    if (caughtTimer_ <= 0) {
      g.gameover = false;
      isBusy = false;
      currentAction = "pimStay";
      for (auto* panel : engine().findAll<game::PanelScript>(true)) panel->backMessage();
      game::setText(statusText.get(), kHelp);
    }
    return;
  }
  const Input* in = engine().system<Input>();
  if (!in) return;
  // While a window is open, the arrow keys are the only input handled here, and just for the three
  // screens autoRemoveScreens accepts.
  if (isBusy) {
    if ((currentAction == "showPaper" || currentAction == "showCodePanel" || currentAction == "showComputer") &&
        (in->getKeyDown(Key::LeftArrow) || in->getKeyDown(Key::RightArrow)))
      autoRemoveScreens();
    return;
  }
  for (size_t i = 0; i < stations.size() && i < 9; ++i) {
    // Relies on the number keys having consecutive values in Key: index 0 is Alpha1, index 7 is
    // Alpha8. Stations past the ninth have no key.
    Key key = static_cast<Key>(static_cast<int>(Key::Alpha1) + static_cast<int>(i));
    if (in->getKeyDown(key))
      if (GameObject* s = stations[i].get()) useStation(s->name());
  }
  // isBusy is tested again because a number key may have opened a station earlier in this same
  // frame.
  if (in->getMouseButtonDown(0) && !isBusy) {
    auto* camera = render::Camera::main(engine());
    auto* world = engine().system<PhysicsWorld>();
    if (camera && world) {
      Vec2 p = camera->screenToWorld(in->mousePosition(), in->screenSize());
      // The collider hit need not be a station: useStation returns false for a tag it does not
      // know.
      if (Collider2D* c = world->overlapPoint(p, 1u)) useStation(c->gameObject().name());
    }
  }
}

// The state changes only once the prefab exists, so a failed instantiate leaves the host free for
// another station. The caller gets the window to configure it.
GameObject* SandboxMinigameHost::open(const char* prefab, Vec3 at, const char* action) {
  GameObject* w = engine().instantiate(prefab, at);
  if (!w) return nullptr;
  window = ObjectRef(w);
  isBusy = true;
  currentAction = action;
  return w;
}

// Returns true when a window was opened, even if that window lacks the script to be configured.
// Nothing happens while another one is open.
bool SandboxMinigameHost::useStation(std::string objectName) {
  if (isBusy) return false;
  GameObject* station = engine().find(objectName);
  if (!station) {
    log::warning("Sandbox: no station named \"" + objectName + "\"");
    return false;
  }
  const std::string& tag = station->tag();
  if (tag == "Padlocks") {
    auto* pad = station->getComponent<game::PadScript>();
    if (!pad) return false;
    GameObject* w = open("Padlock", {0, -1, 0}, "actionSide");
    if (auto* p = w ? w->getComponent<game::PadlockScript>() : nullptr) p->addDoorName(pad->doorName, objectName, pad->padLevel, true);
    return w != nullptr;
  }
  if (tag == "CodePanels") {
    auto* panel = station->getComponent<game::PanelScript>();
    if (!panel || panel->isUsed) return false;
    GameObject* w = open("CodePanel", {0, -0.3f, 0}, "showCodePanel");
    if (!w) return false;
    if (auto* hint = w->getComponent<game::CodeHintScript>()) hint->NoteSeen(noteSeen);
    log::info(panel->doorName);
    if (auto* keypad = w->getComponent<game::CodePanelScript>()) keypad->addDoorCode(panel->doorName, objectName);
    return true;
  }
  if (tag == "Messages") {
    auto* paper = station->getComponent<SandboxPaper>();
    GameObject* w = open("Note", {0, -0.3f, 0}, "showPaper");
    if (!w) return false;
    // Remembered for the keypad: the CodePanels branch passes it to the hint when a panel is
    // opened later.
    noteSeen = true;
    // The paper is optional here; without one the note gets an empty door name.
    if (auto* note = w->getComponent<game::NoteScript>()) note->addDoorCode(paper ? paper->doorName : "");
    return true;
  }
  if (tag == "Computers") {
    auto* paper = station->getComponent<SandboxPaper>();
    GameObject* w = open("Computer", {0, 0, 0}, "showComputer");
    if (auto* c = w ? w->getComponent<game::ComputerScript>() : nullptr) c->addDoorCode(paper ? paper->doorName : "", true);
    return w != nullptr;
  }
  if (tag == "Electrics") {
    auto* panel = station->getComponent<game::PanelScript>();
    if (!panel) return false;
    // Logged before the window is created, so the event is there even if the prefab fails to open.
    writeEventForRewind(objectName, tag);
    GameObject* w = open("Wires", {0, 0, 0}, "showElectric");
    const std::string& level = engine().activeSceneName();
    // On Japan6 and Japan10 the call gets false and the panel's own transformator_timer, on
    // France3 false and 10, on other scenes true and 10.
    const bool ownTime = level == "Japan6" || level == "Japan10";
    if (auto* box = w ? w->getComponent<game::WiresScript>() : nullptr)
      box->addLaserName(panel->doorName, objectName, level != "France3" && !ownTime, ownTime ? panel->transformator_timer : 10);
    return w != nullptr;
  }
  if (tag == "HackerDoors") {
    writeEventForRewind(objectName, tag);
    GameObject* w = open("HackerKit", {0, 0, 0}, "showHackerKit");
    hacker_kit_opened = true;
    if (auto* kit = w ? w->getComponent<game::HackerKitScript>() : nullptr) kit->addDoorName(objectName, true);
    return w != nullptr;
  }
  return false;
}

// Frees the host without destroying the window, unlike autoRemoveScreens. The argument and the
// number of calls are kept in lastClearNear and unfreezes.
void SandboxMinigameHost::UnFreezePim(bool clearNear) {
  isBusy = false;
  currentAction = "pimStay";
  lastClearNear = clearNear;
  hacker_kit_opened = false;
  ++unfreezes;
}

// Name and tag are joined by a bar: "Box1" and "Electrics" give "Box1|Electrics".
void SandboxMinigameHost::writeEventForRewind(std::string name, std::string tag) { rewindEvents.push_back(name + "|" + tag); }

// Only paper, keypad and computer can be dismissed this way; during other actions the call does
// nothing. The window may already be gone, so the pointer is tested, and the state is released
// either way.
void SandboxMinigameHost::autoRemoveScreens() {
  if (currentAction != "showPaper" && currentAction != "showCodePanel" && currentAction != "showComputer") return;
  if (GameObject* w = window.get()) engine().destroy(*w);
  window.reset();
  isBusy = false;
  currentAction = "pimStay";
}

void SandboxMinigameHost::clearNearHackerDoor(std::string stairName) { nearStairs = std::move(stairName); }

void SandboxDoor::Awake() {
  // Four digits: two non-zero ones (one for the easy code) at random places.
  auto draw = [this](int nonZero) {
    std::string code = "0000";
    int placed = 0;
    while (placed < nonZero) {
      int at = engine().random().range(0, 4);
      // A place already filled is drawn again, so the count of non-zero digits is exact: 0070
      // drawing place 2 again changes nothing, then place 0 with a 3 gives 3070.
      if (code[static_cast<size_t>(at)] != '0') continue;
      code[static_cast<size_t>(at)] = static_cast<char>('0' + engine().random().range(1, 10));
      ++placed;
    }
    return code;
  };
  // Codes set before Awake are kept; only empty ones are drawn.
  if (passCode.empty()) passCode = draw(2);
  if (passCodeEasy.empty()) passCodeEasy = draw(1);
}

// The setting is read at each call, so a change of it takes effect on the next request.
std::string SandboxDoor::getDoorCode() const {
  return game::GlobalGameSettings::SharedInstance().skin6GavsCodeEasy ? passCodeEasy : passCode;
}

// The isOpen guard keeps a second call from lifting the door again: y goes from 2 to 3.3 once.
// Clearing the tag also means useStation no longer matches this object.
void SandboxDoor::openDoor() {
  if (isOpen) return;
  isOpen = true;
  gameObject().setTag("Untagged");
  Vec3 p = transform().position();
  transform().setPosition({p.x, p.y + 1.3f, p.z});
}

}  // namespace pim::sandbox
