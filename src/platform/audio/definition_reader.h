#pragma once
// Reads typed fields out of a parsed sound definition and remembers the first problem, with the
// file and the full field path, so that every loader reports bad data the same way. After the
// first error every read returns its default; callers check ok() once at the end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/audio/definition_error.h"

namespace pim::audio {

class DefinitionReader {
public:
  explicit DefinitionReader(std::string file) : file_(std::move(file)) {}

  /// Joins a path and a key ("layers[1]" + "attack" → "layers[1].attack").
  static std::string join(std::string_view path, std::string_view key);
  /// "tracks" + 2 → "tracks[2]".
  static std::string index(std::string_view path, std::size_t i);

  /// Requires `value` to be an object; records an error otherwise.
  bool requireObject(const nlohmann::json& value, std::string_view path);
  /// Records an error for the first key of `object` not in `allowed` (catches misspelt fields).
  void rejectUnknownKeys(const nlohmann::json& object, std::string_view path, std::span<const std::string_view> allowed,
                         std::span<const std::string_view> alsoAllowed = {});

  /// A number field in [min, max]; `fallback` when absent.
  double number(const nlohmann::json& object, std::string_view path, std::string_view key, double fallback, double min,
                double max);
  /// A whole number in [min, max]; `fallback` when absent.
  int64_t integer(const nlohmann::json& object, std::string_view path, std::string_view key, int64_t fallback,
                  int64_t min, int64_t max);
  bool boolean(const nlohmann::json& object, std::string_view path, std::string_view key, bool fallback);
  /// A string field; `fallback` when absent.
  std::string string(const nlohmann::json& object, std::string_view path, std::string_view key,
                     std::string_view fallback);
  /// A string field that must be present.
  std::string requiredString(const nlohmann::json& object, std::string_view path, std::string_view key);

  /// Records an error at `field` unless one is already recorded.
  void fail(std::string field, std::string message);

  bool ok() const { return !error_.has_value(); }
  const std::optional<DefinitionError>& error() const { return error_; }
  const std::string& file() const { return file_; }

  /// "a number", "a string", … for messages.
  static std::string_view typeName(const nlohmann::json& value);

private:
  const nlohmann::json* find(const nlohmann::json& object, std::string_view key) const;

  std::string file_;
  std::optional<DefinitionError> error_;
};

}  // namespace pim::audio
