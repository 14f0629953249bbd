#pragma once
// The list of every sound the game plays, kept in assets/sounds/index.json: one entry per clip
// name with its kind and who plays it. The sound board reads the entries marked "board"; tests
// and the pim-sound tool walk the whole list.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/definition_error.h"

namespace pim::audio {

struct SoundIndexEntry {
  std::string name;
  /// "effect", "music" (a loop) or "jingle" (music played once).
  std::string kind;
  /// Who plays it, in the game's own words.
  std::string usedBy;
  /// Played by name through the shared sound board.
  bool board = false;
};

struct SoundIndex {
  std::vector<SoundIndexEntry> entries;
  /// Set when the file could not be read; `entries` then holds what was read before the fault.
  std::optional<DefinitionError> error;
};

/// Reads an index file. Never throws; problems come back in `error` naming the file and field.
SoundIndex loadSoundIndex(const std::filesystem::path& file);

}  // namespace pim::audio
