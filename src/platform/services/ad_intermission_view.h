#pragma once
// Draws what the local ad service has on screen, from the fields of the AdIntermission
// component on the same object: the banner strip at its edge and, over everything, the
// full-screen intermission of an interstitial or a rewarded video.
//
// The intermission is a dark panel over the game with the "AD" mark at the top left, a card in
// the centre (the house-and-moon logo, what kind of break this is, a big countdown and a bar
// filling up as it runs) and the close control: an "×" in a circle filling exactly the
// rectangle presses are tested against (AdIntermission::closeControl). While a rewarded video
// counts down the control is dimmed and labelled "Skip · no reward"; once the countdown is done
// it is a bright, plain close.
//
// Drawn in layer "UI" at kSortingOrder, after every overlay canvas of the game. Made by
// LocalServices::attach next to the AdIntermission component; without one on its object it
// draws nothing.

#include "platform/core/component.h"
#include "platform/render/drawable.h"

namespace pim::services {

class AdIntermissionView : public Component, public render::Drawable {
  PIM_COMPONENT(AdIntermissionView)

public:
  /// Order in layer "UI": above every overlay canvas (Canvas::kOverlayOrderBase plus the
  /// canvas's own order, far below this).
  static constexpr int kSortingOrder = 2'000'000'000;

  AdIntermissionView();

  template <class R>
  static void reflect(R&) {}

  void draw(render::RenderContext& context) override;
};

}  // namespace pim::services
