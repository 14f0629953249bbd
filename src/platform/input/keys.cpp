/*
 * Converts between Key values and their names through one table indexed by the enum value;
 * keyName() reads it directly, and keyFromName() searches it after trying the short forms.
 */
#include "platform/input/keys.h"

#include <array>
#include <string>

namespace pim {
namespace {

const std::array<std::string_view, static_cast<size_t>(Key::Count)>& names() {
  // Must follow the order of the Key enum, since the position is the value: entry 5 is "Space"
  // because Key::Space is 5.
  static const std::array<std::string_view, static_cast<size_t>(Key::Count)> n = {
      "Unknown", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Return", "Escape", "Backspace", "Tab",
      "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
      "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
      "X", "Y", "Z", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  return n;
}

}  // namespace

std::string_view keyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < names().size() ? names()[i] : "Unknown";
}

std::optional<Key> keyFromName(std::string_view name) {
  if (name == "Left") return Key::LeftArrow;
  if (name == "Right") return Key::RightArrow;
  if (name == "Up") return Key::UpArrow;
  if (name == "Down") return Key::DownArrow;
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
  // Relies on A to Z being consecutive in the enum: 'g' - 'a' is 6, which gives Key::G.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  // Starts at 1, so the name "Unknown" yields nullopt.
  for (size_t i = 1; i < names().size(); ++i)
    if (names()[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace pim
