#pragma once
// The font every text uses unless it names another (assets/fonts/<name>.ttf) and how lines are
// aligned. Kept apart from the text cache so widgets and components can name them without
// pulling in the SDL headers the cache needs.

namespace pim::render {

inline constexpr const char* kDefaultFont = "DejaVuSans";

enum class TextAlign { Left, Center, Right };

}  // namespace pim::render
