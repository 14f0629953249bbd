// Scene files, prefabs with overrides, field reflection and the errors of bad data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "test_components.h"

namespace pim::test {
namespace {

// Points the engine at the fixture assets, so scene names such as "AllFields" and prefab names in
// these tests are looked up there and not in the game's own assets.
EngineConfig fixtures() {
  EngineConfig c;
  c.assetsRoot = std::string(PIM_SOURCE_DIR) + "/tests/core/fixtures";
  return c;
}

TEST(SceneLoader, ReadsEveryFieldTypeAndResolvesReferences) {
  Engine e(fixtures());
  auto err = e.loadSceneNow("AllFields");
  // The load returns an optional-like error: it tests false when the scene loaded, and can be
  // dereferenced only when it tests true.
  ASSERT_FALSE(err) << err->describe();
  GameObject* hero = e.find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 8);
  EXPECT_EQ(hero->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(hero->transform().localScale(), (Vec3{2, 3, 1}));
  EXPECT_FLOAT_EQ(hero->transform().localRotation(), 45);
  auto* all = hero->getComponent<Everything>();
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->flag);
  EXPECT_EQ(all->count, 7);
  EXPECT_FLOAT_EQ(all->speed, 0.25f);
  EXPECT_EQ(all->state, "walk");
  EXPECT_EQ(all->size, (Vec2{2, 3}));
  EXPECT_EQ(all->offset, (Vec3{1, 2, 3}));
  // A channel of 128 out of 255 is about 0.502, not 0.5, hence the exact fraction with a small
  // tolerance.
  EXPECT_NEAR(all->tint.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(all->tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(all->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(all->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(all->mood, Mood::Angry);
  // References reach inactive objects and paths.
  EXPECT_EQ(all->target.get(), e.findIncludingInactive("Door"));
  ASSERT_EQ(all->targets.size(), 2u);
  EXPECT_EQ(all->targets[1].get(), e.find("Room/Lamp"));
  EXPECT_EQ(all->tracer.get(), hero->getComponent<Tracer>());
}

TEST(SceneLoader, PrefabInstancesTakeOverridesAndResolveInsideThemselves) {
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("AllFields"));
  GameObject* g1 = e.find("Guard1");
  GameObject* g2 = e.find("Guard2");
  ASSERT_TRUE(g1 && g2);
  EXPECT_EQ(g1->tag(), "Enemies");
  EXPECT_EQ(g1->layer(), 9);
  auto* f1 = g1->getComponent<Everything>();
  EXPECT_EQ(f1->count, 5);          // instance override
  EXPECT_FLOAT_EQ(f1->speed, 2.0f);  // prefab value kept
  // "Sensor" resolves to each instance's own child.
  EXPECT_EQ(f1->target.get(), g1->transform().find("Body/Sensor") ? &g1->transform().find("Body/Sensor")->gameObject() : nullptr);
  // Both guards have a child at the same path, so only comparing addresses shows that neither
  // instance took the other's Sensor.
  EXPECT_EQ(g2->getComponent<Everything>()->target.get(), &g2->transform().find("Body/Sensor")->gameObject());
  // Guard1's Sensor is inactive and Guard2's is not, so the two target checks above also cover a
  // reference to an inactive child.
  EXPECT_FALSE(g1->transform().find("Body/Sensor")->gameObject().activeSelf());
  EXPECT_TRUE(g2->transform().find("Body/Sensor")->gameObject().activeSelf());
  // Nested prefab with its own override.
  GameObject& bulb1 = g1->transform().find("Torch/Bulb")->gameObject();
  GameObject& bulb2 = g2->transform().find("Torch/Bulb")->gameObject();
  EXPECT_EQ(bulb1.getComponent<Everything>()->state, "off");
  EXPECT_EQ(bulb2.getComponent<Everything>()->state, "on");
  // The target here is Torch, the bulb's parent, so a name inside a nested prefab can resolve
  // upwards as well as to a child.
  EXPECT_EQ(bulb1.getComponent<Everything>()->target.get(), &g1->transform().find("Torch")->gameObject());
  EXPECT_NEAR(bulb1.transform().position().x, 3.2f, 1e-5);
}

TEST(Reflection, FieldsReadAndWrittenByName) {
  Engine e(fixtures());
  auto& go = e.createObject("X");
  auto& c = go.addComponent<Everything>();
  e.createObject("Other");
  FieldContext ctx;
  // Reference fields are set by name, so setField needs this lookup to turn "Other" into an
  // object. It covers inactive objects too, and a name it can't find makes the call fail.
  ctx.resolveNow = [&](std::string_view n) { return e.findIncludingInactive(n); };
  const TypeInfo& type = c.typeInfo();
  // An empty string means the field was set. A whole number is accepted for a float field, while
  // 1.5 for the int field below is refused and not rounded.
  EXPECT_EQ(setField(type, &c, "speed", 3, ctx), "");
  EXPECT_FLOAT_EQ(c.speed, 3);
  EXPECT_EQ(setField(type, &c, "mood", "Alert", ctx), "");
  EXPECT_EQ(setField(type, &c, "target", "Other", ctx), "");
  EXPECT_EQ(c.target.get(), e.find("Other"));
  Json out;
  // Enums and references are read back as names, the same form setField accepts, so a value can
  // make the round trip.
  ASSERT_TRUE(getField(type, &c, "mood", out));
  EXPECT_EQ(out, "Alert");
  ASSERT_TRUE(getField(type, &c, "target", out));
  EXPECT_EQ(out, "Other");
  // Failures are matched by a fragment of the message, here the name that could not be resolved.
  EXPECT_NE(setField(type, &c, "target", "Nobody", ctx).find("Nobody"), std::string::npos);
  EXPECT_NE(setField(type, &c, "count", "seven", ctx).find("expected int"), std::string::npos);
  EXPECT_NE(setField(type, &c, "count", 1.5, ctx).find("expected int"), std::string::npos);
  EXPECT_NE(setField(type, &c, "nope", 1, ctx).find("unknown field"), std::string::npos);
  EXPECT_NE(setField(type, &c, "mood", "Sleepy", ctx).find("Sleepy"), std::string::npos);
}

// One broken scene and the error it must give. The label becomes both the temporary file's name
// and the test's name, so it must be unique and made of letters, digits or underscores.
struct BadCase {
  const char* label;
  const char* document;  // scene JSON, or "" to use `file`
  const char* expectObject;
  const char* expectField;
  const char* expectMessage;
};

class BadScenes : public ::testing::TestWithParam<BadCase> {};

// Loads a good scene, adds an object to it, then tries the broken file. A refused load must both
// describe the fault and leave the running scene as it was.
TEST_P(BadScenes, AreRefusedWithFileObjectAndField) {
  const BadCase& c = GetParam();
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("Empty"));
  e.createObject("Survivor");
  std::string path = testing::TempDir() + "/bad_" + c.label + ".json";
  {
    // The inner block closes the stream, which flushes it; without that the loader could read an
    // empty or cut-off file.
    std::ofstream out(path);
    out << c.document;
  }
  auto err = e.loadSceneFileNow(path);
  ASSERT_TRUE(err) << c.label;
  // A fault met while reading a prefab may be reported against the prefab's file, so either path
  // is accepted.
  EXPECT_EQ(err->file.find("bad_") != std::string::npos || err->file.find("prefabs") != std::string::npos, true) << err->describe();
  EXPECT_EQ(err->objectPath, c.expectObject) << err->describe();
  EXPECT_EQ(err->field, c.expectField) << err->describe();
  EXPECT_NE(err->describe().find(c.expectMessage), std::string::npos) << err->describe();
  // Nothing changed: the old scene and its objects are still there.
  EXPECT_EQ(e.activeSceneName(), "Empty");
  EXPECT_NE(e.find("Survivor"), nullptr);
  // Survivor is the only object, so nothing half-built remains from cases such as "unknownfield",
  // where object A is valid up to its bad component.
  EXPECT_EQ(e.allObjects().size(), 1u);
}

// Object paths join parent and child names, as in A/B, and "?" stands for an object without a
// name. List elements count from 0, so the "x" in [1,"x"] is element 1. In "recursive" the prefab
// contains itself: the path shows the sixteen permitted levels and then "?" for the one that is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadCase{"malformed", "{ \"objects\": [ { \"name\": ", "", "", "malformed JSON"},
        BadCase{"notobject", "[1, 2]", "", "", "objects"},
        BadCase{"unknowncomponent", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
                "A/B", "Nope", "unknown component type"},
        BadCase{"unknownfield", R"({"objects":[{"name":"A","components":[{"type":"Everything","sped":1}]}]})", "A",
                "Everything.sped", "unknown field"},
        BadCase{"mistyped", R"({"objects":[{"name":"A","components":[{"type":"Everything","count":"three"}]}]})", "A",
                "Everything.count", "expected int"},
        BadCase{"badlist", R"({"objects":[{"name":"A","components":[{"type":"Everything","numbers":[1,"x"]}]}]})", "A",
                "Everything.numbers", "element 1"},
        BadCase{"dangling", R"({"objects":[{"name":"A","components":[{"type":"Everything","target":"Ghost"}]}]})", "A",
                "Everything.target", "dangling reference \"Ghost\""},
        BadCase{"nocomponent", R"({"objects":[{"name":"A","components":[{"type":"Everything","tracer":"A"}]}]})", "A",
                "Everything.tracer", "has no Tracer"},
        BadCase{"missingprefab", R"({"objects":[{"prefab":"Nowhere","name":"P"}]})", "P", "prefab", "file not found"},
        BadCase{"badoverride", R"({"objects":[{"prefab":"Lamp","overrides":{"Wick":{"active":false}}}]})", "Lamp", "overrides",
                "no child \"Wick\""},
        BadCase{"recursive", R"({"objects":[{"prefab":"Loop"}]})", "Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/Loop/?", "prefab", "nest deeper than 16"},
        BadCase{"noname", R"({"objects":[{"tag":"x"}]})", "?", "name", "non-empty name"},
        BadCase{"unknownkey", R"({"objects":[{"name":"A","positon":[1,2]}]})", "A", "positon", "unknown object key"},
        BadCase{"badlayer", R"({"objects":[{"name":"A","layer":40}]})", "A", "layer", "0..31"},
        BadCase{"badposition", R"({"objects":[{"name":"A","position":[1]}]})", "A", "position", "expected"}),
    [](const auto& p) { return std::string(p.param.label); });

// loadScene hands back no error here. The failure must reach sceneLoadFailed once, by the end of
// the next frame, with the old scene still active.
TEST(SceneLoader, MissingSceneByNameIsReportedAndTheFrameGoesOn) {
  Engine e(fixtures());
  ASSERT_FALSE(e.loadSceneNow("Empty"));
  int failures = 0;
  e.sceneLoadFailed.subscribe([&](const LoadError& err) {
    ++failures;
    EXPECT_NE(err.file.find("NoSuchScene.json"), std::string::npos);
  });
  log::Capture capture;
  // Keeps the expected error out of the test output while the capture still receives it. The
  // switch is not tied to the engine or the capture, so it has to be turned back on by hand.
  log::setStderrEnabled(false);
  e.loadScene("NoSuchScene");
  e.frame(1 / 60.0f);
  log::setStderrEnabled(true);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(e.activeSceneName(), "Empty");
  EXPECT_TRUE(capture.contains("NoSuchScene", log::Level::Error));
}

TEST(SceneLoader, SceneIndexLoadsByNumber) {
  Engine e(fixtures());
  // Index 1 is loaded before index 0, so the second load is a visible change of scene and can't
  // pass merely because 0 was already active.
  e.loadScene(1);
  e.frame(1 / 60.0f);
  EXPECT_EQ(e.activeSceneName(), "Empty");
  EXPECT_EQ(e.activeSceneIndex(), 1);
  e.loadScene(0);
  e.frame(1 / 60.0f);
  EXPECT_EQ(e.activeSceneName(), "Lifecycle");
  e.reloadScene();
  e.frame(1 / 60.0f);
  EXPECT_EQ(e.activeSceneName(), "Lifecycle");
  // Had the reload kept the old objects, there would be more than the scene's three Tracers.
  EXPECT_EQ(e.findAll<Tracer>().size(), 3u);
}

}  // namespace
}  // namespace pim::test
