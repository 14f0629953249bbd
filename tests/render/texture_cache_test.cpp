// The image cache: one rasterisation per image and scale, crisp re-rasterisation at a new
// scale, atlases with their errors, and lookups that never fail.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/atlas.h"
#include "platform/render/software_device.h"
#include "platform/render/texture_cache.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    device_ = SoftwareDevice::create(64, 64, error);
    ASSERT_TRUE(device_) << error;
  }
  std::unique_ptr<SoftwareDevice> device_;
};

TEST_F(TextureCacheTest, RasterisesEachImageOnceAndAgainOnlyForANewScale) {
  TextureCache cache(device_->renderer(), testing::fixturesRoot());
  const Texture& first = cache.get("red");
  EXPECT_EQ(cache.rasterisations(), 1);
  EXPECT_EQ(&cache.get("red"), &first);
  EXPECT_EQ(cache.rasterisations(), 1);
  EXPECT_EQ(first.source.w, 100);

  // Two regions of one sheet share one rasterisation.
  cache.get("fx/yellow");
  cache.get("fx/cyan");
  EXPECT_EQ(cache.rasterisations(), 2);

  // A denser screen: the SVG is rasterised again at twice the pixels, same size in the world.
  cache.setRasterScale(2);
  const Texture& dense = cache.get("red");
  EXPECT_EQ(cache.rasterisations(), 3);
  EXPECT_EQ(dense.source.w, 200);
  EXPECT_FLOAT_EQ(dense.nominalSize.x, 100);
  // Each region is cut out into its own texture, so nothing of its neighbours can bleed in.
  const Texture& region = cache.get("fx/cyan");
  EXPECT_EQ(region.source.w, 200);
  EXPECT_EQ(region.source.h, 200);
  EXPECT_NE(region.texture, cache.get("fx/yellow").texture);
  EXPECT_EQ(cache.rasterisations(), 4) << "one sheet rasterisation for both regions";
}

// Large art starts with a plain rectangle under the whole canvas; the cache fills that one itself
// instead of having the rasteriser cover the canvas. The picture must not change for it.
TEST_F(TextureCacheTest, APlainBackdropIsFilledDirectlyWithTheSamePicture) {
  struct Case {
    const char* svg;
    bool split;
  };
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50")";
  const Case cases[] = {
      {R"svg( viewBox="0 0 100 50"><rect width="100" height="50" fill="#102030"/><circle r="3"/></svg>)svg", true},
      {R"svg(>  <rect x="0" y="0" width="100" height="50" rx="0" fill="#abc"/></svg>)svg", true},
      {R"svg( viewBox="0 0 100 50"><rect width="100" height="50" fill="#102030" opacity="0.5"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><rect width="100" height="50" fill="#102030" stroke="#000"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><rect x="2" width="100" height="50" fill="#102030"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><rect width="90" height="50" fill="#102030"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><rect width="100%" height="50" fill="#102030"/></svg>)svg", false},
      {R"svg( viewBox="5 0 100 50"><rect width="100" height="50" fill="#102030"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><rect width="100" height="50" fill="url(#g)"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><circle r="3"/><rect width="100" height="50" fill="#102030"/></svg>)svg", false},
      {R"svg( viewBox="0 0 100 50"><rect width="100" height="50" fill="#102030"></rect></svg>)svg", false},
  };
  for (const Case& c : cases) {
    std::string rest;
    uint32_t rgb = 0;
    EXPECT_EQ(splitBackdrop(head + c.svg, rest, rgb), c.split) << c.svg;
    if (c.split) {
      EXPECT_EQ(rest.find("<rect"), std::string::npos) << c.svg;
    }
  }
  std::string rest;
  uint32_t rgb = 0;
  ASSERT_TRUE(splitBackdrop(head + cases[1].svg, rest, rgb));
  EXPECT_EQ(rgb, 0xaabbccu);

  // The cache's picture against the whole file decoded as it is, at an awkward scale.
  TextureCache cache(nullptr, testing::fixturesRoot());
  cache.setRasterScale(0.7f);
  const Texture& image = cache.get("backdrop");
  ASSERT_FALSE(image.placeholder);
  EXPECT_TRUE(image.opaque);
  std::ifstream in(testing::fixturesRoot() + "/art/backdrop.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr decoded(IMG_LoadSizedSVG_RW(rw, 84, 56));
  SDL_RWclose(rw);
  ASSERT_TRUE(decoded);
  SurfacePtr plain(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(image.surface->w, plain->w);
  ASSERT_EQ(image.surface->h, plain->h);
  int worst = 0;
  for (int y = 0; y < plain->h; ++y)
    for (int x = 0; x < plain->w * 4; ++x)
      worst = std::max(worst, std::abs(static_cast<const Uint8*>(image.surface->pixels)[y * image.surface->pitch + x] -
                                       static_cast<const Uint8*>(plain->pixels)[y * plain->pitch + x]));
  // The rasteriser keeps 8-bit colour premultiplied by coverage, so where translucent shapes
  // overlap the two ways of compositing round apart by a step or two; nothing more may differ.
  EXPECT_LE(worst, 2);
}

TEST_F(TextureCacheTest, MarksFullyOpaqueImagesSoTheyAreCopiedWithoutBlending) {
  TextureCache cache(device_->renderer(), testing::fixturesRoot());
  EXPECT_TRUE(cache.get("red").opaque);
  EXPECT_TRUE(cache.get("fx/cyan").opaque);
  EXPECT_FALSE(cache.get("dot").opaque) << "transparent corners";
  EXPECT_FALSE(cache.get("no_such_image").opaque);
}

TEST_F(TextureCacheTest, ImageNamesLeavingTheArtFolderAreRefused) {
  // "../art/dot" would reach a real file through the folder above.
  TextureCache cache(device_->renderer(), testing::fixturesRoot());
  for (const char* name : {"../art/dot", "/etc/hosts", "fx/../../art/dot"}) {
    log::Capture capture;
    EXPECT_FALSE(cache.has(name)) << name;
    EXPECT_TRUE(cache.get(name).placeholder) << name;
    EXPECT_TRUE(capture.contains("leaves its asset folder") || capture.contains("absolute path")) << capture.text();
  }
  EXPECT_FALSE(cache.get("dot").placeholder);
}

TEST_F(TextureCacheTest, KnowsWhichNamesExistWithoutLoading) {
  TextureCache cache(device_->renderer(), testing::fixturesRoot());
  EXPECT_TRUE(cache.has("red"));
  EXPECT_TRUE(cache.has("fx/yellow"));
  EXPECT_FALSE(cache.has("fx/purple"));
  EXPECT_FALSE(cache.has(""));
  EXPECT_EQ(cache.rasterisations(), 0);
}

TEST_F(TextureCacheTest, BadAtlasEntriesAreReportedAndTheRestKept) {
  log::Capture capture;
  TextureCache cache(device_->renderer(), PIM_SOURCE_DIR "/tests/render/fixtures/bad_atlas");
  EXPECT_TRUE(capture.contains("bad_atlas/art/atlas.json: region \"fx/bad_rect\": field \"rect\"", log::Level::Error))
      << capture.text();
  EXPECT_FALSE(cache.has("fx/bad_rect"));
  EXPECT_TRUE(cache.has("fx/sheet"));

  // A region whose file is missing resolves to the placeholder, naming file and atlas once.
  EXPECT_TRUE(cache.get("fx/gone").placeholder);
  EXPECT_TRUE(cache.get("fx/gone").placeholder);
  EXPECT_EQ(capture.count("no_such_file.svg"), 1) << capture.text();
  EXPECT_TRUE(capture.contains("(region of " PIM_SOURCE_DIR "/tests/render/fixtures/bad_atlas/art/atlas.json)",
                               log::Level::Error))
      << capture.text();
  EXPECT_FALSE(cache.get("fx/sheet").placeholder);
}

TEST(SvgSize, AcceptsWidthAndHeightOrAViewBoxAndNamesWhatIsMissing) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"></svg>)", true},
      {R"(<?xml version="1.0"?><svg width='12.5px' height='3px'/>)", true},
      {R"(<svg viewBox="0 0 40 20"><rect width="40" height="20"/></svg>)", true},
      {R"(<svg stroke-width="3" height="5"></svg>)", false},  // "stroke-width" is not "width"
      {R"(<svg width="0" height="10"></svg>)", false},
      {R"(<svg viewBox="0 0 0 10"></svg>)", false},
      {"<svg this is not an image at all", false},
      {"plain text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(svgSizeProblem(c.text).empty(), c.ok) << svgSizeProblem(c.text);
  }
}

TEST(Atlas, ParsesFilesAndRectanglesAndRefusesBadEntries) {
  AtlasParse ok = parseAtlas(R"({"regions": {"a": "a.svg", "b": {"file": "s.svg", "rect": [1, 2, 3, 4]}}})",
                             "art/x/atlas.json", "art/x");
  EXPECT_TRUE(ok.errors.empty());
  ASSERT_EQ(ok.regions.size(), 2u);
  EXPECT_EQ(ok.regions.at("a").file, "art/x/a.svg");
  EXPECT_FALSE(ok.regions.at("a").rect.has_value());
  EXPECT_EQ(ok.regions.at("b").rect, (Rect{1, 2, 3, 4}));

  struct Bad {
    const char* text;
    const char* expect;
  };
  const Bad bad[] = {
      {"{not json", "not valid JSON"},
      {R"({"pieces": {}})", "field \"regions\""},
      {R"({"regions": {"r": 5}})", "region \"r\""},
      {R"({"regions": {"r": {"rect": [0, 0, 1, 1]}}})", "field \"file\""},
      {R"({"regions": {"r": {"file": "f.svg", "rect": [0, 0, 1]}}})", "field \"rect\""},
      {R"({"regions": {"r": {"file": "f.svg", "rect": [0, 0, "1", 1]}}})", "field \"rect\""},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    AtlasParse p = parseAtlas(b.text, "art/x/atlas.json", "art/x");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_NE(p.errors[0].find("art/x/atlas.json"), std::string::npos) << p.errors[0];
    EXPECT_NE(p.errors[0].find(b.expect), std::string::npos) << p.errors[0];
    EXPECT_TRUE(p.regions.empty());
  }
}

}  // namespace
}  // namespace pim::render
