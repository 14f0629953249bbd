// The one rounding rule of money and whole seconds: single-precision product, nearest integer,
// halves to even.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/state/money.h"

namespace pim::game {
namespace {

struct ProductCase {
  float value;
  float coefficient;
  int expected;
};

class RoundMoneyProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(RoundMoneyProduct, RoundsTheSinglePrecisionProductHalvesToEven) {
  const ProductCase& c = GetParam();
  EXPECT_EQ(roundMoney(c.value, c.coefficient), c.expected) << c.value << " x " << c.coefficient;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundMoneyProduct,
                         ::testing::Values(
                             // Exact halves go to the even neighbour.
                             ProductCase{5, 0.5f, 2}, ProductCase{7, 0.5f, 4}, ProductCase{-5, 0.5f, -2},
                             ProductCase{1, 0.5f, 0},
                             // 25 x 0.1f is 2.50000004 in double precision (which would round up to 3) but exactly
                             // 2.5 in single precision, so it goes to 2; likewise 45 x 0.1f gives 4, not 5.
                             ProductCase{25, 0.1f, 2}, ProductCase{45, 0.1f, 4}, ProductCase{35, 0.1f, 4},
                             ProductCase{15, 0.3f, 4},
                             // Ordinary bonuses of the game.
                             ProductCase{250, 0.1f, 25}, ProductCase{850, 0.3f, 255}, ProductCase{1550, 0.2f, 310},
                             ProductCase{333, 0.15f, 50}, ProductCase{0, 0.25f, 0}));

TEST(RoundMoney, WholeSecondsRoundHalvesToEven) {
  EXPECT_EQ(roundMoney(145.5f), 146);
  EXPECT_EQ(roundMoney(144.5f), 144);
  EXPECT_EQ(roundMoney(144.49f), 144);
  EXPECT_EQ(roundMoney(144.51f), 145);
  EXPECT_EQ(roundMoney(-0.5f), 0);
}

TEST(RoundMoney, OutOfRangeAndNaNNeverMisbehave) {
  EXPECT_EQ(roundMoney(std::nanf("")), 0);
  EXPECT_EQ(roundMoney(1e10f), INT_MAX);
  EXPECT_EQ(roundMoney(-1e10f), INT_MIN);
  EXPECT_EQ(roundMoney(1e6f, 1e6f), INT_MAX);
  EXPECT_EQ(roundMoney(2147483520.0f), 2147483520);  // the largest float below 2^31 stays exact
}

}  // namespace
}  // namespace pim::game
