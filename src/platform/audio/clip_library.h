#pragma once
// Clips by name. A name maps to the definition file <directory>/<name>.json (an effect or a piece
// of music); the first request renders it and later requests share the same clip. A missing or
// broken definition never stops the game: the caller gets a silent clip of that name and the
// problem is logged once per name, naming the file and the field.
//
// Not thread-safe: ask for clips from the game thread (the mixer only holds the finished clips).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/clip.h"
#include "platform/audio/definition_error.h"

namespace pim::audio {

class ClipLibrary {
public:
  /// `directory` holds the definitions, normally assets/sounds.
  explicit ClipLibrary(std::filesystem::path directory);

  /// The clip named `name`, rendered on first use. Never null: a silent placeholder (logged once)
  /// when the definition is missing or malformed.
  ClipPtr get(std::string_view name);

  struct LoadResult {
    ClipPtr clip;  // never null; a placeholder when `error` is set
    std::optional<DefinitionError> error;
  };
  /// Reads and renders `name` afresh, without the cache and without logging (tools and tests).
  LoadResult load(std::string_view name) const;

  /// The problem met when `name` was first asked for, or null when it loaded (or was never asked).
  const DefinitionError* error(std::string_view name) const;
  /// True once `name` has been asked for (rendered or failed).
  bool isCached(std::string_view name) const;
  std::size_t cachedCount() const { return cache_.size(); }

  const std::filesystem::path& directory() const { return directory_; }
  /// The definition file a name maps to.
  std::filesystem::path fileFor(std::string_view name) const;

private:
  struct Entry {
    ClipPtr clip;
    std::optional<DefinitionError> error;
  };

  std::filesystem::path directory_;
  std::unordered_map<std::string, Entry> cache_;
};

}  // namespace pim::audio
