#pragma once
// ThrophyMap: on a season's level map, the dark silhouettes of the trophies still to steal. For
// each locked level i (its `levels` entry is 0) the parent of renderer i is switched on and the
// renderer shows trophy icon i in black at 70 % opacity.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class ThrophyMap : public pim::Component {
  PIM_COMPONENT(ThrophyMap)

public:
  std::vector<std::string> throphyIcons;
  std::vector<pim::ComponentRef<pim::render::SpriteRenderer>> renderers;

  template <class R>
  static void reflect(R& r) {
    r.field("throphyIcons", &ThrophyMap::throphyIcons);
    r.field("renderers", &ThrophyMap::renderers);
  }

  void Start() override;
};

}  // namespace pim::game
