/*
 * Turns sound names into shared clips by reading a JSON definition and rendering it. With a
 * worker, a name sits in pending_ from prefetch() until get() or ready() collects its future and
 * keep() moves the result to cache_; without one it goes straight to cache_. Both maps belong to
 * the calling thread. The worker shares just the queue, under queueMutex_, and hands results back
 * through promises. load() touches neither map, so it can run on either thread.
 */
#include "platform/audio/clip_library.h"

#include "platform/core/json_read.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/definition_reader.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/sfx_definition.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/log.h"
#include "platform/core/thread_priority.h"

namespace pim::audio {
namespace {

// The name becomes part of a file path, so separators and dots are refused: "../x" fails at its
// first character.
bool validName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path directory, bool background)
    : directory_(std::move(directory)), background_(background) {}

ClipLibrary::~ClipLibrary() {
  if (!worker_.joinable()) return;
  // The request wakes an idle worker and also reaches a music render through the same token;
  // join() then waits for the worker to return.
  worker_.request_stop();
  worker_.join();
}

std::filesystem::path ClipLibrary::fileFor(std::string_view name) const {
  return directory_ / (std::string(name) + ".json");
}

ClipLibrary::LoadResult ClipLibrary::load(std::string_view name, std::stop_token stop) const {
  const std::string file = fileFor(name).string();
  // Pairs each error with a silent clip of the requested name, which keeps the result's clip from
  // ever being null.
  auto failed = [&](DefinitionError e) {
    return LoadResult{std::make_shared<const Clip>(Clip::silent(std::string(name))), std::move(e)};
  };
  if (!validName(name))
    return failed(
        {directory_.string(), "", "'" + std::string(name) + "' is not a sound name (letters, digits and '_' only)"});

  std::ifstream in(file, std::ios::binary);
  if (!in) return failed({file, "", "no such sound definition (the file is missing or unreadable)"});
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json root;
  if (auto problem = pim::parseJson(text.str(), root)) return failed({file, "", *problem});

  DefinitionReader reader(file);
  if (!reader.requireObject(root, "")) return failed(*reader.error());
  const std::string type = reader.requiredString(root, "", "type");
  if (!reader.ok()) return failed(*reader.error());
  if (type == "sfx") {
    auto def = parseSfxDefinition(root, reader);
    if (!def) return failed(*reader.error());
    // Effects take no stop token, so a stop request waits for the effect to finish.
    return {std::make_shared<const Clip>(renderEffect(std::string(name), *def)), std::nullopt};
  }
  if (type == "music") {
    auto def = parseMusicDefinition(root, reader);
    if (!def) return failed(*reader.error());
    Clip music = renderMusic(std::string(name), *def, stop);
    // The kind has to be set while the clip is a local value, since ClipPtr gives access to a
    // const Clip.
    music.setKind(ClipKind::Music);
    return {std::make_shared<const Clip>(std::move(music)), std::nullopt};
  }
  return failed({file, "type", "expected \"sfx\" or \"music\", got '" + type + "'"});
}

ClipLibrary::Entry& ClipLibrary::keep(std::string name, LoadResult result) {
  if (result.error)
    pim::log::error("audio: " + result.error->text() + " (playing silence for '" + name + "')");
  // The log line above needs both the name and the error, so they are moved from only here.
  return cache_.insert_or_assign(std::move(name), Entry{std::move(result.clip), std::move(result.error)}).first->second;
}

ClipPtr ClipLibrary::get(std::string_view name) {
  std::string key(name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.clip;
  if (auto it = pending_.find(key); it != pending_.end()) {
    // Blocks until the worker delivers. A future yields its value once, so the entry is erased and
    // the result lives on in cache_.
    LoadResult result = it->second.get();
    pending_.erase(it);
    return keep(std::move(key), std::move(result)).clip;
  }
  return keep(std::move(key), load(name)).clip;
}

void ClipLibrary::prefetch(std::string_view name) {
  std::string key(name);
  if (cache_.contains(key) || pending_.contains(key)) return;
  if (!background_) {
    keep(std::move(key), load(name));
    return;
  }
  Job job{key, {}};
  // The future is taken before the job is queued, because the promise then belongs to the worker.
  pending_.emplace(key, job.result.get_future());
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(job));
  }
  if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
  queueReady_.notify_one();
}

ClipPtr ClipLibrary::ready(std::string_view name) {
  std::string key(name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.clip;
  auto it = pending_.find(key);
  if (it == pending_.end()) {
    prefetch(name);
    // Without a worker prefetch() has just filled the cache; with one the render has only been
    // queued.
    if (auto done = cache_.find(key); done != cache_.end()) return done->second.clip;
    return nullptr;
  }
  if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  LoadResult result = it->second.get();
  pending_.erase(it);
  return keep(std::move(key), std::move(result)).clip;
}

bool ClipLibrary::isPending(std::string_view name) const { return pending_.contains(std::string(name)); }

void ClipLibrary::work(std::stop_token stop) {
  // Sound for later must not slow the frames being drawn now.
  pim::lowerThisThreadPriority();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(queueMutex_);
      // The wait answers with the predicate, so after a stop request jobs still queued are run,
      // with the stop already set, and the loop ends once the queue is empty.
      if (!queueReady_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      // Taken out under the lock but rendered outside it, so the game thread can queue more
      // meanwhile.
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // A failure reaches whoever takes the clip, as it would have had the render run there.
    try {
      job.result.set_value(load(job.name, stop));
    } catch (...) {
      job.result.set_exception(std::current_exception());
    }
  }
}

const DefinitionError* ClipLibrary::error(std::string_view name) const {
  auto it = cache_.find(std::string(name));
  if (it == cache_.end() || !it->second.error) return nullptr;
  return &*it->second.error;
}

bool ClipLibrary::isCached(std::string_view name) const { return cache_.contains(std::string(name)); }

}  // namespace pim::audio
