#pragma once
// GetStars: star icons in two places.
// - On the results screen ("TVStars"): `startShow` lights the stars of this run one after the
//   other, `starShowSpeed` apart, each with its animation "action" on "tvStar1" … "tvStar3" and
//   its own sound.
// - On a level map ("LevelMap", "LevelMapRussia", "LevelMapJapan"): at start the level's icons
//   "mapStar1<n>" … "mapStar3<n>" take the won-star picture for the stored best stars of level
//   n = `levelNumber`, when that level is open.

#include <string>

#include "platform/core/component.h"
#include "platform/render/skeleton_renderer.h"

namespace pim::game {

class GetStars : public pim::Component {
  PIM_COMPONENT(GetStars)

public:
  std::string starFull;
  std::string star1, star2, star3;
  float timer = 0;
  float starShowSpeed = 0.3f;
  std::string status = "wait";
  int levelNumber = 0;
  pim::ComponentRef<pim::render::SkeletonRenderer> star1Anim, star2Anim, star3Anim;

  template <class R>
  static void reflect(R& r) {
    r.field("starFull", &GetStars::starFull);
    r.field("star1", &GetStars::star1);
    r.field("star2", &GetStars::star2);
    r.field("star3", &GetStars::star3);
    r.field("timer", &GetStars::timer);
    r.field("starShowSpeed", &GetStars::starShowSpeed);
    r.field("status", &GetStars::status);
    r.field("levelNumber", &GetStars::levelNumber);
    r.field("star1Anim", &GetStars::star1Anim);
    r.field("star2Anim", &GetStars::star2Anim);
    r.field("star3Anim", &GetStars::star3Anim);
    r.operation("startShow", &GetStars::startShow);
  }

  void Start() override;
  void Update() override;

  /// Starts lighting the run's stars (nothing for a run of 0 stars).
  void startShow();

  /// True for the scenes whose GetStars show a level's stored stars.
  static bool isLevelMapScene(const std::string& scene);

private:
  void showMapStars();
  /// Lights star `n` (1 … 3) and says which status follows.
  void lightStar(int n);
};

}  // namespace pim::game
