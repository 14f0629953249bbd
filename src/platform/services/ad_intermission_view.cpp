#include "platform/services/ad_intermission_view.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/ad_intermission.h"
#include "platform/services/overlay_style.h"
#include "platform/services/screen_painter.h"

namespace pim::services {

PIM_REGISTER_COMPONENT(AdIntermissionView)

namespace {

using render::TextAlign;
using namespace overlay;

/// The logo: a house with a lit window under a crescent moon, on a rounded tile.
void drawLogo(ScreenPainter& paint, const Rect& tile) {
  const float l = tile.w;
  const float radius = 0.13f * l;
  paint.roundedRect(tile, radius, kSky);
  // Stars.
  for (const Vec2 star : {Vec2{0.16f, 0.2f}, Vec2{0.34f, 0.12f}, Vec2{0.88f, 0.56f}, Vec2{0.14f, 0.45f}})
    paint.circle({tile.x + star.x * l, tile.y + star.y * l}, std::max(1.0f, 0.018f * l), kStar);
  // Crescent: the moon with a disc of sky over one side.
  const Vec2 moon{tile.x + 0.72f * l, tile.y + 0.28f * l};
  paint.circle(moon, 0.15f * l, kGold);
  paint.circle(moon + Vec2{0.07f * l, -0.05f * l}, 0.125f * l, kSky);
  // Ground along the bottom, square on top and rounded with the tile below (twice the corner
  // radius high, so the square top ends where the tile's corners begin).
  const float groundTop = tile.y + l - 2 * radius;
  paint.roundedRect({tile.x, groundTop, l, tile.y + l - groundTop}, radius, kGround);
  paint.rect({tile.x, groundTop, l, radius}, kGround);
  // The house: chimney, then the roof (a rhombus whose lower half the walls cover), then walls.
  const float bodyW = 0.38f * l;
  const float bodyH = 0.26f * l;
  const float cx = tile.x + 0.42f * l;
  const float bodyTop = groundTop - bodyH + 0.01f * l;
  const float roofHalfH = 0.15f * l;
  paint.rect({cx + 0.08f * l, bodyTop - 0.17f * l, 0.06f * l, 0.17f * l}, kChimney);
  paint.parallelogram({cx - bodyW * 0.5f, bodyTop}, {bodyW * 0.5f, -roofHalfH}, {bodyW * 0.5f, roofHalfH}, kRoof);
  paint.rect({cx - bodyW * 0.5f, bodyTop, bodyW, bodyH}, kCream);
  paint.rect({cx - 0.13f * l, bodyTop + 0.06f * l, 0.08f * l, 0.08f * l}, kGold);
  paint.rect({cx + 0.03f * l, bodyTop + bodyH - 0.15f * l, 0.08f * l, 0.15f * l}, kDoor);
}

/// The "AD" mark, its left edge at `left`, centred on `centreY`; returns its right edge.
float drawAdMark(ScreenPainter& paint, float left, float centreY, float height, Color back, Color ink) {
  const Vec2 size = paint.measure("AD", kOverlayBoldFont, height * 0.62f);
  const float w = size.x + height * 0.7f;
  paint.roundedRect({left, centreY - height * 0.5f, w, height}, height * 0.3f, back);
  paint.text("AD", kOverlayBoldFont, height * 0.62f, {left + w * 0.5f, centreY}, TextAlign::Center, ink);
  return left + w;
}

void drawBanner(ScreenPainter& paint, const Rect& strip, float u) {
  paint.rect(strip, kCream);
  const bool atBottom = strip.y > 0;
  const float edge = std::max(2.0f, 3.0f * u);
  paint.rect({strip.x, atBottom ? strip.y : strip.y + strip.h - edge, strip.w, edge}, kCardEdge);
  const float inner = strip.h - edge;
  const float top = atBottom ? strip.y + edge : strip.y;
  const float pad = 0.14f * inner;
  const float logo = inner - 2 * pad;
  drawLogo(paint, {strip.x + 2 * pad, top + pad, logo, logo});
  const float middle = top + inner * 0.5f;
  paint.text("Pim \u2014 the stealth game \u00b7 local banner", kOverlayBoldFont, 0.36f * inner,
             {strip.x + strip.w * 0.5f, middle}, TextAlign::Center, kInk);
  const float markH = 0.42f * inner;
  const float markW = paint.measure("AD", kOverlayBoldFont, markH * 0.62f).x + markH * 0.7f;
  drawAdMark(paint, strip.x + strip.w - 2 * pad - markW, middle, markH, kInk, kCream);
}

/// The close control: an "×" in a circle filling the hit rectangle `r`, bright once the
/// countdown is done, dimmed (with a label on its left) while it runs.
void drawCloseControl(ScreenPainter& paint, const Rect& r, bool done, bool rewarded, float u) {
  const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  const float radius = std::min(r.w, r.h) * 0.5f;
  const float arm = 0.42f * radius;
  const float stroke = std::max(2.0f, 0.16f * radius);
  const Color cross = done ? kInk : kDimCross;
  paint.circle(centre, radius, done ? kCream : kDimFill);
  paint.line(centre + Vec2{-arm, -arm}, centre + Vec2{arm, arm}, stroke, cross);
  paint.line(centre + Vec2{-arm, arm}, centre + Vec2{arm, -arm}, stroke, cross);
  if (done) return;
  const char* label = rewarded ? "Skip \u00b7 no reward" : "Skip";
  const float size = 17.0f * u;
  const Vec2 text = paint.measure(label, kOverlayFont, size);
  const float padX = 12.0f * u;
  const float h = text.y + 8.0f * u;
  const float right = r.x - 10.0f * u;
  paint.roundedRect({right - text.x - 2 * padX, centre.y - h * 0.5f, text.x + 2 * padX, h}, h * 0.5f, kLabelBack);
  paint.text(label, kOverlayFont, size, {right - padX, centre.y}, TextAlign::Right, rewarded ? kNoReward : kMuted);
}

void drawIntermission(ScreenPainter& paint, const AdIntermission& ad, float u) {
  const Vec2 screen = paint.screen();
  const bool rewarded = ad.format == "rewarded";
  const bool done = ad.countdownDone;
  paint.rect({0, 0, screen.x, screen.y}, kBackdrop);

  const Rect close = ad.closeControl();
  drawAdMark(paint, close.y, close.y + close.h * 0.5f, 26.0f * u, kGold, kInk);

  // The card.
  const float cardW = std::min(700.0f * u, screen.x - 2 * close.y);
  const float cardH = 430.0f * u;
  const Rect card{(screen.x - cardW) * 0.5f, (screen.y - cardH) * 0.5f, cardW, cardH};
  const float edge = 3.0f * u;
  paint.roundedRect({card.x - edge, card.y - edge, card.w + 2 * edge, card.h + 2 * edge}, 26.0f * u + edge, kCardEdge);
  paint.roundedRect(card, 26.0f * u, kCard);
  const float mid = screen.x * 0.5f;

  const float logo = 132.0f * u;
  drawLogo(paint, {mid - logo * 0.5f, card.y + 28.0f * u, logo, logo});

  const char* title = rewarded ? "Sponsored break" : "Advertisement";
  const char* subtitle = rewarded ? (done ? "Reward earned! Close the video to collect it"
                                          : "Rewarded video \u2014 watch to the end for your reward")
                                  : (done ? "Close the advert to go back to the game" : "The game goes on in a moment");
  float y = card.y + 28.0f * u + logo + 34.0f * u;
  paint.text(title, kOverlayBoldFont, 34.0f * u, {mid, y}, TextAlign::Center, kCream);
  y += 40.0f * u;
  paint.text(subtitle, kOverlayFont, 20.0f * u, {mid, y}, TextAlign::Center, done ? kGreen : kMuted);

  // The countdown in a ring; a tick once it is done.
  const Color accent = done ? kGreen : (rewarded ? kGold : kMuted);
  const Vec2 ring{mid, y + 80.0f * u};
  const float ringR = 54.0f * u;
  paint.circle(ring, ringR, accent);
  paint.circle(ring, ringR - 5.0f * u, kCard);
  if (done) {
    const float t = ringR;
    const float stroke = 9.0f * u;
    paint.line(ring + Vec2{-0.42f * t, 0.02f * t}, ring + Vec2{-0.12f * t, 0.32f * t}, stroke, kGreen);
    paint.line(ring + Vec2{-0.12f * t, 0.32f * t}, ring + Vec2{0.42f * t, -0.28f * t}, stroke, kGreen);
  } else {
    paint.text(std::to_string(std::max(0, ad.countdown)), kOverlayBoldFont, 66.0f * u, ring, TextAlign::Center, kCream);
  }

  // Progress bar along the bottom of the card.
  const float fraction =
      done ? 1.0f : (ad.lengthSeconds > 0 ? std::clamp(1.0f - ad.secondsLeft / ad.lengthSeconds, 0.0f, 1.0f) : 0.0f);
  const Rect track{card.x + 44.0f * u, card.y + card.h - 34.0f * u, card.w - 88.0f * u, 8.0f * u};
  paint.roundedRect(track, track.h * 0.5f, kTrack);
  if (fraction > 0)
    paint.roundedRect({track.x, track.y, std::max(track.h, track.w * fraction), track.h}, track.h * 0.5f, accent);

  drawCloseControl(paint, close, done, rewarded, u);
}

}  // namespace

AdIntermissionView::AdIntermissionView() {
  sortingLayer = "UI";
  sortingOrder = kSortingOrder;
}

void AdIntermissionView::draw(render::RenderContext& context) {
  const AdIntermission* ad = gameObject().getComponent<AdIntermission>();
  if (!ad || (!ad->showing && !ad->bannerVisible)) return;
  ScreenPainter paint(context);
  if (!paint.ready()) return;
  const float u = overlayUnit(paint.screen());
  // The banner stays under the intermission, as it does on a phone.
  if (ad->bannerVisible) drawBanner(paint, ad->bannerStrip(), u);
  if (ad->showing) drawIntermission(paint, *ad, u);
}

}  // namespace pim::services
