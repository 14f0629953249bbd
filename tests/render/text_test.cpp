// Text: drawn where and how it is asked for, rasterised once and reused, re-rasterised only
// when what it shows changes.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/text_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

class TextTest : public testing::RenderTest {
protected:
  TextTest() : RenderTest(400, 200) {}  // 100 pixels per unit

  /// Columns (in pixels) of the leftmost and rightmost lit pixel in rows [y0, y1).
  std::pair<int, int> litColumns(int y0, int y1) const {
    int first = -1, last = -1;
    for (int x = 0; x < 400; ++x)
      for (int y = y0; y < y1; ++y)
        if (pixel(x, y).r > 128) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }
};

TEST_F(TextTest, SecondFrameReusesTheRasterisedText) {
  auto& t = add<TextRenderer>("label");
  t.text = "Level 1";
  frame();
  const int afterFirst = renderer_->texts().rasterisations();
  EXPECT_EQ(afterFirst, 1);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(renderer_->texts().rasterisations(), afterFirst) << "drawn again without rasterising";

  // Moving, fading and scaling the object reuse the same image too.
  t.transform().setPosition({0.5f, 0.2f, 0});
  t.transform().setLocalScale({2, 2, 1});
  t.setAlpha(0.5f);
  frame();
  EXPECT_EQ(renderer_->texts().rasterisations(), afterFirst);

  // A change of the string, the size or the font is a new image, made once.
  t.text = "Level 2";
  frame();
  frame();
  EXPECT_EQ(renderer_->texts().rasterisations(), afterFirst + 1);
  t.fontSize = 0.6f;
  frame();
  frame();
  EXPECT_EQ(renderer_->texts().rasterisations(), afterFirst + 2);
}

TEST_F(TextTest, TwoLabelsWithTheSameTextShareOneImage) {
  add<TextRenderer>("a", {-1, 0.5f}).text = "Busted!";
  add<TextRenderer>("b", {1, -0.5f}).text = "Busted!";
  frame();
  frame();
  EXPECT_EQ(renderer_->texts().rasterisations(), 1);
}

TEST_F(TextTest, UnusedImagesAreDroppedAfterAWhile) {
  auto& t = add<TextRenderer>("counter");
  for (int i = 0; i < 10; ++i) {
    t.text = std::to_string(i);
    frame();
  }
  EXPECT_EQ(renderer_->texts().size(), 10u);
  for (int i = 0; i < 130; ++i) frame();
  EXPECT_EQ(renderer_->texts().size(), 1u) << "only the string still shown stays";
}

TEST_F(TextTest, AlignmentPutsTheTextOnTheRightSideOfItsPosition) {
  auto& t = add<TextRenderer>("label", {0, 0});  // pixel column 200
  t.text = "WWW";
  t.fontSize = 0.3f;
  t.color = {1, 0, 0, 1};
  t.alignment = TextAlign::Left;
  frame();
  auto [leftFirst, leftLast] = litColumns(80, 120);
  EXPECT_GE(leftFirst, 200);
  EXPECT_GT(leftLast, 230);

  t.alignment = TextAlign::Right;
  frame();
  auto [rightFirst, rightLast] = litColumns(80, 120);
  EXPECT_LE(rightLast, 200);
  EXPECT_LT(rightFirst, 170);

  t.alignment = TextAlign::Center;
  frame();
  auto [centreFirst, centreLast] = litColumns(80, 120);
  EXPECT_NEAR((centreFirst + centreLast) / 2.0, 200, 4);
  EXPECT_NEAR(centreLast - centreFirst, leftLast - leftFirst, 2) << "same width whatever the alignment";
}

TEST_F(TextTest, ColourAndFontSizeShowInThePixels) {
  auto& t = add<TextRenderer>("label");
  t.text = "I";
  t.fontSize = 0.5f;
  t.color = {0, 1, 0, 1};
  frame();
  int lit = 0, height = 0;
  for (int y = 0; y < 200; ++y) {
    bool row = false;
    for (int x = 180; x < 220; ++x)
      if (pixel(x, y).g > 200) {
        ++lit;
        row = true;
        EXPECT_LT(pixel(x, y).r, 30);
      }
    height += row ? 1 : 0;
  }
  EXPECT_GT(lit, 0);
  // A capital I at 50 pixels per em is about 36 pixels tall.
  EXPECT_GT(height, 30);
  EXPECT_LT(height, 45);
}

TEST_F(TextTest, UnknownFontFallsBackWithOneError) {
  log::Capture capture;
  auto& t = add<TextRenderer>("label");
  t.text = "Hello";
  t.font = "NoSuchFont";
  frame();
  frame();
  EXPECT_EQ(capture.count("NoSuchFont"), 1) << capture.text();
  int lit = 0;
  for (int x = 150; x < 250; ++x) lit += pixel(x, 100).r > 128 ? 1 : 0;
  EXPECT_GT(lit, 0) << "drawn in the default font";
}

TEST_F(TextTest, FontNamesLeavingTheFontsFolderFallBackToTheDefault) {
  // "../fonts/DejaVuSans" would open a real font through the folder above.
  log::Capture capture;
  auto& t = add<TextRenderer>("label");
  t.text = "Hello";
  t.font = "../fonts/DejaVuSans";
  frame();
  EXPECT_TRUE(capture.contains("leaves its asset folder", log::Level::Error)) << capture.text();
  int lit = 0;
  for (int x = 150; x < 250; ++x) lit += pixel(x, 100).r > 128 ? 1 : 0;
  EXPECT_GT(lit, 0) << "drawn in the default font";
}

}  // namespace
}  // namespace pim::render
