// The harness's own verbs: scenes, frames, input, reads and writes, expectations, the store,
// reflected operations, taps on named objects and restarts. The program's wiring adds the
// game's and the services' verbs (runtime_setup.cpp).

#include <cmath>
#include <limits>

#include "app/sim/harness.h"
#include "app/sim/harness_paths.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pim::sim {
namespace {

// Builds the table of script steps that a harness offers by itself. An entry pairs a verb's name
// and help text with argument specs, made by the small helpers here, and a body that gets the
// step, engine, harness and report through a StepContext. A body returns "" when the step worked
// or the error text when it did not; an expectation that does not hold is instead added to the
// report's failures. Values read along the way go to the report's reads, stamped with the frame
// count. Steps that need game time to pass call Harness::advance, and marks_ links a `mark` to
// later `expect` steps.
ArgSpec arg(const char* name, ArgType type, bool required = false) {
  ArgSpec a;
  a.name = name;
  a.type = type;
  a.required = required;
  return a;
}
// The verb bodies lean on these bounds and do not test them again: `frames`, for one, hands its
// number straight to advance.
ArgSpec ranged(const char* name, ArgType type, double min, double max, bool required = false) {
  ArgSpec a = arg(name, type, required);
  a.min = min;
  a.max = max;
  return a;
}
// A choice is always optional, so the body that reads it has to supply the default, as point does
// with "screen".
ArgSpec choice(const char* name, std::vector<std::string> choices) {
  ArgSpec a = arg(name, ArgType::String);
  a.choices = std::move(choices);
  return a;
}

// The tolerance reaches numbers directly in the value or inside nested arrays, so [1, 2.00005]
// equals [1, 2] at 1e-4. Arrays must have the same length. Objects go to the plain comparison at
// the end, which gives the numbers inside them no tolerance.
bool jsonEqual(const Json& a, const Json& b, double tolerance) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!jsonEqual(a[i], b[i], tolerance)) return false;
    return true;
  }
  return a == b;
}

// A record matches a pattern when every key of the pattern matches (objects recursively).
bool matches(const Json& record, const Json& pattern) {
  if (pattern.is_object()) {
    if (!record.is_object()) return false;
    // Keys that only the record has are ignored, so a pattern names just what matters, and an
    // empty pattern object matches any record that is an object.
    for (auto& [k, v] : pattern.items())
      if (!record.contains(k) || !matches(record[k], v)) return false;
    return true;
  }
  if (pattern.is_number() && record.is_number()) return pattern.get<double>() == record.get<double>();
  // Arrays end up here too and must be equal as a whole; a pattern array is not looked for inside
  // a longer one.
  return record == pattern;
}

// A pattern of `expect "services"` / `expect "log"`: a string is "kind/name" for services and
// a piece of the text for log lines; an object is matched key by key.
bool recordMatches(const Json& record, const Json& pattern, bool log) {
  if (pattern.is_string()) {
    const std::string p = pattern.get<std::string>();
    // A log pattern may sit anywhere in the text, while a service pattern must equal the whole
    // "kind/name". A record without the key reads as "", so it simply fails to match instead of
    // throwing.
    if (log) return record.value("text", "").find(p) != std::string::npos;
    return record.value("kind", "") + "/" + record.value("name", "") == p;
  }
  return matches(record, pattern);
}

// The fallback for an engine without an Input system is the same 1280 × 720 that the `screenSize`
// verb names as its default.
Vec2 screenSize(Engine& engine) {
  Input* input = engine.system<Input>();
  return input ? input->screenSize() : Vec2{1280, 720};
}

// An engine without a main camera gives nullopt, which the pointer verbs and `tapObject` turn into
// a step error.
std::optional<Vec2> worldToScreenByCamera(Engine& engine, Vec2 world) {
  render::Camera* camera = render::Camera::main(engine);
  if (!camera) return std::nullopt;
  return camera->worldToScreen(world, screenSize(engine));
}

}  // namespace

void Harness::registerOwnVerbs() {
  // Captures the harness, not an engine: options_ and engine_ are looked up at the moment of the
  // call, so after a `restart` the conversion works on the engine that is running then.
  auto worldToScreen = [this](Vec2 world) -> std::optional<Vec2> {
    return options_.worldToScreen ? options_.worldToScreen(*engine_, world) : worldToScreenByCamera(*engine_, world);
  };
  // Shared by the three pointer verbs, where the point is stored under the verb's own name.
  // Without "space" the numbers are already screen pixels and pass through unchanged; "world"
  // sends them through the conversion above. pixel is set only when "" is returned.
  auto point = [worldToScreen](StepContext& c, const char* verb, Vec2& pixel) -> std::string {
    const Json& p = c.step[verb];
    Vec2 v{p[0].get<float>(), p[1].get<float>()};
    if (c.step.value("space", "screen") == "screen") {
      pixel = v;
      return "";
    }
    std::optional<Vec2> px = worldToScreen(v);
    if (!px) return "no camera to turn the world point into a screen point";
    pixel = *px;
    return "";
  };
  // The harness adds Input to every run, so the lookup is not tested for null here.
  auto input = [](StepContext& c) -> Input& { return *c.engine.system<Input>(); };
  // The name is dereferenced without a test, so this may be used only for arguments declared as
  // ArgType::Key.
  auto keyOf = [](StepContext& c, const char* verb) { return *keyFromName(c.step[verb].get<std::string>()); };

  verbs_.add({"load",
              "loads assets/scenes/<name>.json now, as at start-up",
              {arg("load", ArgType::String)},
              [](StepContext& c) -> std::string {
                auto err = c.engine.loadSceneNow(c.step["load"].get<std::string>());
                return err ? err->describe() : "";
              }});
  verbs_.add({"loadFile",
              "loads a scene file from a path now",
              {arg("loadFile", ArgType::String)},
              [](StepContext& c) -> std::string {
                auto err = c.engine.loadSceneFileNow(c.step["loadFile"].get<std::string>());
                return err ? err->describe() : "";
              }});
  verbs_.add({"frames",
              "runs n frames of exactly 1/60 s",
              {ranged("frames", ArgType::Count, 0, kMaxFramesPerStep)},
              [](StepContext& c) -> std::string {
                c.harness.advance(c.step["frames"].get<int64_t>());
                return "";
              }});
  verbs_.add({"seconds",
              "runs round(s × 60) frames",
              {ranged("seconds", ArgType::Number, 0, static_cast<double>(kMaxFramesPerStep) / 60.0)},
              [](StepContext& c) -> std::string {
                // Rounds to the nearest whole frame, because a part of a frame cannot be run: 0.12
                // s is 7.2 frames and runs 7. The argument's upper bound is the frame limit
                // divided by 60, so both verbs share one ceiling.
                c.harness.advance(std::llround(c.step["seconds"].get<double>() * 60.0));
                return "";
              }});
  // Runs frames until a value reaches a bound or equals a value: playthroughs walk the hero
  // "until he is at the stairs" or wait "until the patrol has turned its back" rather than for
  // a number of frames worked out by hand. Reaching the frame limit first is a step error.
  verbs_.add({"until",
              "runs frames one at a time until the path's value is at least / at most a number or equals a value "
              "(checked before each frame); an error when it has not happened within maxSeconds (default 60)",
              {arg("until", ArgType::String), ranged("atLeast", ArgType::Number, -1e9, 1e9),
               ranged("atMost", ArgType::Number, -1e9, 1e9), arg("equals", ArgType::Any),
               ranged("maxSeconds", ArgType::Number, 0, static_cast<double>(kMaxFramesPerStep) / 60.0)},
              [](StepContext& c) -> std::string {
                const Json& s = c.step;
                // Counts the bounds given, since the argument specs can only say that each is
                // optional. None would leave nothing to wait for, and two would leave it open
                // which one decides.
                const int kinds = int(s.contains("atLeast")) + int(s.contains("atMost")) + int(s.contains("equals"));
                if (kinds != 1) return "needs exactly one of \"atLeast\", \"atMost\" or \"equals\"";
                const std::string path = s["until"].get<std::string>();
                // The limit is counted in frames, not in measured time: the default of 60 seconds
                // is 3600 frames, however fast they run.
                const int64_t limit = std::llround(s.value("maxSeconds", 60.0) * 60.0);
                Json value;
                // The value is tested before the limit, so a run of limit frames gets limit + 1
                // checks: with limit 3 the path is read at frames 0, 1, 2 and 3 and three frames
                // are run. maxSeconds 0 checks once and runs nothing.
                for (int64_t frame = 0;; ++frame) {
                  std::string error;
                  // A path that cannot be read ends the step at once instead of being tried again.
                  // To wait for an object that is still to appear, use its "exists" property with
                  // "equals": true.
                  if (!c.harness.read(path, value, error)) return error;
                  bool done = false;
                  if (s.contains("equals")) {
                    // The tolerance is fixed here; unlike `expect`, this verb has no argument for
                    // it.
                    done = jsonEqual(value, s["equals"], 1e-4);
                  } else {
                    // Tested on each pass, because "atLeast" and "atMost" compare doubles and a
                    // string or array cannot be converted to one.
                    if (!value.is_number()) return "\"" + path + "\" is not a number: " + value.dump();
                    const double v = value.get<double>();
                    done = s.contains("atLeast") ? v >= s["atLeast"].get<double>() : v <= s["atMost"].get<double>();
                  }
                  if (done) break;
                  if (frame >= limit) {
                    const char* kind = s.contains("equals") ? "equals" : s.contains("atLeast") ? "atLeast" : "atMost";
                    return "\"" + path + "\" is " + value.dump() + " after " + std::to_string(limit) +
                           " frames (wanted " + kind + " " + s[kind].dump() + ")";
                  }
                  c.harness.advance(1);
                }
                // Records the value that met the condition and the frame it was met at, so the
                // report shows how long the wait took.
                c.report["reads"].push_back({{"until", path}, {"value", value}, {"frame", c.harness.frames()}});
                return "";
              }});
  verbs_.add({"keyDown",
              "holds a key; seen from the next frame",
              {arg("keyDown", ArgType::Key)},
              [input, keyOf](StepContext& c) -> std::string {
                input(c).keyDown(keyOf(c, "keyDown"));
                return "";
              }});
  verbs_.add({"keyUp",
              "releases a key; seen from the next frame",
              {arg("keyUp", ArgType::Key)},
              [input, keyOf](StepContext& c) -> std::string {
                input(c).keyUp(keyOf(c, "keyUp"));
                return "";
              }});
  verbs_.add({"tap",
              "key down, one frame, key up (the release is seen by the next frame run)",
              {arg("tap", ArgType::Key)},
              [input, keyOf](StepContext& c) -> std::string {
                input(c).keyDown(keyOf(c, "tap"));
                // The frame has to run between the two calls; without it no frame would pass while
                // the key is down.
                c.harness.advance(1);
                input(c).keyUp(keyOf(c, "tap"));
                return "";
              }});
  // The three verbs differ only in the final Input call and the "button" argument, so one loop
  // registers them. name is copied into the body, which outlives the loop.
  for (const char* verb : {"pointerDown", "pointerUp", "pointerMove"}) {
    const std::string name = verb;
    const std::string help =
        name == "pointerDown"
            ? "presses a pointer button (0, the primary one, by default) at a screen pixel or a world point"
        : name == "pointerUp" ? "releases a pointer button at a screen pixel or a world point"
                              : "moves the pointer to a screen pixel or a world point";
    std::vector<ArgSpec> args = {arg(verb, ArgType::Point), choice("space", {"screen", "world"})};
    // pointerMove gets no "button" argument, so a script that gives it one is refused as having an
    // unknown argument.
    if (name != "pointerMove") args.push_back(ranged("button", ArgType::Count, 0, Input::kButtons - 1));
    verbs_.add({name, help, args, [input, point, name](StepContext& c) -> std::string {
                  Vec2 pixel;
                  if (std::string e = point(c, name.c_str(), pixel); !e.empty()) return e;
                  // Left out, the button is 0. For pointerMove this is the value too, but the move
                  // does not use it.
                  const int button = c.step.value("button", 0);
                  if (name == "pointerDown")
                    input(c).pointerDown(button, pixel);
                  else if (name == "pointerUp")
                    input(c).pointerUp(button, pixel);
                  else
                    input(c).pointerMove(pixel);
                  return "";
                }});
  }
  {
    ArgSpec size = arg("screenSize", ArgType::Point);
    verbs_.add({"screenSize",
                "sets the screen size in pixels (default 1280 × 720) for pointers, canvases and cameras",
                {size},
                [input](StepContext& c) -> std::string {
                  const Json& s = c.step["screenSize"];
                  const float w = s[0].get<float>(), h = s[1].get<float>();
                  if (s.size() != 2 || w < 16 || h < 16 || w > 16384 || h > 16384)
                    return "expected [width, height], each from 16 to 16384 pixels";
                  input(c).setScreenSize({w, h});
                  return "";
                }});
  }
  verbs_.add({"touches",
              "sets the number of fingers on the screen",
              {ranged("touches", ArgType::Count, 0, 10)},
              [input](StepContext& c) -> std::string {
                input(c).setTouchCount(c.step["touches"].get<int>());
                return "";
              }});
  verbs_.add({"focus",
              "the window gains (true) or loses (false) the keyboard focus; seen from the next frame",
              {arg("focus", ArgType::Bool)},
              [input](StepContext& c) -> std::string {
                input(c).setFocus(c.step["focus"].get<bool>());
                return "";
              }});
  // The upper bound is the largest float, so that converting the script's number to float in the
  // body cannot overflow to infinity.
  verbs_.add({"timeScale",
              "sets the time scale (0 pauses game time; the engine clamps it to 100 and runs at most 50 fixed "
              "steps a frame)",
              {ranged("timeScale", ArgType::Number, 0, std::numeric_limits<float>::max())},
              [](StepContext& c) -> std::string {
                c.engine.time().setTimeScale(c.step["timeScale"].get<float>());
                return "";
              }});
  verbs_.add({"get",
              "appends {path, value, frame} to the report's reads",
              {arg("get", ArgType::String)},
              [](StepContext& c) -> std::string {
                Json value;
                std::string error;
                const std::string path = c.step["get"].get<std::string>();
                if (!c.harness.read(path, value, error)) return error;
                c.report["reads"].push_back({{"path", path}, {"value", value}, {"frame", c.harness.frames()}});
                return "";
              }});
  verbs_.add({"set",
              "writes a value to a path",
              {arg("set", ArgType::String), arg("value", ArgType::Any, true)},
              [](StepContext& c) -> std::string {
                std::string error;
                // The returned bool can be ignored because write leaves a reason in error in each
                // case it refuses; an empty string here means the value was set.
                c.harness.write(c.step["set"].get<std::string>(), c.step["value"], error);
                return error;
              }});
  verbs_.add(
      {"expect",
       "checks a path's value (equals, numbers within the tolerance) or the \"services\" / \"log\" records "
       "(contains / notContains, since a mark); a mismatch is a failure and the run goes on",
       {arg("expect", ArgType::String), arg("equals", ArgType::Any), ranged("tolerance", ArgType::Number, 0, 1e9),
        arg("contains", ArgType::Any), arg("notContains", ArgType::Any), arg("since", ArgType::String)},
       [this](StepContext& c) -> std::string {
         const Json& s = c.step;
         const int kinds = int(s.contains("equals")) + int(s.contains("contains")) + int(s.contains("notContains"));
         // Two kinds of bad outcome are kept apart in this verb: a step that makes no sense
         // returns a text and stops the run, while a check that does not hold is added to
         // "failures" and returns "".
         if (kinds != 1) return "needs exactly one of \"equals\", \"contains\" or \"notContains\"";
         const std::string path = s["expect"].get<std::string>();
         if (s.contains("equals")) {
           if (s.contains("since")) return "\"since\" goes with \"contains\" or \"notContains\"";
           Json value;
           std::string error;
           // A path that cannot be read is a step error, not a failed expectation, so a misspelt
           // name stops the run instead of looking like a wrong value.
           if (!c.harness.read(path, value, error)) return error;
           if (!jsonEqual(value, s["equals"], s.value("tolerance", 1e-4)))
             c.report["failures"].push_back(
                 {{"expect", path}, {"equals", s["equals"]}, {"actual", value}, {"frame", c.harness.frames()}});
           return "";
         }
         if (s.contains("tolerance")) return "\"tolerance\" goes with \"equals\"";
         if (path != "services" && path != "log")
           return "\"contains\" and \"notContains\" look at \"services\" or \"log\", not \"" + path + "\"";
         const bool log = path == "log";
         size_t from = 0;
         if (s.contains("since")) {
           auto it = marks_.find(s["since"].get<std::string>());
           if (it == marks_.end()) return "no mark \"" + s["since"].get<std::string>() + "\"";
           // A mark holds two counts, service records first and log lines second. They serve as
           // start indices: a mark taken at 4 records leaves records 4 and 5 to search when there
           // are 6 now.
           from = log ? it->second.second : it->second.first;
         }
         const Json records = log ? c.report["log"] : serviceRecords();
         const bool wanted = s.contains("contains");
         const Json& pattern = wanted ? s["contains"] : s["notContains"];
         bool found = false;
         for (size_t i = from; i < records.size() && !found; ++i) found = recordMatches(records[i], pattern, log);
         // One test serves both forms: "contains" fails when nothing was found, "notContains" when
         // something was. With no records after the mark, "contains" therefore fails and
         // "notContains" holds.
         if (found != wanted) {
           Json f = {{"expect", path}, {wanted ? "contains" : "notContains", pattern}, {"frame", c.harness.frames()}};
           if (s.contains("since")) f["since"] = s["since"];
           c.report["failures"].push_back(f);
         }
         return "";
       }});
  verbs_.add({"mark",
              "names this point of the run for a later expect's \"since\"",
              {arg("mark", ArgType::String)},
              [this](StepContext& c) -> std::string {
                // Stores counts rather than copies of the records, which works as long as both
                // lists only grow at the end. Using a name a second time moves that mark to the
                // present point.
                marks_[c.step["mark"].get<std::string>()] = {serviceRecords().size(), c.report["log"].size()};
                return "";
              }});
  // The lone quote passed as `where` is the text that comes before the key in an error message, so
  // a refused value is reported with its key in quotes.
  verbs_.add({"storeSet",
              "writes store keys (32-bit integers or strings)",
              {arg("storeSet", ArgType::Object)},
              [this](StepContext& c) -> std::string { return applyStoreValues(*store_, c.step["storeSet"], "\""); }});
  verbs_.add({"storeGet",
              "appends {store, value, frame} to reads (null when missing)",
              {arg("storeGet", ArgType::String)},
              [this](StepContext& c) -> std::string {
                const std::string k = c.step["storeGet"].get<std::string>();
                // Stays null for a key the store does not have, which tells it apart from a stored
                // 0 or empty string.
                Json value = nullptr;
                if (store_->hasKey(k)) {
                  // Finds out which kind of value the key holds. The key is known to exist, so
                  // getting this default back means it does not hold a string, and it is read as
                  // an integer instead.
                  const std::string sentinel = "\x01missing";
                  const std::string text = store_->getString(k, sentinel);
                  value = text != sentinel ? Json(text) : Json(store_->getInt(k));
                }
                c.report["reads"].push_back({{"store", k}, {"value", value}, {"frame", c.harness.frames()}});
                return "";
              }});
  verbs_.add({"call",
              "calls a reflected operation of a global (\"Global.op\") or a component (\"Object/Component.op\") "
              "and appends {call, args, value, frame} to reads",
              {arg("call", ArgType::String), arg("args", ArgType::List)},
              [](StepContext& c) -> std::string {
                const std::string path = c.step["call"].get<std::string>();
                // Left out, "args" becomes an empty list, so an operation without parameters needs
                // only its path.
                const Json args = c.step.value("args", Json::array());
                std::string owner, operation;
                if (!splitPath(path, owner, operation))
                  return "\"" + path + "\" is not Global.operation or Object/Component.operation";
                // Uses the same lookup as path reads and writes, so an operation's owner is named
                // just as a field's owner is, with the same precedence of globals, then
                // components.
                const Owner target = resolveOwner(c.engine, owner);
                if (!target.type) {
                  // Operations need a reflected type, which a bare object path does not give. The
                  // message spells out the form to use: calling "Hero.jump" suggests
                  // "Hero/Component.jump".
                  if (target.object)
                    return "\"" + owner + "\" is an object; name its component: \"" + owner + "/Component." +
                           operation + "\"";
                  return "no global, object or component \"" + owner + "\"";
                }
                FieldContext ctx;
                Engine* engine = &c.engine;
                // Lets object names among the arguments be looked up in this engine during the
                // call, inactive objects included.
                ctx.resolveNow = [engine](std::string_view n) { return engine->findIncludingInactive(n); };
                Json result;
                std::string error = callOperation(*target.type, target.instance, operation, args, result, ctx);
                if (!error.empty()) return error;
                c.report["reads"].push_back(
                    {{"call", path}, {"args", args}, {"value", result}, {"frame", c.harness.frames()}});
                return "";
              }});
  verbs_.add({"tapObject",
              "presses and, one frame later, releases the pointer at a named object's place on screen: a canvas "
              "object's rectangle centre, else its world position through the main camera",
              {arg("tapObject", ArgType::String), choice("space", {"world", "canvas"})},
              [input, worldToScreen](StepContext& c) -> std::string {
                const std::string name = c.step["tapObject"].get<std::string>();
                // Searches inactive objects as well, so that a hidden object gets its own message
                // below instead of being reported as missing.
                GameObject* go = c.engine.findIncludingInactive(name);
                if (!go) return "no object \"" + name + "\"";
                if (!go->activeInHierarchy()) return "\"" + name + "\" is not active";
                auto* rect = go->getComponent<ui::RectTransform>();
                // Without "space" the object decides: one with a RectTransform on a canvas is
                // tapped there, anything else at its world position. A script can still force
                // "world" for a canvas object.
                std::string space = c.step.value("space", rect && rect->canvas() ? "canvas" : "world");
                Vec2 pixel;
                if (space == "canvas") {
                  // Needed for a script that asks for "canvas" itself; the default picks it only
                  // when both pointers are set.
                  if (!rect || !rect->canvas()) return "\"" + name + "\" is not on a canvas";
                  const auto corners = rect->screenCorners();
                  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre:
                  // (100, 200) and (300, 260) give (200, 230).
                  pixel = (corners[0] + corners[2]) * 0.5f;
                } else {
                  // Drops z, since the conversion takes a flat world point.
                  std::optional<Vec2> px = worldToScreen(go->transform().position().xy());
                  if (!px) return "no camera to turn \"" + name + "\"'s position into a screen point";
                  pixel = *px;
                }
                // The pointer is moved there first, so the press does not come from a place where
                // the pointer has not been. The frame run afterwards passes with the button held.
                input(c).pointerMove(pixel);
                input(c).pointerDown(0, pixel);
                c.harness.advance(1);
                // Releases at the pixel worked out before the frame, even if the object has moved
                // during it. No frame runs after this, so the release is seen by the next step
                // that runs one.
                input(c).pointerUp(0, pixel);
                c.report["reads"].push_back(
                    {{"tapObject", name}, {"pixel", {pixel.x, pixel.y}}, {"frame", c.harness.frames()}});
                return "";
              }});
  verbs_.add({"restart",
              "ends the game as the process would end (every object destroyed, services and player data closed, the "
              "store flushed) and starts it again on the same store; load the start scene next",
              {arg("restart", ArgType::Bool)},
              [](StepContext& c) -> std::string {
                // The verb takes a boolean because a step needs some value; false does nothing and
                // counts as success.
                if (!c.step["restart"].get<bool>()) return "";
                // Must stay the last action of the body: the engine this step was handed ends
                // here, so c.engine is not to be used afterwards. A failed start comes back as the
                // step's error.
                return c.harness.restart();
              }});
}

}  // namespace pim::sim
