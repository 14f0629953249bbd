// Contacts that end because something leaves the world: the exits come at once (or, for a
// destroy, once, when it happens), to both sides; coming back begins the contact again on the
// next step. Callbacks may destroy, deactivate and move things.

#include <gtest/gtest.h>

#include "physics_probe.h"

namespace pim::test {
namespace {

// Takes one scene through several ways a hero can leave the physics world, then lets callbacks
// destroy, deactivate or move objects while contacts are being delivered. In the parameterised
// test a LeaveCase picks the action, and its flags decide which checks apply: exits inside the
// call, and a way back. Probes on both sides record the events, so a missed, doubled or one-sided
// exit gives a different list. A destroyed object takes its probe with it, so its events are
// copied to a local list or read from the surviving side.
enum class Leave {
  SimulatedOff,
  DeactivateObject,
  DeactivateParent,
  DisableCollider,
  DisableRigidbody,
  DestroyObject,
  DestroyCollider
};

struct LeaveCase {
  // Becomes part of the gtest test name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  Leave how;
  bool immediate;  // exits delivered inside the call, before any further frame
  // False for the destroys: the object or collider is gone, so there is nothing to switch on
  // again.
  bool canReturn;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheWorld : public ::testing::TestWithParam<LeaveCase> {};

// A hero (dynamic, under a parent) stands in a trigger zone and against a solid block outside it.
TEST_P(LeavingTheWorld, EndsEveryContactOnceOnBothSidesAndComesBack) {
  const LeaveCase& c = GetParam();
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {2, 2}, true);
  // The block's left face is at 1.4 - 0.25 = 1.15, just where the hero's right edge is, and the
  // zone ends at 1. So the hero touches both, while block and zone never meet and add no events of
  // their own.
  GameObject& block = rig.box("Block", {1.4f, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Kinematic);
  GameObject& parent = rig.engine.createObject("Squad");
  GameObject& hero = rig.box("Hero", {0.9f, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  hero.transform().setParent(&parent.transform());
  rig.steps(3);
  auto& zp = PhysicsRig::probe(zone);
  auto& bp = PhysicsRig::probe(block);
  auto& hp = PhysicsRig::probe(hero);
  ASSERT_EQ(hp.transitions(), (std::vector<std::string>{"TriggerEnter:Zone", "CollisionEnter:Block"}));
  // Counts stays as well, so the check after the call notices any extra event and not just an
  // extra transition.
  const size_t zoneEvents = zp.events.size();

  auto* rb = hero.getComponent<Rigidbody2D>();
  auto* collider = hero.getComponent<BoxCollider2D>();
  switch (c.how) {
    case Leave::SimulatedOff:
      rb->setSimulated(false);
      break;
    case Leave::DeactivateObject:
      hero.setActive(false);
      break;
    case Leave::DeactivateParent:
      parent.setActive(false);
      break;
    case Leave::DisableCollider:
      collider->setEnabled(false);
      break;
    case Leave::DisableRigidbody:
      rb->setEnabled(false);
      break;
    // The object lives on until the engine carries out the destroy, so hp, rb and collider must
    // not be used after the steps below.
    case Leave::DestroyObject:
      rig.engine.destroy(hero);
      break;
    case Leave::DestroyCollider:
      rig.engine.destroy(*collider);
      break;
  }
  const std::vector<std::string> ended{"TriggerExit:Hero"};
  // For the destroys the exit is still to come here; they are checked only after the steps.
  if (c.immediate) {
    EXPECT_EQ(zp.transitions(), (std::vector<std::string>{"TriggerEnter:Hero", "TriggerExit:Hero"}));
    EXPECT_EQ(zp.events.size(), zoneEvents + 1) << "the exit came inside the call";
  }
  // Several steps, so that a stay or a second exit arriving late would show in the lists too.
  rig.steps(5);
  EXPECT_EQ(zp.transitions(), (std::vector<std::string>{"TriggerEnter:Hero", "TriggerExit:Hero"}));
  EXPECT_EQ(bp.transitions(), (std::vector<std::string>{"CollisionEnter:Hero", "CollisionExit:Hero"}));
  EXPECT_EQ(zp.events.back().kind, "TriggerExit") << "no stays after the exit";
  if (c.how != Leave::DestroyObject) {
    // The hero's own components heard the exits too (for a destroyed object: see below).
    EXPECT_EQ(hp.transitions(), (std::vector<std::string>{"TriggerEnter:Zone", "CollisionEnter:Block",
                                                          "TriggerExit:Zone", "CollisionExit:Block"}));
  }
  EXPECT_EQ(rig.world.touchingPairCount(), 0u);
  // Also keeps the destroy cases away from the second switch, where rb or collider could point to
  // freed objects.
  if (!c.canReturn) return;

  switch (c.how) {
    case Leave::SimulatedOff:
      rb->setSimulated(true);
      break;
    case Leave::DeactivateObject:
      hero.setActive(true);
      break;
    case Leave::DeactivateParent:
      parent.setActive(true);
      break;
    case Leave::DisableCollider:
      collider->setEnabled(true);
      break;
    case Leave::DisableRigidbody:
      rb->setEnabled(true);
      break;
    default:
      break;
  }
  EXPECT_EQ(zp.transitions().size(), 2u) << "nothing begins before the next step";
  // Switching back on only makes the contact possible again; the step is what finds it and sends
  // the enters.
  rig.steps(1);
  EXPECT_EQ(zp.transitions(), (std::vector<std::string>{"TriggerEnter:Hero", "TriggerExit:Hero", "TriggerEnter:Hero"}));
  EXPECT_EQ(bp.transitions().back(), "CollisionEnter:Hero");
  // The block's enter is the hero's last event again, so the zone's came first, as in the first
  // round.
  EXPECT_EQ(hp.transitions().back(), "CollisionEnter:Block");
}

// One test per way out. A new Leave value needs a line here and a branch in the first switch, and
// one in the second if it can return.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, LeavingTheWorld,
                         ::testing::Values(LeaveCase{"SimulatedOff", Leave::SimulatedOff, true, true},
                                           LeaveCase{"DeactivateObject", Leave::DeactivateObject, true, true},
                                           LeaveCase{"DeactivateParent", Leave::DeactivateParent, true, true},
                                           LeaveCase{"DisableCollider", Leave::DisableCollider, true, true},
                                           LeaveCase{"DisableRigidbody", Leave::DisableRigidbody, true, true},
                                           LeaveCase{"DestroyObject", Leave::DestroyObject, false, false},
                                           LeaveCase{"DestroyCollider", Leave::DestroyCollider, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ContactEnd, ADestroyedObjectsOwnComponentsHearTheExitOnce) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {2, 2}, true);
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.steps(2);
  // Lives outside the probe, because the hero's own event list is freed along with the hero.
  std::vector<ContactEvent> heard;
  PhysicsRig::probe(hero).onContact = [&](const ContactEvent& e, Collider2D&) { heard.push_back(e); };
  rig.engine.destroy(hero);  // outside the fixed steps: the exit comes with the destroy at the frame's end
  rig.frames(1);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard.at(0).kind, "TriggerExit");
  EXPECT_EQ(rig.engine.find("Hero"), nullptr);
  rig.steps(3);
  // Counts the zone's whole life: the extra steps must not deliver the exit a second time.
  EXPECT_EQ(PhysicsRig::probe(zone).count("TriggerExit"), 1);
}

TEST(ContactEnd, DestroyInsideACallbackIsSafeAndEndsTheContactOnce) {
  PhysicsRig rig;
  GameObject& coin = rig.box("Coin", {0, 0}, {1, 1}, true);
  rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.box("Sidekick", {0.1f, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  // The coin is picked up by whoever touches it first: it destroys itself and the toucher.
  std::vector<std::string> coinHeard;
  PhysicsRig::probe(coin).onContact = [&](const ContactEvent& e, Collider2D& other) {
    coinHeard.push_back(e.kind + ":" + e.other);
    // The exits caused by the destroys come through this callback too; they are logged but must
    // not ask for another destroy.
    if (e.kind != "TriggerEnter") return;
    rig.engine.destroy(coin);
    rig.engine.destroy(other.gameObject());
  };
  rig.steps(1);
  // The second enter of the step is skipped (the coin is going); at the end of the frame the
  // destroys end the pick-up contact, to both sides.
  ASSERT_EQ(coinHeard.size(), 2u);
  // The test does not assume which of the two is reported first; it reads the name after the
  // colon, so "TriggerEnter:Hero" gives "Hero".
  const std::string taken = coinHeard[0].substr(coinHeard[0].find(':') + 1);
  EXPECT_EQ(coinHeard, (std::vector<std::string>{"TriggerEnter:" + taken, "TriggerExit:" + taken}));
  rig.steps(5);
  EXPECT_EQ(rig.engine.find("Coin"), nullptr);
  EXPECT_EQ(rig.engine.find(taken), nullptr);
  GameObject* left = rig.engine.find(taken == "Hero" ? "Sidekick" : "Hero");
  ASSERT_NE(left, nullptr) << "only the first toucher is taken";
  // The two touchers also overlap each other (0.1 apart, 0.5 wide), so zero events means the
  // survivor heard no collision with the taken one either.
  EXPECT_EQ(PhysicsRig::probe(*left).events.size(), 0u) << "its enter was skipped, so no exit either";
  EXPECT_EQ(rig.world.touchingPairCount(), 0u);
  EXPECT_EQ(rig.world.bodyCount(), 1) << "the other toucher; the coin's trigger body went with the coin";
}

TEST(ContactEnd, DeactivatingInsideACallbackDeliversTheExitsAtOnceAndStopsTheRestOfTheEnter) {
  PhysicsRig rig;
  GameObject& trap = rig.box("Trap", {0, 0}, {1, 1}, true);
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  // A second probe on the same object shows that the cut-off holds for all its listeners;
  // probe(hero) still returns the one added by box.
  auto& second = hero.addComponent<ContactProbe>();
  second.label = "second";
  PhysicsRig::probe(trap).onContact = [&](const ContactEvent& e, Collider2D& other) {
    // The exits run nested inside this call, before the enter has reached the hero's components.
    // They therefore hear an exit with no enter before it.
    if (e.kind == "TriggerEnter") other.gameObject().setActive(false);
  };
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(trap).transitions(), (std::vector<std::string>{"TriggerEnter:Hero", "TriggerExit:Hero"}));
  // The trap (lower serial) heard first; the hero's side of the enter was cut short.
  EXPECT_EQ(PhysicsRig::probe(hero).transitions(), (std::vector<std::string>{"TriggerExit:Trap"}));
  EXPECT_EQ(second.transitions(), (std::vector<std::string>{"TriggerExit:Trap"}));
  hero.setActive(true);
  // Cleared before the next step, or the trap would switch the hero off again at the new enter.
  PhysicsRig::probe(trap).onContact = nullptr;
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(hero).transitions().back(), "TriggerEnter:Trap");
}

TEST(ContactEnd, MovingABodyInsideACallbackTakesEffectOnTheNextStep) {
  PhysicsRig rig;
  GameObject& portal = rig.box("Portal", {0, 0}, {1, 1}, true);
  GameObject& exitZone = rig.box("ExitZone", {5, 0}, {1, 1}, true);
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  PhysicsRig::probe(portal).onContact = [&](const ContactEvent& e, Collider2D& other) {
    if (e.kind == "TriggerEnter") other.transform().setPosition({5, 0});
  };
  rig.steps(1);
  // The new position survives the rest of the step: the body's old place is not written back over
  // it.
  EXPECT_EQ(hero.transform().position().x, 5.0f);
  // This step sees the body at 5: it ends the portal contact first and then begins the one with
  // the exit zone.
  rig.steps(1);
  EXPECT_EQ(PhysicsRig::probe(hero).transitions(),
            (std::vector<std::string>{"TriggerEnter:Portal", "TriggerExit:Portal", "TriggerEnter:ExitZone"}));
  EXPECT_EQ(PhysicsRig::probe(exitZone).count("TriggerEnter"), 1);
  // The hero was gone by the step that would have brought the first stay.
  EXPECT_EQ(PhysicsRig::probe(portal).count("TriggerStay"), 0);
}

TEST(ContactEnd, CallbacksReachDisabledComponentsButNotDestroyedOnes) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {1, 1}, true);
  GameObject& hero = rig.box("Hero", {0, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  auto& sleeper = hero.addComponent<ContactProbe>();
  sleeper.setEnabled(false);
  auto& doomed = zone.addComponent<ContactProbe>();
  int doomedHeard = 0;
  doomed.onContact = [&](const ContactEvent&, Collider2D&) { ++doomedHeard; };
  rig.steps(1);
  // The enter reached it once, which shows it was listening before the destroy.
  EXPECT_EQ(doomedHeard, 1);
  rig.engine.destroy(doomed);  // goes at the end of the next frame; its steps skip it already
  rig.steps(3);
  // Had it still been called, the three steps would have added three stays.
  EXPECT_EQ(doomedHeard, 1);
  EXPECT_EQ(sleeper.transitions(), (std::vector<std::string>{"TriggerEnter:Zone"}));
  // Four steps ran in all, but the first brought the enter and no stay, which leaves three.
  EXPECT_EQ(sleeper.count("TriggerStay"), 3);
}

}  // namespace
}  // namespace pim::test
