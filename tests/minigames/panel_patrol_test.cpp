// Electric panels in a level with two of them: opening one changes the patrol limit its level
// names for that panel only, and backMessage puts panel, picture and laser back as they were.

#include <gtest/gtest.h>

#include "game/minigames/panel_script.h"
#include "minigame_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game::testing {

// Stands in for an enemy: the two patrol limits panels change by name.
class PatrolProbe : public pim::Component {
  PIM_COMPONENT(PatrolProbe)
public:
  float leftEnd = 0;
  float rightEnd = 0;
  template <class R>
  static void reflect(R& r) {
    r.field("leftEnd", &PatrolProbe::leftEnd);
    r.field("rightEnd", &PatrolProbe::rightEnd);
  }
};
PIM_REGISTER_COMPONENT(PatrolProbe)

namespace {

TEST(PanelScript, EachPanelOfALevelChangesOnlyItsOwnPatrolAndBackMessageUndoesTheOpening) {
  MinigameScene::Options o;
  o.scene = "";
  MinigameScene s(o);
  ASSERT_FALSE(s.engine().loadSceneFileNow(PIM_SOURCE_DIR "/tests/minigames/fixtures/Japan6.json"));
  s.frames(1);
  auto* guard = s.find("guard")->getComponent<PatrolProbe>();
  auto* scientist = s.find("scientist")->getComponent<PatrolProbe>();
  GameObject* panelObject = s.find("electricPanel2");
  auto* panel = panelObject->getComponent<PanelScript>();
  const Vec3 panelAt = panelObject->transform().localPosition();

  panel->openPanel();
  EXPECT_FLOAT_EQ(guard->leftEnd, -0.55f);
  EXPECT_FLOAT_EQ(guard->rightEnd, 2);
  EXPECT_FLOAT_EQ(scientist->leftEnd, -3);
  EXPECT_FLOAT_EQ(scientist->rightEnd, 3);
  EXPECT_EQ(panelObject->tag(), "Untagged");
  EXPECT_FLOAT_EQ(panelObject->transform().localPosition().x, panelAt.x + 0.15f);
  EXPECT_EQ(panelObject->getComponent<render::SpriteRenderer>()->sprite, "minigames/electric_panel_open");

  // The wire box moves the laser away; a checkpoint replay puts everything back.
  GameObject* laser = s.find("laserB");
  laser->transform().setPosition({-1.5f, -10, 0});
  panel->backMessage();
  EXPECT_EQ(panelObject->tag(), "Electrics");
  EXPECT_FALSE(panel->isUsed);
  EXPECT_FLOAT_EQ(panelObject->transform().localPosition().x, panelAt.x);
  EXPECT_EQ(panelObject->getComponent<render::SpriteRenderer>()->sprite, "minigames/electric_panel");
  EXPECT_FLOAT_EQ(laser->transform().position().y, -2.4f);

  s.find("electricPanel1")->getComponent<PanelScript>()->openPanel();
  EXPECT_FLOAT_EQ(scientist->rightEnd, -3.95f);
  EXPECT_FLOAT_EQ(scientist->leftEnd, -3);
}

}  // namespace
}  // namespace pim::game::testing
