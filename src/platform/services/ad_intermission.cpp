/*
 * Passes pointer presses and frame time to a shared AdScreen and mirrors its state into the public
 * fields. bind comes first: until a screen is bound, Update and the press methods do nothing. Each
 * of them ends in refresh, so the fields are current when it returns.
 */
#include "platform/services/ad_intermission.h"

#include <cmath>

#include "platform/core/engine.h"

namespace pim::services {

PIM_REGISTER_COMPONENT(AdIntermission)

void AdIntermission::bind(std::shared_ptr<AdScreen> screen, PointerSource pointer, ScreenSizeSource size) {
  screen_ = std::move(screen);
  pointer_ = std::move(pointer);
  size_ = std::move(size);
  refresh();
}

Vec2 AdIntermission::screenSize() const { return size_ ? size_() : Vec2{1280, 720}; }

Rect AdIntermission::closeControl() const { return AdScreen::closeControlRect(screenSize()); }

Rect AdIntermission::bannerStrip() const {
  const AdPosition edge = screen_ ? screen_->banner().position : AdPosition::Bottom;
  return AdScreen::bannerRect(screenSize(), edge);
}

void AdIntermission::Update() {
  if (!screen_) return;
  // The press goes first, so it is handled before this frame's time comes off the countdown.
  if (pointer_)
    if (std::optional<Vec2> press = pointer_()) screen_->pressPointer(*press, screenSize());
  screen_->tick(engine().time().unscaledDeltaTime());
  refresh();
}

bool AdIntermission::pressPointer(Vec2 pixel) {
  if (!screen_) return false;
  const bool hit = screen_->pressPointer(pixel, screenSize());
  refresh();
  return hit;
}

bool AdIntermission::pressClose() {
  if (!screen_) return false;
  const bool closed = screen_->pressClose();
  refresh();
  return closed;
}

void AdIntermission::refresh() {
  if (!screen_) return;
  const auto shown = screen_->intermission();
  showing = shown.has_value();
  format = shown ? std::string(adFormatName(shown->format)) : std::string();
  secondsLeft = shown ? static_cast<float>(shown->secondsLeft) : 0.0f;
  lengthSeconds = shown ? static_cast<float>(shown->lengthSeconds) : 0.0f;
  // The small offset keeps rounding error from showing an extra second: 2.0000000001 gives 2,
  // while 2.3 gives 3.
  countdown = shown ? static_cast<int>(std::ceil(shown->secondsLeft - 1e-9)) : 0;
  countdownDone = shown && shown->countdownDone;
  bannerVisible = screen_->banner().visible;
}

}  // namespace pim::services
