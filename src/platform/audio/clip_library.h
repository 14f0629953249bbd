#pragma once
// Clips by name. A name maps to the definition file <directory>/<name>.json (an effect or a piece
// of music); the first request renders it and later requests share the same clip. A missing or
// broken definition never stops the game: the caller gets a silent clip of that name and the
// problem is logged once per name, naming the file and the field.
//
// Music takes tens of milliseconds to synthesise. A library made with `background` renders what
// prefetch() asks for on a worker thread of low priority, so a scene shows before its music is
// ready; ready() then answers null until it is. Without it every clip is rendered the moment it
// is asked for, so replays and tests see the same frames every run.
//
// Ask for clips from the game thread only (the mixer only holds the finished clips); the worker
// touches nothing but its own queue.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/audio/clip.h"
#include "platform/audio/definition_error.h"

namespace pim::audio {

class ClipLibrary {
public:
  /// `directory` holds the definitions, normally assets/sounds.
  explicit ClipLibrary(std::filesystem::path directory, bool background = false);
  /// Stops the worker: a render under way ends early and is thrown away.
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// The clip named `name`, rendered on first use. Never null: a silent placeholder (logged once)
  /// when the definition is missing or malformed. Waits for a background render of the same name
  /// rather than rendering it twice.
  ClipPtr get(std::string_view name);
  /// Starts rendering `name` in the background unless it is cached or on its way already; with
  /// no background worker this renders it now, as get() does.
  void prefetch(std::string_view name);
  /// The clip when it has been rendered (or has failed: the silent placeholder), else null
  /// without waiting. Asks for it as prefetch() does.
  ClipPtr ready(std::string_view name);
  /// True while a background render of `name` is queued or under way.
  bool isPending(std::string_view name) const;

  struct LoadResult {
    ClipPtr clip;  // never null; a placeholder when `error` is set
    std::optional<DefinitionError> error;
  };
  /// Reads and renders `name` afresh, without the cache and without logging (tools and tests).
  /// A stop requested through `stop` may end a long render early with a placeholder.
  LoadResult load(std::string_view name, std::stop_token stop = {}) const;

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

  struct Job {
    std::string name;
    std::promise<LoadResult> result;
  };
  // Keeps a finished load and logs its error, once per name.
  Entry& keep(std::string name, LoadResult result);
  void work(std::stop_token stop);

  std::filesystem::path directory_;
  bool background_ = false;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, std::future<LoadResult>> pending_;
  // Shared with the worker.
  std::mutex queueMutex_;
  std::condition_variable_any queueReady_;
  std::deque<Job> queue_;
  std::jthread worker_;  // started by the first background request; last member, so joined first
};

}  // namespace pim::audio
