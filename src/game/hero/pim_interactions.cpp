// The hero's dealings with the level: what his contacts record, the up action at each kind of
// object, attacks, money, notes, card keys, the target, the alert door and the level end.
//
// Level objects are recognised by tag ("Stairs", "Money", …) or by name ("Cloakroom", "Body");
// a used object loses its tag ("Untagged") or takes a new name, so it is never offered again.

#include <cmath>

#include "game/hero/door_script.h"
#include "game/hero/elevator_script.h"
#include "game/hero/exit_door_script.h"
#include "game/hero/fly_money_script.h"
#include "game/hero/hero_links.h"
#include "game/hero/hidden_money_script.h"
#include "game/hero/level_target_script.h"
#include "game/hero/paper_script.h"
#include "game/hero/stairs_script.h"
#include "game/hero/top_bar.h"
#include "game/hero/pim_icons_script.h"
#include "game/hero/pim_script.h"
#include "game/state/analytics_events.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "game/state/money.h"
#include "game/state/publisher_tracking.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/skeleton_renderer.h"

namespace pim::game {

namespace {

GlobalGameSettings& settings() { return GlobalGameSettings::SharedInstance(); }

bool tagIn(const GameObject& go, std::initializer_list<std::string_view> tags) {
  for (std::string_view t : tags)
    if (go.tag() == t) return true;
  return false;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The lengths are equal by now, so one index serves both strings. The casts are needed because
  // tolower has undefined behaviour for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The enemy kind that decides how the hero attacks it.
std::string enemyKind(GameObject& enemy) {
  // Fixed names win over the enemy's own data. Otherwise the first live component with a text or
  // integer "enemyType" decides: text is returned as it is, 2 gives "Guard" and another integer
  // gives "Security". A value of another type is passed over and the search goes on.
  const std::string& n = enemy.name();
  if (n == "Mummy" || n == "Mummy1" || n == "Mummy2") return "Mummy";
  if (n == "Ambal1" || n == "Ambal2") return "Ambal";
  for (const auto& c : enemy.components()) {
    Json v;
    if (!c->isDestroyed() && pim::getField(c->typeInfo(), c.get(), "enemyType", v)) {
      if (v.is_string()) return v.get<std::string>();
      if (v.is_number_integer()) return v.get<int>() == 2 ? "Guard" : "Security";
    }
  }
  return "Security";
}

// Gives an empty name when there is no object or it has no PaperScript, so the null case needs no
// test in the callers.
std::string paperDoor(GameObject* go) {
  auto* paper = go ? go->getComponent<PaperScript>() : nullptr;
  return paper ? paper->doorName : std::string();
}

// The exit door's script: on the object "endDoor" (the sliding leaf) or on its frame above it.
ExitDoorScript* endDoor(Engine& engine) {
  GameObject* leaf = engine.find("endDoor");
  if (leaf == nullptr) return nullptr;
  if (auto* door = leaf->getComponent<ExitDoorScript>()) return door;
  return findComponentOn<ExitDoorScript>(leaf->parent());
}

int seasonLoot(const GlobalGameSettings& g) {
  // Levels count from 1 and the tables from 0: level 1 reads index 0 and level 13 reads index 12.
  // Level 0, numbers above 13 and a season not listed here give 0.
  const int i = g.currentLevelNumber - 1;
  if (i < 0 || i >= 13) return 0;
  const size_t k = static_cast<size_t>(i);
  if (g.currentGameSeason == "france") return g.levelsLoot_france[k];
  if (g.currentGameSeason == "russia") return g.levelsLoot_russia[k];
  if (g.currentGameSeason == "japan") return g.levelsLoot_japan[k];
  return 0;
}

}  // namespace

// ---- trigger contacts ---------------------------------------------------------------------------

void PimScript::OnTriggerEnter2D(pim::Collider2D& other) {
  GameObject& go = other.gameObject();
  GlobalGameSettings& g = settings();
  const std::string& name = go.name();

  // rfind with start position 0 can match only at the beginning of the name, so these are prefix
  // tests.
  if (name.rfind("gametip", 0) == 0 || name.rfind("closetip", 0) == 0)
    links::warnOnce("hero.tips", "hero: tip trigger \"" + name + "\" met; the tips board is not part of this scene");

  // Only a camera place within 0.4 of the hero horizontally is taken: for a hero at x 3.0, one at
  // 3.3 counts and one at 3.5 does not.
  if (go.compareTag("camera_place") && std::fabs(go.transform().position().x - position().x) <= 0.4f) {
    cameraNearPim.set(&go, name);
    lastCameraWas.set(&go, name);
  }

  // A hero who is hidden, already caught or entering a lift starts no attack. isBusy is raised
  // before the enemy's kind is known and tells the end of this block whether an attack began.
  if (go.compareTag("Enemies") && name != "Ambal" && !pimInShadow && !g.gameover && currentAction != "pimLiftIn") {
    enemyNearPim.set(&go, name);
    const std::string kind = enemyKind(go);
    stopAudio();
    isBusy = true;
    if (kind == "Guard") {
      const int slot = getShockerSlotNumber();
      if (slot < 0) {
        isBusy = false;  // a guard is beaten only with the stun gun; his own rules decide now
      } else {
        setPlaybackSpeed(1);
        enterTimed("pimShock", "anim_attack_shocker", 0.3f);
        if (currentTipNumber == 14) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
        // The slot is emptied as the attack starts, not when its animation ends, so the gun is
        // spent even if the attack is cut short.
        g.currentEquippedItemsInSlot[static_cast<size_t>(slot)] = 0;
        pimFinish = false;
        analytics::sendGadgetUsed("Stun gun", g.currentLevelNumber);
      }
    } else {
      setPlaybackSpeed(1);
      enterTimed("pimKick", "anim_attack_side", 0.3f);
    }
    // False here only when a guard was met without a stun gun; the animation flag and the drawing
    // order then stay as they were.
    if (isBusy) {
      isAnimation = true;
      setDrawing("foreground", 1);
    }
  }

  if (go.compareTag("Robot") && !pimInShadow) {
    if (sceneIs("France2") && currentTipNumber == 9) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
    objectNearPim.set(&go, name);
    stopAudio();
    isBusy = true;
    enterTimed("pimKick", "anim_attack_side", 0.3f);
    setDrawing("foreground", 1);
  }

  if (go.compareTag("endLevel")) levelEndByExit(go);
}

// Offers the touched object for the up action by setting objectNearPim, the key in
// objectNearPimName that goUp() branches on, and the bubble's icon. The key is the tag for most
// kinds, but the object's own name for the cloakroom, the yellow buttons and the level end.
void PimScript::OnTriggerStay2D(pim::Collider2D& other) {
  GameObject& go = other.gameObject();
  GlobalGameSettings& g = settings();
  const std::string& name = go.name();

  if (name == "Body") {
    enemyNearPim.set(&go, name);
    enemyNearPimName = "Body";
  }

  if (name == "Cloakroom") {
    objectNearPim.set(&go, name);
    objectNearPimName = name;
    showIcon(1);
  } else if (go.compareTag("Shadows")) {
    shadowNearPim.set(&go, name);
    shadowNearPimName = "Shadows";
    if (g.skin17Splinter) pimFinish = true;
  }

  // The cloakroom and shadow cases run on into this chain. For a tag the chain does not know, its
  // last branch returns before the common lines at the end could replace what was set above.
  const std::string& tag = go.tag();
  if (tag == "Elevators") {
    objectNearPim.set(&go, name);
    auto* lift = go.getComponent<ElevatorScript>();
    if (lift == nullptr) {
      removeObjectNearPim();
      return;
    }
    // An occupied cabin neither opens nor gets the lift icon. goUp() tests the same field again,
    // since somebody may have entered between the offer and the key press.
    if (lift->someOneInLift != "none") return;
    liftGoIn.set(&go, name);
    if (GameObject* exit = lift->exitLift.get()) stairExitCoor = exit->transform().position();
    lift->OpenDoors();
    objectNearPimName = "Elevators";
    showIcon(5);
    return;
  }
  if (tag == "Stairs") {
    // Once the stairs are at hand themselves, this also ends the repeated calls for the same
    // contact.
    if (objectNearPim.get()) return;  // stairs never replace another object at hand
    objectNearPim.set(&go, name);
    auto* stairs = go.getComponent<StairsScript>();
    if (stairs == nullptr || stairs->isBusy) {
      removeObjectNearPim();
      return;
    }
    stairGoIn.set(&go, name);
    showIcon(5);
    if (GameObject* exit = stairs->exitStair.get()) stairExitCoor = exit->transform().position();
    objectNearPimName = "Stairs";
    return;
  }

  if (tag == "Targets" || tag == "Alerts") {
    // While the up key is held the icon is left alone, but the object is still recorded at the end
    // of the chain.
    if (!upKey) showIcon(tag == "Alerts" ? 12 : 13);
  } else if (tag == "Doors") {
    if (name == "reddoor") showIcon(14);
    else if (name == "bluedoor") showIcon(15);
  } else if (tag == "HackerDoors") {
    showIcon(9);
  } else if (tag == "endLevel") {
    objectNearPim.set(&go, name);
    objectNearPimName = name;
    exitDoor.set(&go, name);
    return;
  } else if (tag == "Lasers") {
    // With this costume a hero who stands or idles in the beam is spared; during another action
    // the contact ends the game.
    if (g.skin7HavokLasersNotActive && (currentAction == "pimStay" || currentAction == "pimIdle")) return;
    g.gameover = true;
    return;
  } else if (tag == "Computers") {
    showIcon(8);
  } else if (tag == "yellow_buttons") {
    showIcon(1);
    objectNearPim.set(&go, name);
    objectNearPimName = name;
    return;
  } else if (tag == "Money") {
    takeStash(go, g.skin11PirateAutopick);
    return;
  } else if (tag == "Messages") {
    showIcon(2);
  } else if (tag == "Electrics") {
    showIcon(3);
  } else if (tag == "CodePanels") {
    showIcon(7);
  } else if (tag == "Padlocks") {
    if (rewind) return;
    bool masterKey = false;
    // Item 1 in one of the equipped slots changes the icon from 4 to 11; the padlock is offered in
    // both cases.
    for (int id : g.currentEquippedItemsInSlot)
      if (id == 1) masterKey = true;
    showIcon(masterKey ? 11 : 4);
  } else {
    return;
  }
  // Common end of the branches that did not return. The key stored is the tag, so a red door is
  // remembered as "Doors" and goUp() has to read the colour from the object's name.
  objectNearPim.set(&go, name);
  objectNearPimName = tag;
}

// Either offers a stash or takes it at once. Without autopick only the amount, the icon and the
// object at hand are set, and goUp() pays later. With autopick the money flies here and the stash
// is used up, even when it is empty.
void PimScript::takeStash(pim::GameObject& stash, bool autopick) {
  auto* hidden = stash.getComponent<HiddenMoneyScript>();
  moneyNear = hidden ? hidden->moneyAmount : 0;
  moneyShadowed = hidden ? hidden->shadowed : false;
  if (!autopick) {
    showIcon(1);
    objectNearPim.set(&stash, stash.name());
    objectNearPimName = "Money";
    return;
  }
  // The autopick costume takes a stash by touching it.
  if (moneyNear > 0) {
    if (GameObject* fly = links::spawn(engine(), "FlyMoney", position() + Vec3{0, 0.7f, 0}))
      if (auto* m = fly->getComponent<FlyMoneyScript>()) m->setMoney(moneyNear, moneyShadowed);
    playSound("pimMoney1Sound");
    ++collected_stash;
  }
  stashUsed(stash);
  removeObjectNearPim();
  // -1 stands for no stash at hand, while 0 is a stash with nothing in it.
  moneyNear = -1;
}

// While recOn is set the stash stays in the scene without its tag, and its name is written as an
// event; otherwise it is destroyed. Callers must read the amount before this call, because the
// object may be gone afterwards.
void PimScript::stashUsed(pim::GameObject& stash) {
  if (recOn) {
    writeEventForRewind(stash.name(), "Money");
    stash.setTag("Untagged");
  } else {
    engine().destroy(stash);
  }
}

void PimScript::OnTriggerExit2D(pim::Collider2D& other) {
  GameObject& go = other.gameObject();
  const std::string& name = go.name();
  const std::string& tag = go.tag();

  // Both names are needed, because goUp() renames the cloakroom while the hero is still inside its
  // trigger.
  if (name == "Cloakroom" || name == "CloakroomEmpty") removeObjectNearPim();
  if (name == "DetectivePoint") {
    // The side is the one on which he left the point: at x 2 with the point at x 3 it is "left".
    // Equal positions count as "right".
    const std::string side = position().x < go.transform().position().x ? "left" : "right";
    links::setField(detective.get(), "DetectiveScript", "direction", side);
    links::setField(detective.get(), "DetectiveScript", "wherePimToGo", side);
  }
  // A camera place is forgotten only when he walks out of it; losing the contact during another
  // action keeps it.
  if (tag == "camera_place" && currentAction == "pimWalk") cameraNearPim.reset();

  if (tag == "Shadows") {
    shadowNearPim.reset();
    shadowNearPimName = "none";
    if (currentAction == "pimWalk") pimFinish = false;
  } else if (tagIn(go, {"Money", "Stairs", "Messages", "Computers", "Doors", "CodePanels", "Padlocks", "Electrics",
                        "HackerDoors", "yellow_buttons"})) {
    removeObjectNearPim();
    // The amount has to be saved before -1 overwrites it: goUp() restores it from lastMoneyNear
    // when the hero acts out of hiding.
    lastMoneyNear = moneyNear;
    moneyNear = -1;
    if (tag == "Stairs" && currentAction != "pimStairIn")
      if (auto* stairs = go.getComponent<StairsScript>()) stairs->wherePimToGo = lastDirection;
    if (tag == "HackerDoors" || tag == "Doors")
      if (auto* door = go.getComponent<DoorScript>()) door->ChangeStairPimDirection(lastDirection);
  } else if (tag == "Targets" || tag == "Alerts") {
    removeObjectNearPim();
  } else if (tag == "Elevators") {
    // While his body is not simulated, the end of the contact does not count as leaving the lift:
    // the doors stay as they are and the cabin stays at hand.
    if (bodySimulated()) {
      if (auto* lift = go.getComponent<ElevatorScript>()) {
        lift->wherePimToGo = lastDirection;
        lift->CloseDoors("none");
      }
      removeObjectNearPim();
    }
  } else if (tag == "endLevel") {
    removeObjectNearPim();
  }

  if (name == "Body") {
    enemyNearPim.reset();
    enemyNearPimName = "none";
  }
}

// ---- attacks ------------------------------------------------------------------------------------

void PimScript::interactWithEnemy(std::string objectName, std::string objectTag) {
  pimKick = false;
  writeEventForRewind(std::move(objectName), std::move(objectTag));
}

// ---- the up action ------------------------------------------------------------------------------

void PimScript::panelPose() {
  // No timer is started here. The hero holds the pose until other code ends it; for the computer
  // and the code panel autoRemoveScreens() can do so.
  setLoop(false);
  playAnimation("anim_action_back");
  stopAudio();
}

// Starts the action that fits the object at hand. The branches are tried in turn and each one
// returns, so one call starts at most one action. Object states such as a busy staircase are
// tested again, because they may have changed since the contact offered the object. While isBusy
// is set the call does nothing.
void PimScript::goUp() {
  if (isBusy) return;
  stopMove();
  // In hiding the amount comes from the copy OnTriggerExit2D() saved before it set moneyNear to
  // -1.
  if (pimInShadow) moneyNear = lastMoneyNear;
  GameObject* at = objectNearPim.get();
  // This is a reference to the member, not a copy. Clearing the object at hand can change what it
  // reads, so a branch must return after that and not compare it again.
  const std::string& what = objectNearPimName;
  GlobalGameSettings& g = settings();

  if (what == "Cloakroom" && !g.pimSecurity && at != nullptr) {
    stopAudio();
    playAnimation("anim_idle1");
    setBodySimulated(true);
    pimInShadow = false;
    upKey = false;
    isBusy = true;
    // OnTriggerStay2D() offers only the exact name "Cloakroom", so the new name keeps the room
    // from being offered again while he stands in it.
    at->setName("CloakroomEmpty");
    hideIcon();
    cloakroom_.set(at, at->name());
    // With the room at x 4 the limit is 4.5: a hero at 4.2 first walks right for a timer of 0.5,
    // while one at 4.6 starts dressing at once.
    if (position().x < at->transform().position().x + 0.5f) {
      animationTimer = 0.5f;
      isAnimation = true;
      currentAction = "go_dressing";
      setFacing(false);
      lastDirection = "right";
      if (audio::AudioSource* a = audio()) {
        if (a->clip != stepsSound) a->setClip(stepsSound);
      }
      setLoop(true);
      playAnimation("anim_walk_side");
      if (audio::AudioSource* a = audio()) a->play();
    } else {
      startDressing();
    }
    return;
  }
  if (what == "Stairs" && at != nullptr && at->getComponent<StairsScript>() && !at->getComponent<StairsScript>()->isBusy) {
    upAtStairs();
    return;
  }
  if (what == "Elevators" && at != nullptr && at->getComponent<ElevatorScript>() &&
      at->getComponent<ElevatorScript>()->someOneInLift == "none") {
    upAtLift();
    return;
  }
  if (what == "endDoor_remove" && at != nullptr) {
    levelEndByDoor(*at);
    return;
  }
  if (what == "Messages" && currentAction != "showPaper") {
    ShowPaper();
    return;
  }
  if (what == "Computers" && at != nullptr) {
    leaveHiding();
    isBusy = true;
    currentAction = "showComputer";
    computer = links::spawn(engine(), "Computer", {0, 0, 0});
    // The busy flag and the action were set before the spawn, so a window that did not appear must
    // go through panelMissing(), or he would stay busy with nothing to close. The other window
    // branches follow the same pattern.
    if (!computer.get()) return panelMissing();
    links::call(computer.get(), "ComputerScript", "addDoorCode",
                Json::array({paperDoor(at), !sceneIs("France7")}));
    panelPose();
    if (currentTipNumber == 12) links::call(TipsMachine.get(), "TipsMachineScript", "hideTip");
    return;
  }
  // A panel whose isUsed field is true is passed over; no later branch matches this key, so the
  // key press then has no further effect.
  if (what == "CodePanels" && at != nullptr && !links::boolField(at, "PanelScript", "isUsed")) {
    leaveHiding();
    isBusy = true;
    currentAction = "showCodePanel";
    codePanel = links::spawn(engine(), "CodePanel", {0, -0.3f, 0});
    if (!codePanel.get()) return panelMissing();
    links::call(codePanel.get(), "CodeHintScript", "NoteSeen", Json::array({noteSeen}));
    const std::string door = links::stringField(at, "PanelScript", "doorName");
    pim::log::info(door);
    links::call(codePanel.get(), "CodePanelScript", "addDoorCode", Json::array({door, at->name()}));
    panelPose();
    return;
  }
  if (what == "Padlocks" && at != nullptr) {
    upKey = false;
    // false faces right, as in the cloakroom branch. A padlock at x 5 and a hero at x 4 give !(5 >
    // 4), which is false; equal positions give true.
    setFacing(!(at->transform().position().x > position().x));
    leaveHiding();
    isBusy = true;
    // The field padlock is shared: the wires window, the hacker kit and the card spawned by
    // PickUpCardKey() are stored in it too, so it refers to the latest of them and not always to a
    // padlock.
    padlock = links::spawn(engine(), "Padlock", {0, -1, 0});
    if (!padlock.get()) return panelMissing();
    links::call(padlock.get(), "PadlockScript", "addDoorName",
                Json::array({links::stringField(at, "PadScript", "doorName"), at->name(),
                             links::intField(at, "PadScript", "padLevel"), true}));
    setDrawing("hero", 0);
    setLoop(false);
    enterTimed("actionSide", "anim_action_side", 0.5f);
    stopAudio();
    return;
  }
  if (what == "Electrics" && at != nullptr) {
    writeEventForRewind(at->name(), at->tag());
    leaveHiding();
    isBusy = true;
    currentAction = "showElectric";
    padlock = links::spawn(engine(), "Wires", {0, 0, 0});
    if (!padlock.get()) return panelMissing();
    // Only France3, Japan6 and Japan10 pass false for this flag. The two Japan scenes also read
    // the timer from the panel, with 10 as the fallback; the other scenes use 10 directly.
    bool withoutTip = true;
    int timer = 10;
    if (sceneIs("France3")) withoutTip = false;
    if (sceneIs("Japan6") || sceneIs("Japan10")) {
      withoutTip = false;
      timer = links::intField(at, "PanelScript", "transformator_timer", 10);
    }
    links::call(padlock.get(), "WiresScript", "addLaserName",
                Json::array({links::stringField(at, "PanelScript", "doorName"), at->name(), withoutTip, timer}));
    panelPose();
    return;
  }
  if (what == "HackerDoors" && at != nullptr) {
    isBusy = true;
    writeEventForRewind(at->name(), at->tag());
    leaveHiding();
    currentAction = "showHackerKit";
    // While the flag is set no second kit is spawned; the door's name goes to the object that
    // padlock already refers to.
    if (!hacker_kit_opened) {
      padlock = links::spawn(engine(), "HackerKit", {0, 0, 0});
      if (!padlock.get()) return panelMissing();
      hacker_kit_opened = true;
    }
    links::call(padlock.get(), "HackerKitScript", "addDoorName", Json::array({at->name(), !sceneIs("France7")}));
    panelPose();
    return;
  }
  // The card must match the door's colour. Without it the key press falls through to the end of
  // the method, since no later branch handles "Doors".
  if (what == "Doors" && at != nullptr &&
      ((at->name() == "bluedoor" && bluecard) || (at->name() == "reddoor" && redcard))) {
    leaveHiding();
    stopAudio();
    isBusy = true;
    upKey = false;
    enterTimed("pimGetMoney", "anim_action_back", 0.2f);
    const bool blue = at->name() == "bluedoor";
    // The card lying in the scene is optional: the flag alone opens the door, and it is cleared
    // below, so one card opens one door.
    if (GameObject* card = engine().find(blue ? "bluecard" : "redcard")) engine().destroy(*card);
    (blue ? bluecard : redcard) = false;
    if (auto* door = at->getComponent<DoorScript>()) door->openDoor();
    removeObjectNearPim();
    return;
  }
  // This key is the object's own name, stored for objects tagged "yellow_buttons", and not the tag
  // itself.
  if (what == "yellow_button" && at != nullptr) {
    leaveHiding();
    stopAudio();
    isBusy = true;
    enterTimed("pimGetMoney", "anim_action_back", 0.2f);
    links::call(at, "YellowButtonScript", "DeactivateRobot");
    removeObjectNearPim();
    return;
  }
  if (what == "Money" && at != nullptr && moneyNear > 0) {
    if (sceneIs("Level0"))
      links::callNamed(engine(), "TutorialPopupManager", "TutorialPopupManager", "PointersFollowPim", Json::array({false}));
    // The amount is read again from the stash itself, because moneyNear may come from
    // lastMoneyNear or from another stash touched in the meantime.
    if (auto* hidden = at->getComponent<HiddenMoneyScript>()) moneyNear = hidden->moneyAmount;
    leaveHiding();
    stopAudio();
    isBusy = true;
    if (GameObject* fly = links::spawn(engine(), "FlyMoney", position() + Vec3{0, 0.7f, 0}))
      if (auto* m = fly->getComponent<FlyMoneyScript>()) m->setMoney(moneyNear, moneyShadowed);
    enterTimed("pimGetMoney", "anim_action_back", 0.2f);
    playSound("pimMoney1Sound");
    ++collected_stash;
    // The stash goes only after its amount has been handed to the flying money, since this call
    // may destroy it.
    stashUsed(*at);
    removeObjectNearPim();
    return;
  }
  // Reached when the amount is 0 or less. The empty stash is used up as well, but no money flies,
  // another sound plays and collected_stash does not grow.
  if (what == "Money" && at != nullptr) {
    leaveHiding();
    stashUsed(*at);
    removeObjectNearPim();
    enterTimed("pimGetMoney", "anim_action_back", 0.2f);
    playSound("pimMoney2Sound");
    return;
  }
}

void PimScript::panelMissing() {
  // A window that could not be opened (its resource is not in the build) must not leave the
  // hero frozen waiting for it: he stays free and the object stays at hand.
  isBusy = false;
  currentAction = "pimStay";
  playAnimation("anim_idle1");
}

void PimScript::startDressing() {
  GameObject* room = cloakroom_.get();
  if (auto* rig = findComponentOn<render::SkeletonRenderer>(room)) {
    rig->setAnimation("anim_dressing_full", false);
    rig->sortingLayer = "foreground";
  }
  // The timer and the state are set even when the room has no skeleton to animate, so the dressing
  // step does not depend on the picture.
  animationTimer = 1.25f;
  isAnimation = true;
  currentAction = "dressing";
}

// ---- notes --------------------------------------------------------------------------------------

void PimScript::ShowPaper() {
  // Nothing at hand is allowed here: paperDoor() then gives an empty door name and the window
  // still opens.
  GameObject* at = objectNearPim.get();
  leaveHiding();
  isBusy = true;
  currentAction = "showPaper";
  note = links::spawn(engine(), "Note", {0, -0.3f, 0});
  if (!note.get()) return panelMissing();
  // Set only once the window exists, so a note that failed to open does not count as seen when
  // goUp() passes this flag to the code panel.
  noteSeen = true;
  links::call(note.get(), "NoteScript", "addDoorCode", Json::array({paperDoor(at)}));
  setLoop(false);
  playAnimation("anim_action_back");
  stopAudio();
  playSound("openPaper");
}

void PimScript::autoRemoveScreens() {
  // Frees the hero even if the window is already gone: the object is destroyed only when it still
  // exists, while the reference, the action and the pose are reset in both cases.
  auto close = [this](pim::ObjectRef& panel) {
    isBusy = false;
    if (GameObject* go = panel.get()) engine().destroy(*go);
    panel.reset();
    currentAction = "pimStay";
    playAnimation("anim_idle1");
  };
  // currentAction tells which window is open. The padlock, the wires and the hacker kit are not
  // closed here.
  if (currentAction == "showPaper") close(note);
  else if (currentAction == "showCodePanel") close(codePanel);
  else if (currentAction == "showComputer") close(computer);
}

// ---- card keys ----------------------------------------------------------------------------------

void PimScript::SetCardKey(std::string ckey) {
  // Only the two known names set a flag, which is what the card doors test. The name is kept for
  // PickUpCardKey() whatever it is, and is moved last because both comparisons still need it.
  if (ckey == "bluecard") bluecard = true;
  if (ckey == "redcard") redcard = true;
  andTakeCard = std::move(ckey);
}

void PimScript::PickUpCardKey() {
  leaveHiding();
  stopAudio();
  isBusy = true;
  if (!andTakeCard.empty()) {
    if (GameObject* card = links::spawn(engine(), andTakeCard, position() + Vec3{0, 0.7f, 0})) {
      card->setName(andTakeCard);  // the card door finds it by this name and destroys it
      padlock.set(card, andTakeCard);
    }
  }
  enterTimed("pimGetMoney", "anim_action_back", 0.2f);
  // Clearing the name keeps a second call from spawning the same card again; the pose would still
  // play.
  andTakeCard.clear();
}

// ---- stairs behind a hacker door -----------------------------------------------------------------

void PimScript::clearNearHackerDoor(std::string stair_name) {
  // Does for named stairs what the "Stairs" contact does, but replaces the object at hand.
  // OnTriggerStay2D() would not offer the stairs as long as something else, such as the opened
  // door, is still recorded.
  GameObject* stairs = engine().find(stair_name);
  objectNearPim.set(stairs, stair_name);
  if (stairs == nullptr) {
    links::warnOnce("hero.clearNearHackerDoor." + stair_name,
                    "hero: clearNearHackerDoor: the scene has no stairs \"" + stair_name + "\"");
    removeObjectNearPim();
    return;
  }
  auto* script = stairs->getComponent<StairsScript>();
  if (script == nullptr || script->isBusy) {
    removeObjectNearPim();
    return;
  }
  stairGoIn.set(stairs, stair_name);
  showIcon(5);
  if (GameObject* exit = script->exitStair.get()) stairExitCoor = exit->transform().position();
  // The current tag is taken instead of a fixed "Stairs", so goUp() accepts these stairs only if
  // they were already tagged as usable.
  objectNearPimName = stairs->tag();
}

// ---- target and alert door -----------------------------------------------------------------------

void PimScript::gotTarget() {
  GlobalGameSettings& g = settings();
  stopAudio();
  writeEventForRewind(levelTarget.get() ? levelTarget->name() : "levelTarget", "Targets");
  if (auto* door = endDoor(engine())) door->showArrows();
  else links::warnOnce("hero.endDoor", "PimHero: the scene has no exit door \"endDoor\"; the level has no way out");
  if (auto* target = findComponentOn<LevelTargetScript>(levelTarget.get())) target->hideArrows();
  removeObjectNearPim();
  upKey = false;
  currentAction = "pimStay";
  playAnimation("anim_idle1");
  playSound("great");

  auto fly = [this](Vec3 offset, int amount) {
    if (GameObject* m = links::spawn(engine(), "FlyMoney", position() + offset))
      if (auto* f = m->getComponent<FlyMoneyScript>()) f->setMoney(amount, false);
  };
  const int loot = seasonLoot(g);
  // LevelCompleteSequence() raises levels[0] from 0 to 1 on the first training win. After that a
  // replay pays a 0.3 share of trainingLevelLoot in place of the flat 100.
  if (g.currentLevelNumber < 1) {
    int amount = 100;
    if (g.levels[0] == 1) {
      amount = roundMoney(static_cast<float>(g.trainingLevelLoot), 0.3f);
      pim::log::info("Percent " + std::to_string(amount));
    }
    fly({0, 0.7f, 0}, amount);
    return;
  }
  // Level 5 reads levels[4]. Numbers above 13 have no entry and count as 0, so they never get the
  // replay share.
  const int progress = g.currentLevelNumber <= 13 ? g.levels[static_cast<size_t>(g.currentLevelNumber - 1)] : 0;
  if (progress == 2) {
    pim::log::info("Level already completed, give out 30% of the money gained instead of the trophy");
    const int amount = roundMoney(static_cast<float>(loot), 0.3f);
    pim::log::info("Percent " + std::to_string(amount));
    fly({0, 0.7f, 0}, amount);
    if (g.skin18Stalker) {
      const int bonus = roundMoney(static_cast<float>(loot), g.stalkerBonus);
      // The 0.2 sideways offset keeps the bonus from covering the first amount, which starts at
      // the same height.
      fly({0.2f, 0.7f, 0}, bonus);
      pim::log::info("Percent again " + std::to_string(bonus));
    }
  } else if (g.skin18Stalker) {
    // On a level not yet completed only the costume's bonus flies, and without the costume no
    // money appears here at all.
    const int bonus = roundMoney(static_cast<float>(loot), g.stalkerBonus);
    fly({0, 0.7f, 0}, bonus);
    pim::log::info("Percent " + std::to_string(bonus));
  }
}

void PimScript::gotAlert(std::string stairName) {
  GlobalGameSettings& g = settings();
  g.level_progress = 0.5f;
  stopAudio();
  removeObjectNearPim();
  if (!sceneIs("Level0")) {
    links::call(detective.get(), "DetectiveScript", "GetReady");
    playSound("startWarningTimer");
  }
  targetReach = true;
  littleMove();
  upKey = false;

  GameObject* stairs = engine().find(stairName);
  objectNearPim.set(stairs, stairName);
  showIcon(5);
  // Missing or busy stairs leave nothing at hand, but the rest of the alert still runs: the door
  // counts as open and the checkpoint is stored.
  auto* script = stairs ? stairs->getComponent<StairsScript>() : nullptr;
  if (script == nullptr || script->isBusy) {
    removeObjectNearPim();
  } else {
    stairGoIn.set(stairs, stairName);
    showIcon(5);
    if (GameObject* exit = script->exitStair.get()) stairExitCoor = exit->transform().position();
    objectNearPimName = "Stairs";
  }

  playSound("gratesSound");
  currentAction = "pimStay";
  playAnimation("anim_idle1");
  g.levelAlertDoorIsOpen = true;
  // The point of no return: a respawn after this starts just before the door.
  checkPointsVec.push_back({position().x - 0.15f, position().y});
  // The gain is taken from the current speed, so repeated calls compound: with speed 2 and a
  // coefficient of 0.25 the first gives 2.5 and a second would give 3.125.
  if (g.skin23FreemanSpeedRun) pimSpeed += pimSpeed * g.speedRunCoef;
  // Notes the gadget amounts as they are at this checkpoint. Slots without a starting gadget, or a
  // run without an Inventory, keep their earlier figures.
  for (size_t i = 0; i < 3; ++i)
    if (startingGadgets[i] > 0 && Inventory::Instance != nullptr)
      rewindGadgetsAmount[i] = Inventory::Instance->GetGadgetAmount(startingGadgets[i]);
}

// ---- level end ----------------------------------------------------------------------------------

void PimScript::levelEndByExit(pim::GameObject& exit) {
  if (auto* door = endDoor(engine())) door->hideArrows();
  isBusy = true;
  endLevel = true;
  setLoop(false);
  playAnimation("anim_happy");
  setPlaybackSpeed(0.8f);
  currentAction = "pimYes";
  animationTimer = 2;
  isAnimation = true;
  pimFinish = true;
  // Simulation is switched off before he is moved, so physics does not act on him during the final
  // pose. Only x is taken from the exit; height and depth stay his own.
  setBodySimulated(false);
  links::call(detective.get(), "DetectiveScript", "detectiveStop");
  Vec3 p = position();
  p.x = exit.transform().position().x;
  setPosition(p);
  stopAudio();
  playSound("pimYesSound");
  links::callNamed(engine(), "wellDone", "WellDoneScript", "startWellDone");
  playOneShot(levelComplete);
}

void PimScript::levelEndByDoor(pim::GameObject& door) {
  upKey = false;
  isBusy = true;
  // Marks him as hidden so that OnTriggerEnter2D() starts no attack on an enemy or robot during
  // the final pose.
  pimInShadow = true;
  setLoop(false);
  enterTimed("pimYes", "anim_happy", 1.5f);
  Vec3 p = position();
  p.x = door.transform().position().x;
  setPosition(p);
  stopAudio();
  playSound("pimYesSound");
  playOneShot(levelComplete);
}

void PimScript::SkipLevel() {
  // The comparison ignores case, so "Level0" and "level0" both pass; in other scenes the call does
  // nothing.
  if (!equalsNoCase(engine().activeSceneName(), "level0")) return;
  upKey = false;
  isBusy = true;
  pimInShadow = true;
  setLoop(false);
  enterTimed("pimYes", "anim_happy", 1.5f);
  stopAudio();
  playSound("pimYesSound");
  playOneShot(levelComplete);
}

// Closes a won level. The order matters: the time is read and the money paid, then the progress is
// recorded, and the report and the choice of the next scene come last because they use the figures
// written before.
void PimScript::LevelCompleteSequence() {
  GlobalGameSettings& g = settings();
  // Whether this is the first completion of "France1" is decided on the progress as it was
  // before this completion is recorded: recording it opens level 2, which would hide the fact.
  const bool firstFrance1 = sceneIs("France1") && g.levels[1] == 0;

  int score = 0;
  if (TopBar* bar = TopBar::Instance) score = bar->GetLevelTime(true);
  else links::warnOnce("hero.topbar", "PimHero: no top bar (TopBar) in this run; the level time counts as 0");
  pim::log::info("Completed level " + std::to_string(g.currentLevelNumber));

  if (Inventory::Instance != nullptr) Inventory::Instance->ChangeMoneyInWallet(g.levelMoney, "Level clearance reward", "");
  else links::warnOnce("hero.inventory", "hero: no Inventory; the level money is not paid into the wallet");

  if (g.currentLevelNumber <= 0) {
    // Only 0 is raised, so replaying the training level never sets further progress back.
    if (g.levels[0] == 0) g.levels[0] = 1;
    g.saveLevelsProgress();
    // Keeps the highest score: with 80 stored, a score of 60 changes nothing and 95 replaces it.
    if (g.levelTime0 < score) g.levelTime0 = score;
  } else {
    g.current_hidden_stash = collected_stash;
    g.pickUpTrophyAndLevelComplete();
    g.setScore(score);
  }
  g.lifetime_wins += 1;
  g.saveParam("pim4_lifetime_wins", g.lifetime_wins);
  if (sceneIs("Level0")) g.currentLevelNumber = 1;

  const int level = g.currentLevelNumber;
  // Level 13 reads index 12; a number outside 1 to 13 reports 0 stars and does not touch the
  // table.
  const int stars = level >= 1 && level <= 13 ? g.levelsStars[static_cast<size_t>(level - 1)] : 0;
  analytics::sendLevelEndWon(level, score, g.levelMoney, stars, g.lifetime_wins);

  // The next scene is chosen by the name of the scene just played, because currentLevelNumber has
  // already moved on to 1 after the training level.
  if (firstFrance1) {
    engine().loadScene("PimsRoom");
  } else if (sceneIs("Level0")) {
    engine().loadScene("LevelMap");
    tracking::levelComplete("tutorial");
  } else {
    engine().loadScene("LevelCompleteAds");
  }
}

}  // namespace pim::game
