// The SVG reader and rasteriser: what the art's files may hold, exact coverage where it can be
// known, agreement with SDL_image's rasteriser on what both draw by the standard, and the
// errors and warnings bad files get.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/svg_raster.h"

namespace pim::render {
namespace {

const std::string kHead = R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg";

SurfacePtr draw(const std::string& svg, int w, int h) {
  SvgParse parsed = parseSvg(svg);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(parsed.warnings.empty()) << parsed.warnings.front();
  return rasteriseSvg(parsed.image, w, h);
}

uint32_t pixel(SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[static_cast<ptrdiff_t>(y) * s->pitch / 4 + x];
}
int alphaAt(SDL_Surface* s, int x, int y) { return static_cast<int>(pixel(s, x, y) >> 24); }
int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xff); }

TEST(SvgParse, NeedsAnSvgElementWithASizeAndNamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;  // "" when the text is a picture
  };
  const Case cases[] = {
      {R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"></svg>)svg", ""},
      {R"svg(<?xml version="1.0"?><!-- art --><svg width='12.5px' height='3px'/>)svg", ""},
      {R"svg(<svg viewBox="0 0 40 20"><rect width="40" height="20"/></svg>)svg", ""},
      {R"svg(<svg width="1in" height="48pt"/>)svg", ""},
      {R"svg(<svg stroke-width="3" height="5"></svg>)svg", "no positive width"},  // "stroke-width" is not "width"
      {R"svg(<svg width="0" height="10"></svg>)svg", "no positive width"},
      {R"svg(<svg viewBox="0 0 0 10"></svg>)svg", "no positive width"},
      {"<svg this is not an image at all", "has no value"},
      {"plain text", "no <svg>"},
      {R"svg(<rect width="3" height="3"/>)svg", "not <svg>"},
      {R"svg(<svg width="4" height="4"><rect width="3" height="3"</svg>)svg", "<rect> is not closed"},
      {R"svg(<svg width="4" height="4"><g></svg>)svg", "closes nothing"},
      {R"svg(<svg width="4" height="4"><rect width="3></svg>)svg", "not closed"},
      {R"svg(<svg width="4" height="4"><!-- never closed </svg>)svg", "comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SvgParse p = parseSvg(c.text);
    EXPECT_EQ(p.ok, std::string(c.error).empty()) << p.error;
    if (!p.ok) {
      EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
  }
  const SvgParse sized = parseSvg(R"svg(<svg width="1in" height="48pt" viewBox="0 0 10 10"/>)svg");
  EXPECT_FLOAT_EQ(sized.image.width, 96);
  EXPECT_FLOAT_EQ(sized.image.height, 64);
}

TEST(SvgParse, WarnsAboutWhatItCannotDrawAndDrawsTheRest) {
  const SvgParse p = parseSvg(kHead + R"svg(width="10" height="10">
    <text x="1" y="1">Hi <tspan>there</tspan></text>
    <rect width="4" height="4" fill="chartreuse-ish"/>
    <path d="M1 1 L5 1 L5 5 Q 2" fill="#00ff00"/>
    <circle cx="5" cy="5" r="2" fill="url(#missing)" stroke="#000"/>
    <polygon points="1,1 4,1 4"/>
  </svg>)svg");
  ASSERT_TRUE(p.ok) << p.error;
  auto warned = [&](const char* what) {
    return std::any_of(p.warnings.begin(), p.warnings.end(),
                       [&](const std::string& w) { return w.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(warned("<text>"));
  EXPECT_TRUE(warned("chartreuse-ish"));
  EXPECT_TRUE(warned("bad path data"));
  EXPECT_TRUE(warned("missing"));
  EXPECT_TRUE(warned("bad points"));
  // The rectangle (drawn black), the path up to its broken curve, the circle's stroke alone,
  // and the polygon's whole points.
  ASSERT_EQ(p.image.shapes.size(), 4u);
  EXPECT_EQ(p.image.shapes[0].fill.argb, 0xff000000u);
  EXPECT_EQ(p.image.shapes[1].path.verbs.size(), 3u);
  EXPECT_EQ(p.image.shapes[2].fill.kind, SvgPaint::Kind::None);
  EXPECT_EQ(p.image.shapes[2].stroke.kind, SvgPaint::Kind::Colour);
}

TEST(SvgRaster, WholePixelsAreFilledExactlyAndEdgesByTheirCoverage) {
  SurfacePtr s = draw(kHead + R"svg(width="10" height="10">
    <rect x="2" y="2" width="4" height="3" fill="#ff8000"/>
    <rect x="7.5" y="0" width="2" height="10" fill="#0000ff"/>
  </svg>)svg", 10, 10);
  ASSERT_TRUE(s);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool in = x >= 2 && x < 6 && y >= 2 && y < 5;
      if (in) EXPECT_EQ(pixel(s.get(), x, y), 0xffff8000u) << x << "," << y;
      else EXPECT_EQ(alphaAt(s.get(), x, y), 0) << x << "," << y;
    }
  // Half of pixel 7 is covered, all of 8, half of 9; the colour stays pure blue.
  EXPECT_NEAR(alphaAt(s.get(), 7, 4), 128, 2);
  EXPECT_EQ(alphaAt(s.get(), 8, 4), 255);
  EXPECT_NEAR(alphaAt(s.get(), 9, 4), 128, 2);
  EXPECT_EQ(pixel(s.get(), 7, 4) & 0xffffffu, 0x0000ffu);
}

TEST(SvgRaster, FillRulesDecideWhatIsInside) {
  // Two squares drawn the same way round, one inside the other.
  const std::string rings = R"svg(d="M1 1 H9 V9 H1 Z M3 3 H7 V7 H3 Z" fill="#ffffff")svg";
  SurfacePtr evenOdd = draw(kHead + R"svg(width="10" height="10"><path fill-rule="evenodd" )svg" + rings + "/></svg>", 10, 10);
  SurfacePtr nonZero = draw(kHead + R"svg(width="10" height="10"><path )svg" + rings + "/></svg>", 10, 10);
  EXPECT_EQ(alphaAt(evenOdd.get(), 5, 5), 0) << "a hole";
  EXPECT_EQ(alphaAt(evenOdd.get(), 2, 5), 255);
  EXPECT_EQ(alphaAt(nonZero.get(), 5, 5), 255) << "wound twice is still inside";
  // Wound the other way, the inner square is a hole under both rules.
  SurfacePtr reversed = draw(kHead + R"svg(width="10" height="10"><path d="M1 1 H9 V9 H1 Z M3 3 V7 H7 V3 Z"/></svg>)svg", 10, 10);
  EXPECT_EQ(alphaAt(reversed.get(), 5, 5), 0);
}

TEST(SvgRaster, StrokesCoverTheirWidthAndCapsAndJoinsTheirCorners) {
  // A 2-pixel line along y = 5 from x = 2 to 8: rows 4 and 5 only.
  SurfacePtr butt = draw(kHead + R"svg(width="10" height="10"><line x1="2" y1="5" x2="8" y2="5" stroke="#fff" stroke-width="2"/></svg>)svg", 10, 10);
  EXPECT_EQ(alphaAt(butt.get(), 5, 4), 255);
  EXPECT_EQ(alphaAt(butt.get(), 5, 5), 255);
  EXPECT_EQ(alphaAt(butt.get(), 5, 3), 0);
  EXPECT_EQ(alphaAt(butt.get(), 5, 6), 0);
  EXPECT_EQ(alphaAt(butt.get(), 1, 5), 0) << "a butt cap ends at the point";
  SurfacePtr square = draw(kHead + R"svg(width="10" height="10"><line x1="2" y1="5" x2="8" y2="5" stroke="#fff" stroke-width="2" stroke-linecap="square"/></svg>)svg", 10, 10);
  EXPECT_EQ(alphaAt(square.get(), 1, 5), 255) << "a square cap reaches half the width past it";
  EXPECT_EQ(alphaAt(square.get(), 0, 5), 0);
  // A right angle: a miter fills the outer corner square, a bevel cuts it, a round join rounds it.
  auto corner = [&](const char* join) {
    return draw(kHead + R"svg(width="20" height="20"><polyline points="2,10 10,10 10,18" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin=")svg" +
                    join + R"svg("/></svg>)svg", 20, 20);
  };
  SurfacePtr miter = corner("miter"), bevel = corner("bevel"), round = corner("round");
  EXPECT_EQ(alphaAt(miter.get(), 12, 7), 255);
  EXPECT_EQ(alphaAt(bevel.get(), 12, 7), 0);
  EXPECT_GT(alphaAt(round.get(), 11, 8), 200);
  EXPECT_EQ(alphaAt(round.get(), 12, 7), 0);
  // Dashes of 2 on, 2 off along a horizontal line.
  SurfacePtr dashed = draw(kHead + R"svg(width="12" height="4"><line x1="0" y1="2" x2="12" y2="2" stroke="#fff" stroke-width="2" stroke-dasharray="2"/></svg>)svg", 12, 4);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(alphaAt(dashed.get(), x, 1), (x / 2) % 2 == 0 ? 255 : 0) << x;
}

TEST(SvgRaster, GradientsInBoundingBoxUnitsSpanTheShape) {
  SurfacePtr linear = draw(kHead + R"svg(width="100" height="10"><defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#ff0000"/><stop offset="100%" stop-color="#0000ff"/></linearGradient></defs>
      <rect x="0" y="0" width="100" height="10" fill="url(#g)"/></svg>)svg", 100, 10);
  EXPECT_GT(channel(pixel(linear.get(), 0, 5), 16), 245);
  EXPECT_GT(channel(pixel(linear.get(), 99, 5), 0), 245);
  EXPECT_NEAR(channel(pixel(linear.get(), 50, 5), 16), 127, 4);
  // A radial gradient on a wide ellipse is an ellipse too: it fades out at both of its edges.
  SurfacePtr radial = draw(kHead + R"svg(width="100" height="20"><defs><radialGradient id="r">
      <stop offset="0" stop-color="#fff" stop-opacity="1"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
      <ellipse cx="50" cy="10" rx="50" ry="10" fill="url(#r)"/></svg>)svg", 100, 20);
  EXPECT_GT(alphaAt(radial.get(), 50, 10), 240);
  EXPECT_LT(alphaAt(radial.get(), 97, 10), 20);
  EXPECT_LT(alphaAt(radial.get(), 50, 19), 30);
  EXPECT_NEAR(alphaAt(radial.get(), 75, 10), 128, 8);
}

TEST(SvgRaster, ClearPixelsBesideDrawnOnesTakeTheirColour) {
  SurfacePtr s = draw(kHead + R"svg(width="10" height="4"><rect width="4" height="4" fill="#ff0000"/></svg>)svg", 10, 4);
  EXPECT_EQ(pixel(s.get(), 4, 1), 0x00ff0000u) << "clear, but red for filtering";
  EXPECT_EQ(pixel(s.get(), 8, 1), 0u);
}

TEST(SvgRaster, ScalesTheDocumentUniformlyAndClipsWhatLiesOutside) {
  // A viewBox twice the size drawn at 10 × 5: the square at its right half fills x 5 to 10.
  SurfacePtr s = draw(kHead + R"svg(width="20" height="10" viewBox="0 0 20 10">
      <rect x="-1e6" y="-50" width="1000010" height="1e6" fill="#f00"/>
      <rect x="10" y="0" width="10" height="10" fill="#fff"/></svg>)svg", 10, 5);
  EXPECT_EQ(pixel(s.get(), 7, 2), 0xffffffffu);
  EXPECT_EQ(pixel(s.get(), 2, 2), 0xffff0000u);
  EXPECT_EQ(s->w, 10);
  EXPECT_EQ(s->h, 5);
}

// Numbers no artist writes must still draw in bounded time with no undefined arithmetic (the
// sanitizer build checks the latter): far-off shapes, vast strokes, dashes by the billion.
TEST(SvgRaster, HugeNumbersAndEndlessDashesStayBounded) {
  SurfacePtr s = draw(kHead + R"svg(width="16" height="16">
      <path d="M-5e9 -5e9 L5e9 8 L3e38 3e38 Z" fill="#fff"/>
      <line x1="0" y1="8" x2="1e8" y2="8" stroke="#f00" stroke-dasharray="0.001 0.002"/>
      <polyline points="2,2 14,14 2,14" fill="none" stroke="#0f0" stroke-width="1e30"/>
      <circle cx="8" cy="8" r="3e38" fill="none" stroke="#00f" stroke-dasharray="1 1"/>
    </svg>)svg", 16, 16);
  ASSERT_TRUE(s);
  EXPECT_EQ(alphaAt(s.get(), 8, 8), 255);
}

// Where SDL_image's rasteriser follows the standard, both must draw the same picture up to
// anti-aliasing: paths with every command, fill rules, strokes, transforms and opacity.
TEST(SvgRaster, AgreesWithSdlImageOnWhatBothDraw) {
  const char* bodies[] = {
      R"svg(<rect x="4" y="6" width="50" height="30" rx="8" fill="#d04020"/><circle cx="44" cy="40" r="16" fill="#f0e0a0" fill-opacity="0.5"/>)svg",
      R"svg(<ellipse cx="32" cy="32" rx="28" ry="12" fill="#204080" opacity="0.7"/><polygon points="32,2 40,60 4,20 60,20 24,60" fill="#ffcc00" fill-rule="evenodd"/>)svg",
      R"svg(<path d="M4 10 h20 v10 H44 V4 c6 0 10 4 10 10 s-4 10 -10 10 q-6 10 -12 0 t-12 0 a10 6 30 0 1 -16 20 z" fill="#40a060"/>)svg",
      R"svg(<path d="M6 50 C 20 10 40 10 58 50" fill="none" stroke="#e0b04a" stroke-width="5" stroke-linecap="round"/><polyline points="6,6 30,20 58,6" fill="none" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>)svg",
      R"svg(<polyline points="8,56 20,30 32,56 44,30 56,56" fill="none" stroke="#88ccff" stroke-width="5" stroke-linejoin="miter"/><line x1="4" y1="8" x2="60" y2="20" stroke="#f00" stroke-width="3" stroke-linecap="square"/>)svg",
      R"svg(<g fill="#a03070" transform="translate(32 32) rotate(30)"><rect x="-20" y="-8" width="40" height="16"/></g><rect x="4" y="4" width="20" height="20" fill="none" stroke="#fff" stroke-width="2" stroke-dasharray="5 5"/>)svg",
      R"svg(<defs><radialGradient id="lp" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" gradientTransform="matrix(28 0 0 18 32 32)"><stop offset="0" stop-color="#ffe6a0" stop-opacity="0.9"/><stop offset="1" stop-color="#ffe6a0" stop-opacity="0"/></radialGradient></defs><ellipse cx="32" cy="32" rx="28" ry="18" fill="url(#lp)"/>)svg",
  };
  for (const char* body : bodies) {
    for (int side : {64, 151}) {
      SCOPED_TRACE(std::string(body) + " at " + std::to_string(side));
      const std::string svg = kHead + R"svg(width="64" height="64" viewBox="0 0 64 64">)svg" + body + "</svg>";
      SurfacePtr mine = draw(svg, side, side);
      SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      SurfacePtr decoded(IMG_LoadSizedSVG_RW(rw, side, side));
      SDL_RWclose(rw);
      ASSERT_TRUE(mine && decoded);
      SurfacePtr theirs(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      long far = 0;
      double total = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const uint32_t a = pixel(mine.get(), x, y), b = pixel(theirs.get(), x, y);
          // Premultiplied, so that the colour of clear pixels does not count.
          int worst = std::abs(channel(a, 24) - channel(b, 24));
          for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(channel(a, shift) * channel(a, 24) / 255 - channel(b, shift) * channel(b, 24) / 255));
          total += worst;
          if (worst > 40) ++far;
        }
      const double n = static_cast<double>(side) * side;
      EXPECT_LT(total / n, 2.0) << "mean difference per pixel";
      EXPECT_LT(static_cast<double>(far) / n, 0.02) << far << " pixels differ by more than 40";
    }
  }
}

}  // namespace
}  // namespace pim::render
