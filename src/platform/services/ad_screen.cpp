/*
 * Keeps at most one intermission and one banner behind a mutex, and turns ticks and presses into
 * listener calls. Methods that notify follow one pattern: change the state and build a notice from
 * copies of the callback and ad id under the lock, then run the notice after unlocking. A listener
 * may therefore call back into the screen without deadlocking on the non-recursive mutex.
 */
#include "platform/services/ad_screen.h"

#include <algorithm>
#include <vector>

namespace pim::services {

void AdScreen::setListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void AdScreen::present(Intermission intermission) {
  std::lock_guard lock(mutex_);
  // The countdown state is always reset here, so the caller only has to supply lengthSeconds.
  intermission.secondsLeft = intermission.lengthSeconds;
  intermission.countdownDone = false;
  intermission_ = std::move(intermission);
}

void AdScreen::dismiss(std::uint64_t adId) {
  std::lock_guard lock(mutex_);
  // The id check keeps a late dismiss for an earlier ad from taking down the one that replaced it.
  if (intermission_ && intermission_->adId == adId) intermission_.reset();
}

void AdScreen::setBanner(Banner banner) {
  std::lock_guard lock(mutex_);
  banner_ = std::move(banner);
}

void AdScreen::clearBanner(std::uint64_t adId) {
  std::lock_guard lock(mutex_);
  if (banner_.adId == adId) banner_.visible = false;
}

// Needs an intermission to be present. The id is copied before reset() destroys it, and any
// reference to the intermission dangles afterwards. The returned function tests the callback
// because calling an empty std::function throws.
std::function<void()> AdScreen::closeLocked() {
  const std::uint64_t id = intermission_->adId;
  intermission_.reset();
  auto notify = listener_.closed;
  return [notify, id] {
    if (notify) notify(id);
  };
}

void AdScreen::tick(double seconds) {
  std::vector<std::function<void()>> notices;
  {
    std::lock_guard lock(mutex_);
    if (!intermission_) return;
    Intermission& shown = *intermission_;
    if (shown.outcome == AdOutcome::CloseEarly) {
      notices.push_back(closeLocked());
    } else {
      if (!shown.countdownDone) {
        // Negative time counts as 0, so the countdown never runs backwards. With 0.6 s left,
        // tick(0.7) clamps to 0 and finishes the countdown in this call.
        shown.secondsLeft = std::max(0.0, shown.secondsLeft - std::max(0.0, seconds));
        if (shown.secondsLeft <= 0) {
          shown.countdownDone = true;
          auto notify = listener_.countdownDone;
          const std::uint64_t id = shown.adId;
          notices.push_back([notify, id] {
            if (notify) notify(id);
          });
        }
      }
      // With the Watch outcome, the tick that ends the countdown also closes the ad; countdownDone
      // was queued first, so the listener hears it before closed.
      if (shown.countdownDone && shown.outcome == AdOutcome::Watch) notices.push_back(closeLocked());
    }
  }
  for (auto& n : notices) n();
}

bool AdScreen::pressPointer(Vec2 pixel, Vec2 screenSize) {
  std::function<void()> notice;
  bool hitClose = false;
  {
    std::lock_guard lock(mutex_);
    // An intermission takes every press, so a banner beneath it gets none. The close control works
    // before the countdown has ended too.
    if (intermission_) {
      if (closeControlRect(screenSize).contains(pixel)) {
        hitClose = true;
        notice = closeLocked();
      } else {
        auto notify = listener_.clicked;
        const std::uint64_t id = intermission_->adId;
        notice = [notify, id] {
          if (notify) notify(id);
        };
      }
    } else if (banner_.visible && bannerRect(screenSize, banner_.position).contains(pixel)) {
      auto notify = listener_.clicked;
      const std::uint64_t id = banner_.adId;
      notice = [notify, id] {
        if (notify) notify(id);
      };
    }
  }
  if (notice) notice();
  // False covers both a click on an ad and a press that hit nothing.
  return hitClose;
}

bool AdScreen::pressClose() {
  std::function<void()> notice;
  {
    std::lock_guard lock(mutex_);
    if (!intermission_) return false;
    notice = closeLocked();
  }
  notice();
  return true;
}

std::optional<AdScreen::Intermission> AdScreen::intermission() const {
  std::lock_guard lock(mutex_);
  return intermission_;
}

AdScreen::Banner AdScreen::banner() const {
  std::lock_guard lock(mutex_);
  return banner_;
}

// On 1080 × 1920 the side is 108 and the margin 21.6, giving x = 950.4 and y = 21.6. On 320 × 480
// the minimum side of 48 applies instead of 32.
Rect AdScreen::closeControlRect(Vec2 screenSize) {
  const float shorter = std::min(screenSize.x, screenSize.y);
  const float side = std::max(48.0f, 0.1f * shorter);
  const float margin = 0.02f * shorter;
  return Rect{screenSize.x - margin - side, margin, side, side};
}

// At a screen height of 1920 the strip is 153.6 high and a bottom banner starts at y = 1766.4; at
// 480 the minimum of 50 applies and y is 430.
Rect AdScreen::bannerRect(Vec2 screenSize, AdPosition position) {
  const float height = std::max(50.0f, 0.08f * screenSize.y);
  const float y = position == AdPosition::Top ? 0.0f : screenSize.y - height;
  return Rect{0, y, screenSize.x, height};
}

}  // namespace pim::services
