#pragma once
// StolenTrophyTV: on the results screen, the picture of the trophy stolen in the level just
// completed: the current season's picture list at the level number − 1.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pim::game {

class StolenTrophyTV : public pim::Component {
  PIM_COMPONENT(StolenTrophyTV)

public:
  std::vector<std::string> fr_trophiesSprites, ru_trophiesSprites, jp_trophiesSprites;

  template <class R>
  static void reflect(R& r) {
    r.field("fr_trophiesSprites", &StolenTrophyTV::fr_trophiesSprites);
    r.field("ru_trophiesSprites", &StolenTrophyTV::ru_trophiesSprites);
    r.field("jp_trophiesSprites", &StolenTrophyTV::jp_trophiesSprites);
  }

  void Start() override;
};

}  // namespace pim::game
