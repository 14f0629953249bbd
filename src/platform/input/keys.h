#pragma once
// Key codes the game reads, independent of any windowing library.

#include <optional>
#include <string_view>

namespace pim {

enum class Key : int {
  Unknown = 0,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Space, Return, Escape, Backspace, Tab,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// "LeftArrow", "Alpha1", "G" …; also accepts "Left", "Right", "Up", "Down" and "1".."9".
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace pim
