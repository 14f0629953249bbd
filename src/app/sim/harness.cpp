#include "app/sim/harness.h"

#include "platform/core/json_read.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/sqlite_store.h"

namespace pim::sim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Splits "A/B/Comp.field" at the last '.' that comes after the last '/'.
bool splitPath(const std::string& path, std::string& owner, std::string& member) {
  size_t slash = path.rfind('/');
  size_t dot = path.find('.', slash == std::string::npos ? 0 : slash);
  if (dot == std::string::npos || dot == 0 || dot + 1 >= path.size()) return false;
  owner = path.substr(0, dot);
  member = path.substr(dot + 1);
  return true;
}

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

Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

bool readVec(const Json& j, Vec3& out, std::string& error) {
  FieldContext ctx;
  error = FieldCodec<Vec3>::fromJson(out, j, ctx);
  return error.empty();
}

// What a path's owner names: a reflected global or component (type + instance), else an object.
struct Owner {
  const TypeInfo* type = nullptr;
  void* instance = nullptr;
  GameObject* object = nullptr;
};

Owner resolveOwner(Engine& engine, const std::string& owner) {
  if (const auto* g = ReflectedGlobals::find(owner)) return {&g->type(), g->instance(), nullptr};
  // Object/Path/Component?
  if (size_t slash = owner.rfind('/'); slash != std::string::npos)
    if (GameObject* go = engine.findIncludingInactive(owner.substr(0, slash)))
      if (Component* c = go->getComponent(owner.substr(slash + 1))) return {&c->typeInfo(), c, nullptr};
  return {nullptr, nullptr, engine.findIncludingInactive(owner)};
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {}
Harness::~Harness() {
  engine_.reset();
  session_.reset();
  store_.reset();
}

bool Harness::openStore(const Json& script, std::string& error) {
  const Json storeConfig = script.value("store", Json::object());
  if (!storeConfig.is_object()) {
    error = "field \"store\": expected an object";
    return false;
  }
  if (storeConfig.contains("file")) {
    if (!storeConfig["file"].is_string()) {
      error = "field \"store.file\": expected a path";
      return false;
    }
    store_ = store::SqliteStore::open(storeConfig["file"].get<std::string>());
  } else {
    store_ = store::SqliteStore::openInMemory();
  }
  if (storeConfig.contains("values")) {
    if (!storeConfig["values"].is_object()) {
      error = "field \"store.values\": expected an object of key → integer or string";
      return false;
    }
    store::KeyValueStore::Batch batch(*store_);
    for (auto& [k, v] : storeConfig["values"].items()) {
      if (v.is_number_integer()) store_->setInt(k, v.get<int>());
      else if (v.is_string()) store_->setString(k, v.get<std::string>());
      else {
        error = "field \"store.values." + k + "\": expected an integer or a string";
        return false;
      }
    }
  }
  return true;
}

void Harness::advance(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->frame(kFrame);
    ++frames_;
  }
}

bool Harness::read(const std::string& path, Json& value, std::string& error) {
  std::string owner, member;
  if (!splitPath(path, owner, member)) {
    error = "\"" + path + "\" is not Object.property, Object/Component.field or Global.field";
    return false;
  }
  const Owner target = resolveOwner(*engine_, owner);
  if (target.type) {
    if (getField(*target.type, target.instance, member, value)) return true;
    error = target.type->name + " has no field \"" + member + "\"";
    return false;
  }
  GameObject* go = target.object;
  if (member == "exists") {
    value = go != nullptr;
    return true;
  }
  if (!go) {
    error = "no object or component \"" + owner + "\"";
    return false;
  }
  Transform& t = go->transform();
  if (member == "name") value = go->name();
  else if (member == "tag") value = go->tag();
  else if (member == "layer") value = go->layer();
  else if (member == "active") value = go->activeInHierarchy();
  else if (member == "activeSelf") value = go->activeSelf();
  else if (member == "position") value = vec(t.position());
  else if (member == "localPosition") value = vec(t.localPosition());
  else if (member == "scale") value = vec(t.localScale());
  else if (member == "rotation") value = t.rotation();
  else if (member == "components") {
    value = Json::array();
    for (auto& c : go->components()) value.push_back(c->typeInfo().name);
  } else {
    error = "objects have no property \"" + member + "\"";
    return false;
  }
  return true;
}

bool Harness::write(const std::string& path, const Json& value, std::string& error) {
  std::string owner, member;
  if (!splitPath(path, owner, member)) {
    error = "\"" + path + "\" is not Object.property, Object/Component.field or Global.field";
    return false;
  }
  FieldContext ctx;
  ctx.resolveNow = [this](std::string_view n) { return engine_->findIncludingInactive(n); };
  const Owner target = resolveOwner(*engine_, owner);
  if (target.type) {
    error = setField(*target.type, target.instance, member, value, ctx);
    return error.empty();
  }
  GameObject* go = target.object;
  if (!go) {
    error = "no object or component \"" + owner + "\"";
    return false;
  }
  Vec3 v;
  if (member == "name" && value.is_string()) go->setName(value.get<std::string>());
  else if (member == "tag" && value.is_string()) go->setTag(value.get<std::string>());
  else if (member == "layer" && value.is_number_integer()) go->setLayer(value.get<int>());
  else if ((member == "active" || member == "activeSelf") && value.is_boolean()) go->setActive(value.get<bool>());
  else if (member == "position") {
    if (!readVec(value, v, error)) return false;
    go->transform().setPosition(v);
  } else if (member == "localPosition") {
    if (!readVec(value, v, error)) return false;
    go->transform().setLocalPosition(v);
  } else if (member == "scale") {
    if (!readVec(value, v, error)) return false;
    if (value.size() == 2) v.z = 1;
    go->transform().setLocalScale(v);
  } else if (member == "rotation" && value.is_number()) go->transform().setLocalRotation(value.get<float>());
  else {
    error = "cannot set \"" + member + "\" to " + value.dump();
    return false;
  }
  return true;
}

bool Harness::step(const Json& s, Json& report, std::string& error) {
  Input& input = *engine_->system<Input>();
  auto keyArg = [&](const char* verb, Key& key) {
    if (!s[verb].is_string() || !keyFromName(s[verb].get<std::string>())) {
      error = "\"" + std::string(verb) + "\": unknown key " + s[verb].dump();
      return false;
    }
    key = *keyFromName(s[verb].get<std::string>());
    return true;
  };
  auto pointArg = [&](const char* verb, Vec2& pixel) {
    Vec3 p;
    if (!readVec(s[verb], p, error)) return false;
    std::string space = s.value("space", "screen");
    if (space == "screen") {
      pixel = p.xy();
      return true;
    }
    if (space != "world") {
      error = "\"space\" must be \"screen\" or \"world\"";
      return false;
    }
    std::optional<Vec2> px = options_.worldToScreen ? options_.worldToScreen(*engine_, p.xy()) : std::nullopt;
    if (!px) {
      error = "no camera to turn the world point into a screen point";
      return false;
    }
    pixel = *px;
    return true;
  };

  Key key{};
  Vec2 pixel;
  if (s.contains("frames")) {
    if (!s["frames"].is_number_integer() || s["frames"].get<int>() < 0) {
      error = "\"frames\" must be a count";
      return false;
    }
    advance(s["frames"].get<int>());
  } else if (s.contains("seconds")) {
    if (!s["seconds"].is_number()) {
      error = "\"seconds\" must be a number";
      return false;
    }
    advance(static_cast<int>(std::lround(s["seconds"].get<double>() * 60.0)));
  } else if (s.contains("load")) {
    if (!s["load"].is_string()) {
      error = "\"load\" must be a scene name";
      return false;
    }
    if (auto err = engine_->loadSceneNow(s["load"].get<std::string>())) {
      error = err->describe();
      return false;
    }
  } else if (s.contains("loadFile")) {
    if (!s["loadFile"].is_string()) {
      error = "\"loadFile\" must be a path";
      return false;
    }
    if (auto err = engine_->loadSceneFileNow(s["loadFile"].get<std::string>())) {
      error = err->describe();
      return false;
    }
  } else if (s.contains("keyDown")) {
    if (!keyArg("keyDown", key)) return false;
    input.keyDown(key);
  } else if (s.contains("keyUp")) {
    if (!keyArg("keyUp", key)) return false;
    input.keyUp(key);
  } else if (s.contains("tap")) {
    if (!keyArg("tap", key)) return false;
    input.keyDown(key);
    advance(1);
    input.keyUp(key);
  } else if (s.contains("pointerDown")) {
    if (!pointArg("pointerDown", pixel)) return false;
    input.pointerDown(0, pixel);
  } else if (s.contains("pointerUp")) {
    if (!pointArg("pointerUp", pixel)) return false;
    input.pointerUp(0, pixel);
  } else if (s.contains("pointerMove")) {
    if (!pointArg("pointerMove", pixel)) return false;
    input.pointerMove(pixel);
  } else if (s.contains("touches")) {
    input.setTouchCount(s["touches"].get<int>());
  } else if (s.contains("timeScale")) {
    if (!s["timeScale"].is_number()) {
      error = "\"timeScale\" must be a number";
      return false;
    }
    engine_->time().setTimeScale(s["timeScale"].get<float>());
  } else if (s.contains("get")) {
    if (!s["get"].is_string()) {
      error = "\"get\" must be a path";
      return false;
    }
    Json value;
    if (!read(s["get"].get<std::string>(), value, error)) return false;
    report["reads"].push_back({{"path", s["get"]}, {"value", value}, {"frame", frames_}});
  } else if (s.contains("set")) {
    if (!s["set"].is_string() || !s.contains("value")) {
      error = "\"set\" needs a path and a \"value\"";
      return false;
    }
    if (!write(s["set"].get<std::string>(), s["value"], error)) return false;
  } else if (s.contains("expect")) {
    if (!s["expect"].is_string() || !s.contains("equals")) {
      error = "\"expect\" needs a path and \"equals\"";
      return false;
    }
    Json value;
    if (!read(s["expect"].get<std::string>(), value, error)) return false;
    double tolerance = s.value("tolerance", 1e-4);
    if (!jsonEqual(value, s["equals"], tolerance)) {
      report["failures"].push_back({{"expect", s["expect"]}, {"equals", s["equals"]}, {"actual", value}, {"frame", frames_}});
    }
  } else if (s.contains("storeSet")) {
    if (!s["storeSet"].is_object()) {
      error = "\"storeSet\" must be an object of key → value";
      return false;
    }
    for (auto& [k, v] : s["storeSet"].items()) {
      if (v.is_number_integer()) store_->setInt(k, v.get<int>());
      else if (v.is_string()) store_->setString(k, v.get<std::string>());
      else {
        error = "\"storeSet." + k + "\": expected an integer or a string";
        return false;
      }
    }
  } else if (s.contains("storeGet")) {
    if (!s["storeGet"].is_string()) {
      error = "\"storeGet\" must be a key";
      return false;
    }
    std::string k = s["storeGet"].get<std::string>();
    Json value = nullptr;
    if (store_->hasKey(k)) {
      std::string sentinel = "\x01missing";
      std::string text = store_->getString(k, sentinel);
      value = text != sentinel ? Json(text) : Json(store_->getInt(k));
    }
    report["reads"].push_back({{"store", k}, {"value", value}, {"frame", frames_}});
  } else if (!(options_.extraStep && options_.extraStep(*engine_, s, report, error))) {
    if (error.empty()) error = "unknown step " + s.dump();
    return false;
  }
  return true;
}

Json Harness::run(const Json& script) {
  Json report = {{"ok", true}, {"frames", 0}, {"scenes", Json::array()}, {"reads", Json::array()},
                 {"failures", Json::array()}, {"log", Json::array()}};
  auto fail = [&](const std::string& message) {
    report["ok"] = false;
    report["failures"].push_back({{"error", message}, {"frame", frames_}});
  };
  if (!script.is_object()) {
    fail("a script is an object with a \"steps\" list");
    return report;
  }
  EngineConfig config;
  config.assetsRoot = script.value("assets", options_.assetsRoot);
  config.seed = script.value("seed", 12345u);
  engine_.reset();
  session_.reset();
  frames_ = 0;
  scenes_.clear();
  engine_ = std::make_unique<Engine>(config);
  engine_->addSystem(std::make_unique<Input>());
  if (options_.configure) options_.configure(*engine_);
  engine_->activeSceneChanged.subscribe([this](const std::string&, const std::string& now) { scenes_.push_back(now); });

  Json& logLines = report["log"];
  int sink = log::addSink([&logLines, this](log::Level level, std::string_view m) {
    logLines.push_back({{"level", log::levelName(level)}, {"text", std::string(m)}, {"frame", frames_}});
  });
  std::string error;
  if (!openStore(script, error)) {
    fail(error);
  } else {
    if (options_.storeReady) session_ = options_.storeReady(*engine_, *store_, script, error);
    if (!error.empty()) {
      fail(error);
    } else if (!script.contains("steps") || !script["steps"].is_array()) {
      fail("field \"steps\": expected a list of steps");
    } else {
      size_t i = 0;
      for (const auto& s : script["steps"]) {
        error.clear();
        if (!s.is_object() || !step(s, report, error)) {
          fail("step " + std::to_string(i) + ": " + (error.empty() ? std::string("a step is an object") : error));
          break;
        }
        ++i;
      }
    }
  }
  if (options_.report) options_.report(*engine_, report);
  log::removeSink(sink);
  report["frames"] = frames_;
  report["scenes"] = scenes_;
  report["activeScene"] = engine_->activeSceneName();
  if (!report["failures"].empty()) report["ok"] = false;
  return report;
}

Json Harness::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {{"ok", false}, {"failures", Json::array({{{"error", path + ": cannot read the script"}}})}};
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The shared reader bounds the nesting: a deeply nested value would otherwise overflow the
  // stack when it is compared or copied later.
  Json script;
  if (auto problem = parseJson(buffer.str(), script))
    return {{"ok", false}, {"failures", Json::array({{{"error", path + ": " + *problem}}})}};
  return run(script);
}

}  // namespace pim::sim
