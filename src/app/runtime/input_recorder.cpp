/*
 * Collects the inputs fed to the game with their frame numbers and turns them into a script. The
 * constructor hooks record() into the input's feed, script() converts the absolute frame numbers
 * into waits between steps, and write() lays the result out as text. The script names a save copy
 * only if snapshotSave succeeded beforehand.
 */
#include "app/runtime/input_recorder.h"

#include <filesystem>
#include <fstream>

#include "platform/store/sqlite_store.h"

namespace pim::app {

InputRecorder::InputRecorder(Engine& engine, Input& input, Session session)
    : engine_(engine), input_(input), session_(std::move(session)) {
  // The screen the session starts on: pointer pixels, canvases and the camera depend on it.
  entries_.push_back({0, {{"screenSize", {input_.screenSize().x, input_.screenSize().y}}}});
  // The listener captures `this`, so the recorder must stay at one address; the destructor unhooks
  // it before entries_ goes away.
  input_.setFeedListener([this](const InputFeed& f) { record(f); });
}

InputRecorder::~InputRecorder() { input_.setFeedListener(nullptr); }

void InputRecorder::record(const InputFeed& f) {
  // Fed between frames, so sampled by the next one: the replay feeds it after as many frames.
  const int frame = engine_.time().frameCount();
  Json step;
  switch (f.kind) {
    case InputFeed::Kind::KeyDown:
      step = {{"keyDown", std::string(keyName(f.key))}};
      break;
    case InputFeed::Kind::KeyUp:
      step = {{"keyUp", std::string(keyName(f.key))}};
      break;
    case InputFeed::Kind::Move:
      step = {{"pointerMove", {f.pixel.x, f.pixel.y}}};
      break;
    case InputFeed::Kind::ButtonDown:
    case InputFeed::Kind::ButtonUp:
      step = {{f.kind == InputFeed::Kind::ButtonDown ? "pointerDown" : "pointerUp", {f.pixel.x, f.pixel.y}}};
      // Button 0 is implied by leaving the field out: a press of button 1 at (40, 50) gives
      // "pointerDown": [40, 50] with "button": 1, the same press of button 0 only the position.
      if (f.button != 0) step["button"] = f.button;
      break;
    case InputFeed::Kind::Touches:
      step = {{"touches", f.touches}};
      break;
    case InputFeed::Kind::ScreenSize:
      step = {{"screenSize", {f.pixel.x, f.pixel.y}}};
      break;
  }
  entries_.push_back({frame, std::move(step)});
}

std::string InputRecorder::snapshotSave(store::KeyValueStore& save) {
  auto* sqlite = dynamic_cast<store::SqliteStore*>(&save);
  if (!sqlite || sqlite->path().empty() || sqlite->path() == ":memory:")
    return "the save is kept in memory; the replay starts from a fresh save";
  save.flush();  // the write-ahead log into the file, so one file holds the whole save
  const std::filesystem::path script(session_.file);
  const std::filesystem::path copy = script.string() + ".save.db";
  std::error_code ec;
  std::filesystem::copy_file(sqlite->path(), copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return "cannot copy the save to " + copy.string() + ": " + ec.message();
  // Set only after a successful copy, and without the directory: for out/rec.json it is
  // "rec.json.save.db".
  saveCopy_ = copy.filename().string();
  return "";
}

Json InputRecorder::script() const {
  Json steps = Json::array();
  steps.push_back({{"load", session_.startScene}});
  // `at` is the frame the script has reached so far. Entries at frames 0, 3 and 3 in a session of
  // 10 frames give step, wait 3, step, step, wait 7; inputs of the same frame keep their order
  // with no wait between them.
  int at = 0;
  for (const auto& e : entries_) {
    if (e.frame > at) steps.push_back({{"frames", e.frame - at}});
    at = std::max(at, e.frame);
    steps.push_back(e.step);
  }
  const int total = engine_.time().frameCount();
  // Frames after the last input count too, so the replay runs as long as the session did.
  if (total > at) steps.push_back({{"frames", total - at}});
  Json script = {{"description", "a session recorded by pim --record"},
                 {"seed", session_.seed},
                 {"recorded", {{"startScene", session_.startScene}, {"frames", total}, {"inputs", entries_.size()}}},
                 {"steps", steps}};
  if (!saveCopy_.empty()) script["store"] = {{"copyOf", saveCopy_}};
  return script;
}

std::string InputRecorder::write() const {
  std::ofstream out(session_.file);
  if (!out) return "cannot write " + session_.file;
  // One step a line: a recording stays readable and diffs well.
  const Json s = script();
  out << "{\n";
  // "store" is missing when no save was copied, hence the contains test.
  for (const char* key : {"description", "seed", "recorded", "store"})
    if (s.contains(key)) out << "  \"" << key << "\": " << s[key].dump() << ",\n";
  out << "  \"steps\": [\n";
  // The list is never empty, since script() begins it with the load step; the last step gets no
  // comma.
  for (size_t i = 0; i < s["steps"].size(); ++i)
    out << "    " << s["steps"][i].dump() << (i + 1 < s["steps"].size() ? ",\n" : "\n");
  out << "  ]\n}\n";
  return out ? "" : "cannot write " + session_.file;
}

}  // namespace pim::app
