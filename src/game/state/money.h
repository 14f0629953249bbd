#pragma once
// Money and whole-second arithmetic shared by the whole game.
//
// Every amount the game derives from a coefficient (a perk bonus, a share of the loot, a daily
// income) and every time shown as whole seconds is a single-precision product rounded to the
// nearest integer, halves going to the even neighbour. Use these helpers instead of writing the
// rounding by hand, so that every screen and rule agrees to the last coin.

namespace pim::game {

/// `value` × `coefficient` computed in single precision, rounded to the nearest integer with
/// halves to even (2.5 → 2, 3.5 → 4). NaN gives 0; results beyond the int range are clamped.
int roundMoney(float value, float coefficient);

/// `value` rounded to the nearest integer with halves to even; the same as roundMoney(value, 1).
int roundMoney(float value);

}  // namespace pim::game
