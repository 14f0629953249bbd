// The image cache: one rasterisation per image and scale, crisp re-rasterisation at a new
// scale, atlases with their errors, and lookups that never fail.

#include <gtest/gtest.h>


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
