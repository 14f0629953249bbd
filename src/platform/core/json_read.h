#pragma once
// Reading JSON from data files safely, shared by every loader: scenes, prefabs, skeletons,
// sound definitions, the player-data catalogue and the harness scripts.
//
// Parsing never throws and never recurses without bound: nesting deeper than `maxDepth` is
// refused before the JSON library sees the text (deep input would otherwise overflow the stack
// in later copies and dumps), numbers beyond the double range are refused, and error texts quote
// at most a short excerpt of the input.
//
// Asset names are resolved in one place too: a name given in data (a scene, prefab, skeleton,
// sprite, font or sound name) is a relative path inside its asset folder and never leaves it.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pim {

/// Deepest nesting of arrays and objects a data file may have.
inline constexpr int kMaxJsonDepth = 256;

/// Parses `text`; on failure returns why ("malformed JSON at line 3, column 7: ...",
/// "nested deeper than 256 levels at line 1, column 257", "number out of range ...").
std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out, int maxDepth = kMaxJsonDepth);

/// Reads and parses a whole file; on failure returns why (unreadable, or as parseJson).
std::optional<std::string> readJsonFile(const std::string& path, nlohmann::json& out, int maxDepth = kMaxJsonDepth);

/// `text` cut to at most `limit` bytes, with "…" when cut: for quoting data in messages.
std::string excerpt(std::string_view text, std::size_t limit = 80);

/// A JSON value for a message: its dump when short, else its type and the start of the dump.
/// Safe on any depth within kMaxJsonDepth.
std::string describeJson(const nlohmann::json& value, std::size_t limit = 80);

/// Checks an asset name from data: a non-empty relative path of plain parts ("Guard",
/// "ui/button"), with no "..", ".", empty part, backslash, drive letter, control character or
/// leading "/". Returns the reason when refused, nullopt when fine.
std::optional<std::string> checkAssetName(std::string_view name);

/// `<root>/<folder>/<name><extension>` for a checked name (the extension is not doubled when the
/// name already ends with it); on refusal returns nullopt and sets `error`.
std::optional<std::string> assetPath(std::string_view root, std::string_view folder, std::string_view name,
                                     std::string_view extension, std::string& error);

}  // namespace pim
