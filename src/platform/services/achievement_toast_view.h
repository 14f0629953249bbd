#pragma once
// Draws the "Achievement unlocked" toast of the AchievementToast component on the same object:
// a small rounded card at the top centre of the screen with a gold medal, a heading and the
// achievement, sliding down from the top edge when it appears and back up before it goes.
// The toast text "Achievement unlocked: <identifier>" is shown as the heading and, below it,
// the identifier in words ("pim4.complete_all_levels_of_season1" → "Complete all levels of
// season 1"); a text without ": " is shown as it is.
//
// Drawn in layer "UI" above the ad intermission. Made by LocalServices::attach next to the
// AchievementToast component; without one on its object it draws nothing.

#include <string>

#include "platform/core/component.h"
#include "platform/render/drawable.h"
#include "platform/services/ad_intermission_view.h"

namespace pim::services {

class AchievementToastView : public Component, public render::Drawable {
  PIM_COMPONENT(AchievementToastView)

public:
  static constexpr int kSortingOrder = AdIntermissionView::kSortingOrder + 1;
  /// Time of the slide in and of the slide out, in seconds of real time.
  static constexpr float kSlideSeconds = 0.3f;

  AchievementToastView();

  template <class R>
  static void reflect(R&) {}

  /// Counts how long the current toast has been up (real frame time).
  void LateUpdate() override;
  void draw(render::RenderContext& context) override;

  /// How far the card is in view: 0 above the screen, 1 fully in (eased).
  float slide() const;

private:
  std::string shownText_;
  float shownFor_ = 0;
};

}  // namespace pim::services
