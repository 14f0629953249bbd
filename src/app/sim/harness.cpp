/*
 * Runs a JSON script against a freshly built engine and returns a JSON report of what happened.
 * runFile() reads and parses the text, then run() checks the script, starts the engine, opens the
 * store, lets the storeReady hook make the session and passes the steps one by one to runStep(),
 * where a matching verb does the work. Engine, session and store are members, so a verb can
 * advance or restart them through the harness. frames_ counts across restarts and stamps log lines
 * and failures.
 */
#include "app/sim/harness.h"

#include <cmath>
#include <filesystem>

#include "platform/core/json_read.h"
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/sqlite_store.h"

namespace pim::sim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

ArgSpec key(const char* name, ArgType type, double min = 0, double max = 1e9) {
  ArgSpec a;
  a.name = name;
  a.type = type;
  a.min = min;
  a.max = max;
  return a;
}

// Line and column (from 1) of a byte offset of `text`.
std::pair<size_t, size_t> lineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// A store value from a script: a 32-bit integer or a string, nothing else, never truncated.
std::string storeValue(store::KeyValueStore& store, const std::string& k, const Json& v) {
  if (v.is_number_integer()) {
    // Unsigned values are compared as uint64_t, since a huge one read as int64_t could turn
    // negative and slip past the upper bound. 2147483647 fits, 2147483648 is refused.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return "the store keeps 32-bit integers, " + v.dump() + " does not fit";
    store.setInt(k, v.get<int>());
    return "";
  }
  if (v.is_string()) {
    store.setString(k, v.get<std::string>());
    return "";
  }
  return "expected an integer or a string, got " + v.dump();
}

}  // namespace

std::string applyStoreValues(store::KeyValueStore& store, const Json& values, const std::string& where) {
  store::KeyValueStore::Batch batch(store);
  for (auto& [k, v] : values.items()) {
    std::string error = storeValue(store, k, v);
    // The caller's prefix ends inside an open quote, which is closed here: a bad value for key k
    // reads field "store.values.k": and then the reason. Keys after the bad one are not looked at.
    if (!error.empty()) return where + k + "\": " + error;
  }
  return "";
}

const std::vector<std::pair<ArgSpec, std::string>>& Harness::scriptKeys() {
  // The list is built once and lives as long as the program, so checkScript() can keep pointers
  // into it. The upper bound of the seed is the largest uint32_t, the type startEngine() reads it
  // as.
  static const std::vector<std::pair<ArgSpec, std::string>> keys = {
      {key("seed", ArgType::Count, 0, 4294967295.0), "seed of the runtime's random numbers (default 12345)"},
      {key("assets", ArgType::String), "assets root (default: the --assets option, else \"assets\")"},
      {key("store", ArgType::Object), "the store: {\"file\", \"copyOf\", \"values\"}"},
      {key("wallet", ArgType::Object), "starting balances, currency id → amount"},
      {key("inventory", ArgType::Object), "starting items, item id → amount"},
      {key("services", ArgType::Object), "service settings applied before the first step"},
      {key("description", ArgType::String), "what the script shows (not used by the run)"},
      {key("recorded", ArgType::Object), "what `pim --record` noted about the session (not used by the run)"},
      {key("steps", ArgType::List), "the steps, run in order; the first failing step stops the run"},
  };
  return keys;
}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
  registerOwnVerbs();
  for (auto& v : options_.verbs) verbs_.add(v);
}

Harness::~Harness() {
  // The engine goes first, because its objects may still use the session and the store while they
  // are destroyed. The store is released before its temporary file is deleted.
  engine_.reset();
  session_.reset();
  store_.reset();
  removeTempStore();
}

void Harness::removeTempStore() {
  if (tempStore_.empty()) return;
  std::error_code ec;
  // SQLite can leave -wal and -shm files beside the database. Passing an error code keeps a failed
  // removal from throwing, which matters because the destructor calls this.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(tempStore_.string() + suffix, ec);
  tempStore_.clear();
}

std::string Harness::checkScript(const Json& script) {
  if (!script.is_object()) return "a script is an object with a \"steps\" list";
  for (auto& [k, v] : script.items()) {
    const ArgSpec* arg = nullptr;
    for (const auto& entry : scriptKeys())
      if (entry.first.name == k) arg = &entry.first;
    if (!arg) return "unknown top-level key \"" + k + "\"";
    // This check comes before the look inside "store" below and before run() walks "steps"; both
    // rely on the field having the right type.
    std::string why = checkArg(*arg, v);
    if (!why.empty()) return "field \"" + k + "\": " + why;
  }
  if (!script.contains("steps")) return "field \"steps\": expected a list of steps";
  if (script.contains("store"))
    for (auto& [k, v] : script["store"].items()) {
      if (k != "file" && k != "copyOf" && k != "values") return "field \"store." + k + "\": unknown key";
      if (k != "values" && !v.is_string()) return "field \"store." + k + "\": expected a path";
      if (k == "values" && !v.is_object())
        return "field \"store.values\": expected an object of key → integer or string";
    }
  return "";
}

bool Harness::openStore(const Json& script, std::string& error) {
  const Json storeConfig = script.value("store", Json::object());
  // copyOf wins when the script gives both copyOf and file; with neither, the store lives in
  // memory.
  if (storeConfig.contains("copyOf")) {
    // A recorded save: the run works on a copy, so replaying never changes the recording.
    // A relative path is beside the script (a recording and its save travel together).
    std::filesystem::path fromPath = storeConfig["copyOf"].get<std::string>();
    if (fromPath.is_relative() && !scriptDir_.empty()) fromPath = scriptDir_ / fromPath;
    const std::string from = fromPath.string();
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) {
      error = "field \"store.copyOf\": no file " + from;
      return false;
    }
    char pattern[] = "/tmp/pim-sim-save-XXXXXX";
    // mkstemp() replaces the X characters in pattern with a unique name and creates the file. Just
    // the name is needed, so the descriptor is closed, and the copy below has to overwrite the
    // empty file.
    const int fd = mkstemp(pattern);
    if (fd < 0) {
      error = "field \"store.copyOf\": cannot make a temporary copy";
      return false;
    }
    close(fd);
    // Set before copying, so that the file is cleaned up even when the copy fails.
    tempStore_ = pattern;
    std::filesystem::copy_file(from, tempStore_, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "field \"store.copyOf\": cannot copy " + from + ": " + ec.message();
      return false;
    }
    store_ = store::SqliteStore::open(tempStore_.string());
  } else if (storeConfig.contains("file")) {
    store_ = store::SqliteStore::open(storeConfig["file"].get<std::string>());
  } else {
    store_ = store::SqliteStore::openInMemory();
  }
  // Values go in last and so override what the opened file or copied save holds for the same keys.
  if (storeConfig.contains("values")) {
    error = applyStoreValues(*store_, storeConfig["values"], "field \"store.values.");
    if (!error.empty()) return false;
  }
  return true;
}

void Harness::advance(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) {
    // The step is fixed and independent of real time: 60 frames are one simulated second however
    // long they take to compute.
    engine_->frame(kFrame);
    ++frames_;
  }
}

std::string Harness::startEngine() {
  EngineConfig config;
  config.assetsRoot = script_->value("assets", options_.assetsRoot);
  // A fixed default seed gives scripts that name none the same random seed on each run. script_
  // must be set before this is called.
  config.seed = script_->contains("seed") ? (*script_)["seed"].get<uint32_t>() : 12345u;
  engine_ = std::make_unique<Engine>(config);
  engine_->addSystem(std::make_unique<Input>());
  if (options_.configure) options_.configure(*engine_);
  // Subscribed after configure, so a scene change made during configure is not listed.
  engine_->activeSceneChanged.subscribe([this](const std::string&, const std::string& now) { scenes_.push_back(now); });
  return "";
}

Json Harness::serviceRecords() {
  Json all = carriedRecords_;
  if (options_.serviceRecords && engine_) {
    Json current = options_.serviceRecords(*engine_);
    for (auto& r : current) {
      // Records count frames from the start of their own session, while the report counts from the
      // start of the run. After a restart at frame 120, a record at frame 30 becomes 150. Carried
      // records were shifted when they were saved and are not shifted again.
      if (r.contains("frame") && r["frame"].is_number_integer())
        r["frame"] = r["frame"].get<int>() + sessionFrameOffset_;
      all.push_back(std::move(r));
    }
  }
  return all;
}

std::string Harness::restart() {
  // As the process ends: the records so far are kept, then the engine goes (every object's
  // OnDisable and OnDestroy), then the session (services, player data); the store stays.
  carriedRecords_ = serviceRecords();
  engine_.reset();
  session_.reset();
  store_->flush();
  // Moved after serviceRecords() has used the old offset; from here on the new session's records
  // are shifted by the frames run so far.
  sessionFrameOffset_ = frames_;
  std::string error = startEngine();
  if (!error.empty()) return error;
  // The true flag tells the hook that this is a restart on a store already in use; run() passes
  // false.
  if (options_.storeReady) session_ = options_.storeReady(*engine_, *store_, *script_, true, error);
  return error;
}

std::string Harness::runStep(const Json& step, size_t number, Json& report) {
  std::string error;
  const Verb* verb = verbs_.match(step, error);
  const std::string prefix = "step " + std::to_string(number) + (verb ? " (" + verb->name + ")" : std::string()) + ": ";
  if (!verb) return prefix + error;
  StepContext ctx{*this, *engine_, step, report};
  // A standard exception from a verb becomes an ordinary step failure, so run() can still finish
  // the report and remove the log sink.
  try {
    error = verb->run(ctx);
  } catch (const std::exception& e) {
    error = std::string("failed: ") + e.what();
  }
  return error.empty() ? "" : prefix + error;
}

Json Harness::run(const Json& script) {
  Json report = {{"ok", true},
                 {"frames", 0},
                 {"scenes", Json::array()},
                 {"reads", Json::array()},
                 {"failures", Json::array()},
                 {"log", Json::array()}};
  report_ = &report;
  auto fail = [&](const std::string& message, size_t step = 0) {
    report["ok"] = false;
    Json f = {{"error", message}, {"frame", frames_}};
    // Step 0 means the failure belongs to no step, as with a bad script or store, and the field is
    // left out.
    if (step) f["step"] = step;
    report["failures"].push_back(f);
  };
  // The same harness can run several scripts, so what the last run left is dropped first, in the
  // destructor's order.
  engine_.reset();
  session_.reset();
  store_.reset();
  removeTempStore();
  frames_ = 0;
  sessionFrameOffset_ = 0;
  carriedRecords_ = Json::array();
  marks_.clear();
  scenes_.clear();
  // A pointer to the caller's script, not a copy; startEngine() and restart() read it during the
  // run.
  script_ = &script;
  if (std::string error = checkScript(script); !error.empty()) {
    fail(error);
    report_ = nullptr;
    return report;
  }
  startEngine();

  Json& logLines = report["log"];
  int sink = log::addSink([&logLines, this](log::Level level, std::string_view m) {
    logLines.push_back({{"level", log::levelName(level)}, {"text", std::string(m)}, {"frame", frames_}});
  });
  std::string error;
  if (!openStore(script, error)) {
    fail(error);
  } else {
    if (options_.storeReady) session_ = options_.storeReady(*engine_, *store_, script, false, error);
    if (!error.empty()) {
      fail(error);
    } else {
      size_t number = 1;  // steps are counted from 1
      for (const auto& s : script["steps"]) {
        error = runStep(s, number, report);
        if (!error.empty()) {
          fail(error, number);
          // Later steps may depend on this one, so the run ends here, but the reporting below
          // still takes place.
          break;
        }
        ++number;
      }
    }
  }
  // The hooks run after a failure too, while the engine is still alive and the sink still catches
  // what they log.
  if (options_.report) options_.report(*engine_, report);
  if (options_.serviceRecords) report["services"] = serviceRecords();
  // The sink holds a reference into the local report and must be gone before this function
  // returns.
  log::removeSink(sink);
  report["frames"] = frames_;
  report["scenes"] = scenes_;
  report["activeScene"] = engine_->activeSceneName();
  // Verbs and the report hook get the report itself and can add failures without going through
  // fail(), so ok is settled again here.
  if (!report["failures"].empty()) report["ok"] = false;
  report_ = nullptr;
  script_ = nullptr;
  return report;
}

Json Harness::runFile(const std::string& path) {
  auto failed = [](const std::string& message) {
    return Json{{"ok", false}, {"failures", Json::array({{{"error", message}}})}};
  };
  std::ifstream in(path);
  if (!in) return failed(path + ": cannot read the script");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // The shared reader bounds the nesting first: a deeply nested value would otherwise overflow
  // the stack when it is compared or copied later.
  Json script;
  if (auto problem = parseJson(text, script)) {
    // Other problems, such as nesting that is too deep, are returned as they are and do not reach
    // the second parse.
    if (problem->rfind("malformed JSON", 0) != 0) return failed(path + ": " + *problem);
    // Broken JSON within the depth bound: report it as FILE:LINE:COL, where editors jump to.
    try {
      Json again = Json::parse(text);
      (void)again;
    } catch (const Json::parse_error& e) {
      // The parser counts bytes from 1 and lineAndColumn() from 0; a byte of 0 is kept at 0 so
      // that the subtraction cannot wrap.
      auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
      std::string what = e.what();
      // Drops the parser's own lead-in up to the first colon and space, as the position is already
      // given in front.
      if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
      return failed(path + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " +
                    excerpt(what, 160));
    }
    return failed(path + ": " + *problem);
  }
  // Lets openStore() find a relative copyOf beside the script. It is cleared after the run, so a
  // later direct call of run() does not resolve paths against this folder.
  scriptDir_ = std::filesystem::path(path).parent_path();
  Json report = run(script);
  scriptDir_.clear();
  return report;
}

}  // namespace pim::sim
