#pragma once
// LevelCompleteInputScript: the results screen "LevelComplete". The news reader announces the
// heist (2.5 s), the stolen trophy is shown (1.8 s), then the score TV counts time and money and
// the star TV gives this run's stars. A press on "nextButton" before the scores skips ahead to
// the totals and the stars; a press on the scores leaves for the season's hero's room, or for
// "SeasonEnd" after level 13 (granting the first season's achievement in France).

#include <cstdint>
#include <set>
#include <string>

#include "game/state/pointer_pick.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace pim::game {

class LevelCompleteInputScript : public pim::Component {
  PIM_COMPONENT(LevelCompleteInputScript)

public:
  pim::Vec3 inputPos{};
  pim::Vec2 mousePos{};
  int mask = -1;  // every layer
  pim::ComponentRef<pim::render::Camera> guiCamera;
  float dictorTimer = 2.5f;
  float trophyTimer = 1.8f;
  std::string currentScreen = "dictor";
  std::string france_complete, russia_complete, japan_complete;

  template <class R>
  static void reflect(R& r) {
    r.property(
        "hit", "string", [](const LevelCompleteInputScript& s) { return pim::Json(s.hitName()); },
        [](LevelCompleteInputScript&, const pim::Json&) -> std::string { return "\"hit\" is read only"; });
    r.field("inputPos", &LevelCompleteInputScript::inputPos);
    r.field("mousePos", &LevelCompleteInputScript::mousePos);
    r.field("mask", &LevelCompleteInputScript::mask);
    r.field("guiCamera", &LevelCompleteInputScript::guiCamera);
    r.field("dictorTimer", &LevelCompleteInputScript::dictorTimer);
    r.field("trophyTimer", &LevelCompleteInputScript::trophyTimer);
    r.field("currentScreen", &LevelCompleteInputScript::currentScreen);
    r.field("france_complete", &LevelCompleteInputScript::france_complete);
    r.field("russia_complete", &LevelCompleteInputScript::russia_complete);
    r.field("japan_complete", &LevelCompleteInputScript::japan_complete);
    r.operation("nextButtonAction", &LevelCompleteInputScript::nextButtonAction);
    r.operation("nextScreen", &LevelCompleteInputScript::nextScreen);
    r.operation("GetInputPosition", &LevelCompleteInputScript::GetInputPosition);
    r.operation("HasInput", &LevelCompleteInputScript::HasInput);
    r.operation("InputReleased", &LevelCompleteInputScript::InputReleased);
  }

  void Start() override;
  void Update() override;

  /// The "nextButton" press: leaves on the scores screen, otherwise skips ahead to the totals.
  void nextButtonAction();
  /// Leaves the results screen for the next scene of the season.
  void nextScreen();
  /// The pointer's screen position.
  pim::Vec2 GetInputPosition() const;
  /// The primary button went down this frame.
  bool HasInput() const;
  /// The primary button went up this frame.
  bool InputReleased() const;

  /// The scene that follows the results of a run in `season` at `levelNumber` ("" when the
  /// season is none of the three).
  static std::string NextSceneFor(const std::string& season, int levelNumber);

private:
  std::string hitName() const;
  void showScores(bool totals);
  void destroyNamed(const char* name);
  pim::GameObject* named(const char* name);

  pim::ObjectRef hit_;
  std::set<std::string> reported_;  // missing objects already logged
  bool leaving_ = false;
};

}  // namespace pim::game
