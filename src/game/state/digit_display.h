#pragma once
// Small helpers shared by the sprite-digit counters (alarm and time counters, price and money
// counters): the decimal digit of a place, how many places a value needs, and finding a
// counter's named digit places.
//
// A counter's places are named objects ("mdc1", "tdc3" …). Several counters may share a scene,
// so a counter looks among its own descendants first and only then in the whole scene.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace pim::render {
class SpriteRenderer;
}

namespace pim::game {

/// The decimal digit of `value` at `place` (1 = units, 2 = tens …); `value` is taken as ≥ 0.
int digitAt(int value, int place);

/// How many places `value` shows without leading zeros: 1 for 0 … 9, 2 for 10 … 99, …
int placesNeeded(int value);

/// The object named `name` below `owner` (inactive ones included), else in the scene, else null.
pim::GameObject* findCounterPart(const pim::Component& owner, std::string_view name);

/// The sprite renderer of that object; logs one line naming the counter and the place when the
/// place or its renderer is missing.
pim::render::SpriteRenderer* findDigitPlace(const pim::Component& owner, std::string_view name);

/// Shows picture `index` of `digits` on `place` (nothing when the place is missing). A list too
/// short for the index leaves the place as it was and logs one line per counter object.
void showDigitPicture(const pim::Component& owner, pim::render::SpriteRenderer* place,
                      const std::vector<std::string>& digits, int index);

/// Sets the alpha of a place (nothing when the place is missing); the colour becomes white.
void setPlaceAlpha(pim::render::SpriteRenderer* place, float alpha);

}  // namespace pim::game
