// Who hears a contact: a component that handles only some of the contact callbacks still hears
// every one it handles (the others stop being called once their defaults ran), and a collider
// leaving many contacts at once ends each of them once, in the book's order, even when an exit
// callback ends further ones on the way.

#include <gtest/gtest.h>

#include "physics_probe.h"

namespace pim::test {

/// Counts the one contact callback its subclass handles.
class OneCallback : public Component {
public:
  int heard = 0;
};

class HearsTriggerEnter : public OneCallback {
  PIM_COMPONENT(HearsTriggerEnter)
public:
  void OnTriggerEnter2D(Collider2D&) override { ++heard; }
};
class HearsTriggerStay : public OneCallback {
  PIM_COMPONENT(HearsTriggerStay)
public:
  void OnTriggerStay2D(Collider2D&) override { ++heard; }
};
class HearsTriggerExit : public OneCallback {
  PIM_COMPONENT(HearsTriggerExit)
public:
  void OnTriggerExit2D(Collider2D&) override { ++heard; }
};
class HearsCollisionEnter : public OneCallback {
  PIM_COMPONENT(HearsCollisionEnter)
public:
  void OnCollisionEnter2D(Collider2D&) override { ++heard; }
};
class HearsCollisionExit : public OneCallback {
  PIM_COMPONENT(HearsCollisionExit)
public:
  void OnCollisionExit2D(Collider2D&) override { ++heard; }
};

PIM_REGISTER_COMPONENT(HearsTriggerEnter)
PIM_REGISTER_COMPONENT(HearsTriggerStay)
PIM_REGISTER_COMPONENT(HearsTriggerExit)
PIM_REGISTER_COMPONENT(HearsCollisionEnter)
PIM_REGISTER_COMPONENT(HearsCollisionExit)

namespace {

struct OneCallbackCase {
  const char* name;
  const char* kind;  // as ContactProbe names it
  Component::ContactHook hook;
  bool solid;
  OneCallback& (*add)(GameObject&);
};

void PrintTo(const OneCallbackCase& c, std::ostream* os) { *os << c.name; }

template <class T>
OneCallback& add(GameObject& go) {
  return go.addComponent<T>();
}

class OneCallbackListener : public ::testing::TestWithParam<OneCallbackCase> {};

// The hero is put into a zone (or against a wall) and taken out again by its transform, twice;
// the one-callback component on the zone hears exactly what a full probe on it hears.
TEST_P(OneCallbackListener, HearsEveryCallOfItsCallbackAcrossRepeatedContacts) {
  const OneCallbackCase& c = GetParam();
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {1, 1}, !c.solid);
  OneCallback& listener = c.add(zone);
  GameObject& hero = rig.box("Hero", {3, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.steps(2);
  for (int round = 0; round < 2; ++round) {
    hero.transform().setPosition({c.solid ? 0.74f : 0.0f, 0});  // a wall is only just touched
    rig.steps(4);
    hero.transform().setPosition({3, 0});
    rig.steps(2);
  }
  const ContactProbe& probe = PhysicsRig::probe(zone);
  const int expected = probe.count(c.kind, "Hero");
  EXPECT_GE(expected, 2) << "the scene gives the callback something to hear";
  EXPECT_EQ(listener.heard, expected);
  EXPECT_FALSE(listener.ignoresContact(c.hook));
}

INSTANTIATE_TEST_SUITE_P(
    EachCallback, OneCallbackListener,
    ::testing::Values(
        OneCallbackCase{"TriggerEnter", "TriggerEnter", Component::kTriggerEnter, false, &add<HearsTriggerEnter>},
        OneCallbackCase{"TriggerStay", "TriggerStay", Component::kTriggerStay, false, &add<HearsTriggerStay>},
        OneCallbackCase{"TriggerExit", "TriggerExit", Component::kTriggerExit, false, &add<HearsTriggerExit>},
        OneCallbackCase{"CollisionEnter", "CollisionEnter", Component::kCollisionEnter, true,
                        &add<HearsCollisionEnter>},
        OneCallbackCase{"CollisionExit", "CollisionExit", Component::kCollisionExit, true, &add<HearsCollisionExit>}),
    [](const ::testing::TestParamInfo<OneCallbackCase>& param) { return std::string(param.param.name); });

// Zones that log their exits into one list.
struct ExitLog {
  std::vector<std::string> exits;
  void watch(GameObject& go) {
    PhysicsRig::probe(go).onContact = [this, &go](const ContactEvent& e, Collider2D&) {
      if (e.kind == "TriggerExit") exits.push_back(go.name());
    };
  }
};

std::vector<std::string> names(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

constexpr int kMany = 40;

TEST(ManyContactsEndAtOnce, AnActorLeavingManyZonesExitsEachOnceInTheOrderTheyWereMade) {
  PhysicsRig rig;
  ExitLog log;
  std::vector<GameObject*> zones;
  for (int i = 0; i < kMany; ++i) {
    zones.push_back(&rig.box("Zone" + std::to_string(i), {0.01f * static_cast<float>(i), 0}, {2, 2}, true));
    log.watch(*zones.back());
  }
  GameObject& hero = rig.box("Hero", {0.2f, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.steps(2);
  ASSERT_EQ(rig.world.touchingPairCount(), static_cast<size_t>(kMany));

  hero.setActive(false);
  EXPECT_EQ(log.exits, names("Zone", kMany)) << "every exit at once, inside the call";
  EXPECT_EQ(PhysicsRig::probe(hero).count("TriggerExit"), kMany);
  EXPECT_EQ(rig.world.touchingPairCount(), 0u);
  rig.steps(3);
  EXPECT_EQ(log.exits.size(), static_cast<size_t>(kMany)) << "and no exit twice";
}

TEST(ManyContactsEndAtOnce, AZoneLeavingEndsTheContactsOfEveryActorInsideIt) {
  PhysicsRig rig;
  GameObject& zone = rig.box("Zone", {0, 0}, {8, 2}, true);
  std::vector<GameObject*> guards;
  for (int i = 0; i < kMany; ++i)
    guards.push_back(&rig.box("Guard" + std::to_string(i), {-3.5f + 0.18f * static_cast<float>(i), 0}, {0.1f, 0.5f},
                              false, RigidbodyType2D::Dynamic));
  for (GameObject* g : guards) g->setLayer(8);
  rig.world.ignoreLayerCollision(8, 8);  // the guards stand side by side without pushing
  rig.steps(2);
  ASSERT_EQ(rig.world.touchingPairCount(), static_cast<size_t>(kMany));

  // The zone is freed at the end of the frame: its probe reports as it hears.
  std::vector<std::string> heard;
  PhysicsRig::probe(zone).onContact = [&heard](const ContactEvent& e, Collider2D&) {
    if (e.kind == "TriggerExit") heard.push_back(e.other);
  };
  rig.engine.destroy(zone);  // a destroy: the exits come at the next fixed step
  rig.steps(1);
  EXPECT_EQ(heard, names("Guard", kMany));
  for (GameObject* g : guards) EXPECT_EQ(PhysicsRig::probe(*g).count("TriggerExit", "Zone"), 1) << g->name();
  EXPECT_EQ(rig.world.touchingPairCount(), 0u);
}

// While the hero's exits are being delivered, one zone's exit switches a later zone off: that
// zone's exit comes at once, nested, and the outer round does not deliver it again.
TEST(ManyContactsEndAtOnce, AnExitThatEndsAnotherPairOfTheSameColliderDeliversItOnce) {
  PhysicsRig rig;
  ExitLog log;
  std::vector<GameObject*> zones;
  for (int i = 0; i < 8; ++i) {
    zones.push_back(&rig.box("Zone" + std::to_string(i), {0.01f * static_cast<float>(i), 0}, {2, 2}, true));
    log.watch(*zones.back());
  }
  PhysicsRig::probe(*zones[2]).onContact = [&](const ContactEvent& e, Collider2D&) {
    if (e.kind != "TriggerExit") return;
    log.exits.push_back("Zone2");
    zones[6]->setActive(false);
  };
  GameObject& hero = rig.box("Hero", {0.2f, 0}, {0.5f, 0.5f}, false, RigidbodyType2D::Dynamic);
  rig.steps(2);

  hero.setActive(false);
  EXPECT_EQ(log.exits,
            (std::vector<std::string>{"Zone0", "Zone1", "Zone2", "Zone6", "Zone3", "Zone4", "Zone5", "Zone7"}));
  EXPECT_EQ(PhysicsRig::probe(hero).count("TriggerExit"), 8);
}

}  // namespace
}  // namespace pim::test
