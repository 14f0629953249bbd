/*
 * Draws a card from the state of the AchievementToast on the same object, without changing that
 * state. LateUpdate() measures how long the current text has been up, slide() combines this age
 * with the toast's secondsLeft into an amount from 0 to 1, and draw() turns the amount into the
 * card's height on the screen. The toast component therefore decides when the card goes; this one
 * keeps only the text last seen and its age.
 */
#include "platform/services/achievement_toast_view.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/services/achievements_toast.h"
#include "platform/services/overlay_style.h"
#include "platform/services/screen_painter.h"

namespace pim::services {

PIM_REGISTER_COMPONENT(AchievementToastView)

namespace {

using render::TextAlign;
using namespace overlay;

// Cubic ease that starts fast and settles: 0.5 gives 1 - 0.125 = 0.875. The clamp holds the result
// at 1 once the time is past the slide.
float easeOut(float t) {
  const float k = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return 1.0f - k * k * k;
}

/// "pim4.complete_all_levels_of_season1" → "Complete all levels of season 1": the part after
/// the last dot, underscores as spaces, a space before a number, a capital first letter.
std::string readableName(std::string_view identifier) {
  // An identifier that ends in a dot is kept whole, since nothing would be left after the cut.
  if (const size_t dot = identifier.rfind('.'); dot != std::string_view::npos && dot + 1 < identifier.size())
    identifier = identifier.substr(dot + 1);
  std::string out;
  for (size_t i = 0; i < identifier.size(); ++i) {
    const auto ch = static_cast<unsigned char>(identifier[i]);
    // Only a digit right after a letter gets a space: "season12" becomes "season 12", and
    // "level_3" has just the space from its underscore. The unsigned casts matter because the
    // character functions are undefined for negative values.
    if (std::isdigit(ch) && i > 0 && std::isalpha(static_cast<unsigned char>(identifier[i - 1]))) out += ' ';
    out += ch == '_' ? ' ' : static_cast<char>(ch);
  }
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

/// A gold medal with an eight-pointed star.
void drawMedal(ScreenPainter& paint, Vec2 centre, float radius) {
  paint.circle(centre, radius, kGold);
  paint.circle(centre, radius * 0.84f, hex(0xd99a2b));
  const float d = radius * 0.66f;  // half diagonal of each square of the star
  const float a = d * 0.7071f;     // half side
  // The star is two equal squares, one upright and one standing on its corner. Half side a puts
  // the upright one's corners at distance d from the centre, level with the other's. Radius 20
  // gives d = 13.2 and a of about 9.33.
  paint.parallelogram(centre - Vec2{a, a}, {2 * a, 0}, {0, 2 * a}, kCream);
  paint.parallelogram(centre - Vec2{d, 0}, {d, -d}, {d, d}, kCream);
}

}  // namespace

AchievementToastView::AchievementToastView() {
  sortingLayer = "UI";
  sortingOrder = kSortingOrder;
}

void AchievementToastView::LateUpdate() {
  const AchievementToast* toast = gameObject().getComponent<AchievementToast>();
  if (!toast || !toast->showing) {
    shownText_.clear();
    shownFor_ = 0;
    return;
  }
  // A toast is told apart by its text. A new one starts at age 0, where slide() is 0 and draw()
  // leaves the card out.
  if (toast->text != shownText_) {
    shownText_ = toast->text;
    shownFor_ = 0;
    return;
  }
  shownFor_ += engine().time().unscaledDeltaTime();
}

float AchievementToastView::slide() const {
  const AchievementToast* toast = gameObject().getComponent<AchievementToast>();
  if (!toast || !toast->showing) return 0;
  // The smaller value wins, so one formula serves both ends: 0.15 seconds after appearing, or with
  // 0.15 seconds left, the card is 0.875 in view.
  return std::min(easeOut(shownFor_ / kSlideSeconds), easeOut(toast->secondsLeft / kSlideSeconds));
}

void AchievementToastView::draw(render::RenderContext& context) {
  const AchievementToast* toast = gameObject().getComponent<AchievementToast>();
  if (!toast || !toast->showing || toast->text.empty()) return;
  const float shown = slide();
  if (shown <= 0) return;
  ScreenPainter paint(context);
  if (!paint.ready()) return;
  const Vec2 screen = paint.screen();
  const float u = overlayUnit(screen);

  // "Achievement unlocked: name" → heading and name.
  std::string_view heading = toast->text;
  std::string name;
  if (const size_t colon = heading.find(": "); colon != std::string_view::npos) {
    name = readableName(heading.substr(colon + 2));
    heading = heading.substr(0, colon);
  }
  const float headingSize = 19.0f * u;
  const float nameSize = 16.0f * u;
  const Vec2 headingText = paint.measure(heading, kOverlayBoldFont, headingSize);
  const Vec2 nameText = paint.measure(name, kOverlayFont, nameSize);

  const float pad = 16.0f * u;
  const float medal = 20.0f * u;
  const float h = name.empty() ? 60.0f * u : 68.0f * u;
  const float textW = std::max(headingText.x, nameText.x);
  // Left to right: padding, medal, padding, text and a wider right margin. With u = 1 and text 200
  // wide that is 16 + 40 + 16 + 200 + 24 = 296, capped to leave pad free on each side of the
  // screen.
  const float w = std::min(screen.x - 2 * pad, pad + 2 * medal + pad + textW + 1.5f * pad);
  const float restingTop = 18.0f * u;
  // Fully in, the top rests at 18u. At 0 with h = 68u it is 18u - 90u = -72u, so the bottom lies
  // at -4u and the 2u gold rim is out of sight too.
  const float top = restingTop - (1.0f - shown) * (h + restingTop + 4.0f * u);
  const Rect card{(screen.x - w) * 0.5f, top, w, h};

  const float edge = 2.0f * u;
  paint.roundedRect({card.x - edge, card.y - edge, card.w + 2 * edge, card.h + 2 * edge}, 16.0f * u + edge, kGold);
  paint.roundedRect(card, 16.0f * u, kCard);
  drawMedal(paint, {card.x + pad + medal, card.y + h * 0.5f}, medal);
  const float textX = card.x + pad + 2 * medal + pad;
  if (name.empty()) {
    paint.text(heading, kOverlayBoldFont, headingSize, {textX, card.y + h * 0.5f}, TextAlign::Left, kGold);
  } else {
    paint.text(heading, kOverlayBoldFont, headingSize, {textX, card.y + h * 0.34f}, TextAlign::Left, kGold);
    paint.text(name, kOverlayFont, nameSize, {textX, card.y + h * 0.68f}, TextAlign::Left, kCream);
  }
}

}  // namespace pim::services
