// The picture's place in a window or screen of any shape.

#include <gtest/gtest.h>

#include "platform/render/letterbox.h"

namespace pim::render {
namespace {

// Checks where letterbox() puts a picture of a given shape inside a pixel area, and how
// toPicture() turns a point of that area into picture coordinates. Each table row holds an area,
// an aspect ratio and the exact rectangle expected, and the parameterised test runs once per row.
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct Case {
  const char* name;
  PixelSize area;
  PixelSize aspect;
  PixelRect picture;
};

class Letterbox : public ::testing::TestWithParam<Case> {};

TEST_P(Letterbox, FitsTheLargestPictureOfTheGamesShapeCentred) {
  const Case& c = GetParam();
  const PixelRect r = letterbox(c.area, c.aspect);
  EXPECT_EQ(r, c.picture) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  // Always inside the area, with bars of equal size to a pixel.
  EXPECT_GE(r.x, 0);
  EXPECT_GE(r.y, 0);
  EXPECT_LE(r.x + r.width, c.area.width);
  EXPECT_LE(r.y + r.height, c.area.height);
  // Right bar minus left bar. An odd leftover cannot be split evenly: 720 - 563 leaves 157 rows,
  // 78 above and 79 below.
  EXPECT_LE(std::abs((c.area.width - r.x - r.width) - r.x), 1);
  EXPECT_LE(std::abs((c.area.height - r.y - r.height) - r.y), 1);
}

// The bars follow from the side that limits the picture: 1024 wide at 16:9 gives 576 rows, and
// half of the remaining 192 is 96.
INSTANTIATE_TEST_SUITE_P(
    Screens, Letterbox,
    ::testing::Values(Case{"SameShape", {1280, 720}, {16, 9}, {0, 0, 1280, 720}},
                      Case{"FullHdDesktop", {1920, 1080}, {16, 9}, {0, 0, 1920, 1080}},
                      Case{"SixteenByTenDesktop", {1920, 1200}, {16, 9}, {0, 60, 1920, 1080}},
                      Case{"FourByThreeDesktop", {1024, 768}, {16, 9}, {0, 96, 1024, 576}},
                      Case{"UltraWideDesktop", {3440, 1440}, {16, 9}, {440, 0, 2560, 1440}},
                      Case{"HighDpiLaptop", {2880, 1800}, {16, 9}, {0, 90, 2880, 1620}},
                      Case{"TallPhoneWindow", {720, 1280}, {16, 9}, {0, 437, 720, 405}},
                      Case{"OddLeftover", {1001, 720}, {16, 9}, {0, 78, 1001, 563}},
                      Case{"NoAspectFillsAll", {1000, 800}, {0, 0}, {0, 0, 1000, 800}},
                      Case{"TinyWindow", {3, 1}, {16, 9}, {0, 0, 2, 1}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(Letterbox, APointerOnTheBarsFallsOutsideThePicture) {
  const PixelRect r = letterbox({1920, 1200}, {16, 9});
  const Vec2 top = toPicture(r, {100, 10});
  // The picture starts at row 60, so row 10 maps to -50.
  EXPECT_LT(top.y, 0);
  const Vec2 centre = toPicture(r, {960, 600});
  EXPECT_FLOAT_EQ(centre.x, 960);
  EXPECT_FLOAT_EQ(centre.y, 540);
}

}  // namespace
}  // namespace pim::render
