/*
 * Turns scene and prefab JSON into staged GameObjects, or into the first error met, with its file,
 * object path and field. Each top-level entry goes through two stages: expand replaces prefab
 * instances by plain JSON, then buildObject creates objects and components from the result.
 * References met on the way are queued in the shared Build state and bound by resolveAll after the
 * last object exists, so data may name an object that comes later. A failed build empties the
 * staged lists. Prefab documents are cached by name, and a single prefab is built as a scene with
 * one entry.
 */
#include "platform/core/scene_loader.h"

#include <cmath>

#include "platform/core/json_read.h"
#include "platform/core/log.h"

namespace pim {
namespace {

// Prefab instances inside prefab instances: a prefab that (through others) contains itself ends here.
constexpr int kMaxPrefabDepth = 16;
// Objects inside objects ("children"), counted from the scene's top level, prefab contents included.
constexpr int kMaxObjectDepth = 64;
// Objects one scene load may build, prefab expansions included: a few prefabs that each hold
// many instances of the next would otherwise grow without bound.
constexpr int kMaxObjectsPerLoad = 20000;
// Transform values from data (position, scale, rotation) stay within this magnitude.
constexpr double kMaxTransformValue = 1e6;
// Key that expand adds to the root of an expanded instance. Its value is the root's name in the
// prefab file, and buildObject takes its presence as the start of a new reference scope.
constexpr const char* kPrefabRootMarker = "__prefab_root";

bool isObjectKey(const std::string& key) {
  // "prefab" and "overrides" are missing on purpose: expand uses them up, so they do not reach
  // buildObject. The marker is listed because expand adds it to the same JSON.
  static const char* keys[] = {"name", "tag", "layer", "active", "position", "scale", "rotation", "components", "children", kPrefabRootMarker};
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// Top-level objects get no leading slash: "" and "Door" give "Door", then "Door" and "Handle" give
// "Door/Handle".
std::string joinPath(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// The string under `key` of an object entry, or `fallback` when missing or not a string.
std::string stringOr(const Json& object, const char* key, const std::string& fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A transform number: finite and within kMaxTransformValue.
std::string checkTransformValue(double value) {
  // The finite test is needed for NaN, which compares false with the limit. Exactly 1000000 is
  // still accepted.
  if (!std::isfinite(value) || std::fabs(value) > kMaxTransformValue)
    return "number out of range (transform values lie within ±1000000)";
  return "";
}

}  // namespace

int SceneLoader::currentFormatVersion() { return kSceneFormatVersion; }

std::optional<std::string> SceneLoader::migrate(Json& doc) {
  // Scenes and prefabs written before files carried a version are version 1.
  int version = 1;
  if (doc.is_object() && doc.contains("version")) {
    const Json& v = doc["version"];
    // The upper bound keeps the cast to int below in range.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
      return "expected a format version number of at least 1, got " + describeJson(v);
    version = static_cast<int>(v.get<long long>());
    // Removing the key marks the document as migrated. buildSceneJson relies on this: it calls
    // itself again after migrating and would not end if the key stayed.
    doc.erase("version");
  }
  if (version > kSceneFormatVersion)
    return "format version " + std::to_string(version) + " is newer than this game reads (" +
           std::to_string(kSceneFormatVersion) + ")";
  // Each older version is brought forward one step at a time here, the one place that knows the
  // history of the format: `if (version == N) { ...rewrite doc to N + 1...; ++version; }`.
  // Version 1 is the current format, so there is nothing to rewrite yet.
  return std::nullopt;
}

namespace {

}  // namespace

// Working state of one buildSceneJson call. The loader, engine and staged lists are borrowed, and
// the limits and queued references span all entries of the scene.
struct SceneLoader::Build {
  SceneLoader& loader;
  Engine& engine;
  StagedObjects& staged;
  // File named in errors; expand switches it to the prefab's file while it works inside that
  // prefab.
  std::string file;
  std::optional<LoadError> error;

  struct Ref {
    PendingReference ref;
    // Root of the innermost prefab instance around the component, or null outside prefabs; resolve
    // searches there first.
    GameObject* scope;
    std::string objectPath;
    std::string field;
  };
  std::vector<Ref> refs;
  std::unordered_map<GameObject*, std::string> scopeNames;  // prefab root → its name in the prefab file
  // Runs on across all top-level entries, so kMaxObjectsPerLoad limits the whole load and not each
  // entry.
  int objectsExpanded = 0;

  bool fail(std::string path, std::string field, std::string message) {
    // Keeps the first error, which lies closest to the cause, and ignores later ones. Returning
    // false lets callers report and leave in one statement.
    if (!error) error = LoadError{file, std::move(path), std::move(field), std::move(message)};
    return false;
  }

  // ---- prefab expansion (pure JSON) ----

  static Json* findChild(Json& object, std::string_view path) {
    // Walks down one name per round: "Frame/Handle" looks for a child "Frame", then for "Handle"
    // among its children. Among children of equal name the first wins, and an empty path gives the
    // object itself.
    Json* cur = &object;
    while (!path.empty()) {
      size_t slash = path.find('/');
      // Without a slash the position is npos, and substr then takes the whole rest as the last
      // name.
      std::string_view head = path.substr(0, slash);
      if (!cur->contains("children") || !(*cur)["children"].is_array()) return nullptr;
      Json* next = nullptr;
      for (auto& c : (*cur)["children"])
        if (c.is_object() && c.contains("name") && c["name"].is_string() && c["name"].get<std::string>() == head) {
          next = &c;
          break;
        }
      if (!next) return nullptr;
      cur = next;
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return cur;
  }

  bool mergeComponents(Json& target, const Json& entries, const std::string& path) {
    if (!entries.is_array()) return fail(path, "components", "expected a list of components");
    if (!target.contains("components")) target["components"] = Json::array();
    Json& list = target["components"];
    for (const auto& e : entries) {
      if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
        return fail(path, "components", "every component needs a \"type\" name");
      // Components are matched by type. A match takes over the keys the entry gives and keeps the
      // others: a prefab's Door with speed 1 and state "closed", patched with speed 3, ends with
      // speed 3 and "closed". Without a match the entry is added as a new component.
      Json* existing = nullptr;
      for (auto& c : list)
        if (stringOr(c, "type", "") == e["type"].get<std::string>()) {
          existing = &c;
          break;
        }
      if (existing) {
        for (auto& [k, v] : e.items()) (*existing)[k] = v;
      } else {
        list.push_back(e);
      }
    }
    return true;
  }

  // Applies instance keys (and "overrides") onto an expanded prefab object.
  bool applyPatch(Json& target, const Json& patch, const std::string& path, int depth, int objectDepth) {
    if (!patch.is_object()) return fail(path, "", "an override must be an object");
    for (auto& [key, value] : patch.items()) {
      // Both keys are instructions to the expansion and not properties of the object; overrides
      // are applied after this loop.
      if (key == "prefab" || key == "overrides") continue;
      if (key == "components") {
        if (!mergeComponents(target, value, path)) return false;
      } else if (key == "children") {
        if (!value.is_array()) return fail(path, "children", "expected a list of objects");
        if (!target.contains("children")) target["children"] = Json::array();
        // Children of the instance are added behind those of the prefab, not put in their place:
        // two in the prefab and one here make three. Each is expanded first, since it may be a
        // prefab instance itself.
        for (const auto& child : value) {
          Json expanded;
          if (!expand(child, path, depth, objectDepth + 1, expanded)) return false;
          target["children"].push_back(std::move(expanded));
        }
      } else {
        // Other keys replace the prefab's value whole; a position, for example, is not merged
        // number by number.
        target[key] = value;
      }
    }
    // Comes after the loop so that a path can also reach children which this same patch has just
    // added.
    if (patch.contains("overrides")) {
      const Json& overrides = patch["overrides"];
      if (!overrides.is_object()) return fail(path, "overrides", "expected an object of child path → changes");
      for (auto& [childPath, childPatch] : overrides.items()) {
        Json* child = findChild(target, childPath);
        if (!child) return fail(path, "overrides", "no child \"" + childPath + "\" in the prefab");
        // A child patch has the same form as an instance entry, so it can add components and
        // children or hold further overrides.
        if (!applyPatch(*child, childPatch, joinPath(path, childPath), depth, objectDepth + 1)) return false;
      }
    }
    return true;
  }

  // `depth` counts prefab instances within prefab instances, `objectDepth` objects within objects.
  bool expand(const Json& entry, const std::string& parentPath, int depth, int objectDepth, Json& out) {
    // Writes the entry to `out` with every prefab instance below it replaced by plain JSON. An
    // instance is made in a fixed order: load the prefab, expand it, lay the instance's keys over
    // it, then add the marker.
    if (!entry.is_object()) return fail(parentPath, "", "an object entry must be a JSON object");
    std::string name = stringOr(entry, "name", "");
    // A missing name is no error yet, because an instance may take its name from the prefab. The
    // "?" just fills the path in messages.
    std::string path = joinPath(parentPath, name.empty() ? "?" : name);
    // Top-level objects have depth 0. Checking before going deeper also bounds the recursion here
    // and in buildObject, which follows the same nesting.
    if (objectDepth > kMaxObjectDepth)
      return fail(path, "children",
                  "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (++objectsExpanded > kMaxObjectsPerLoad)
      return fail(path, entry.contains("prefab") ? "prefab" : "",
                  "the scene would build more than " + std::to_string(kMaxObjectsPerLoad) +
                      " objects (prefabs that each hold many of the next?)");
    if (entry.contains("prefab")) {
      // The outermost instance has depth 0, so 16 nested instances pass and the 17th is refused.
      if (depth >= kMaxPrefabDepth)
        return fail(path, "prefab",
                    "prefab instances nest deeper than " + std::to_string(kMaxPrefabDepth) +
                        " levels (a prefab that contains itself?)");
      if (!entry["prefab"].is_string()) return fail(path, "prefab", "expected a prefab name");
      std::string prefabName = entry["prefab"].get<std::string>();
      std::string prefabFile;
      std::optional<LoadError> perr;
      // The document belongs to the loader's cache and is read again after the nested expand,
      // which may add prefabs to that cache. Entries must therefore keep their address when the
      // cache grows.
      const Json* prefab = loader.prefabJson(prefabName, prefabFile, perr);
      if (!prefab) {
        if (perr) {
          // Set directly because fail would name the current file, while the problem lies in the
          // prefab's file. The path still points to the object that asked for the prefab.
          if (!error) error = LoadError{perr->file, path, "prefab", perr->message};
          return false;
        }
        return fail(path, "prefab", "no prefab named \"" + prefabName + "\" (" + prefabFile + ")");
      }
      Json base;
      std::string savedFile = file;
      file = prefabFile;
      // The prefab's root is the instance itself: it counts once.
      --objectsExpanded;
      bool ok = expand(*prefab, parentPath, depth + 1, objectDepth, base);
      // Restored before the result is checked; the instance's own keys, applied next, come from
      // the outer file.
      file = savedFile;
      if (!ok) return false;
      std::string instancePath = joinPath(parentPath, name.empty() ? stringOr(base, "name", "?") : name);
      if (!applyPatch(base, entry, instancePath, depth + 1, objectDepth)) return false;
      // Remember the prefab's own root name: references inside it use that name even when the
      // instance is renamed.
      base[kPrefabRootMarker] = stringOr(*prefab, "name", "");
      out = std::move(base);
      return true;
    }
    if (entry.contains("overrides")) return fail(path, "overrides", "\"overrides\" needs a \"prefab\"");
    out = entry;
    if (out.contains("children")) {
      if (!out["children"].is_array()) return fail(path, "children", "expected a list of objects");
      // Collected in a separate list, because the loop is still walking the old one.
      Json kids = Json::array();
      for (const auto& child : out["children"]) {
        Json expanded;
        if (!expand(child, path, depth, objectDepth + 1, expanded)) return false;
        kids.push_back(std::move(expanded));
      }
      out["children"] = std::move(kids);
    }
    return true;
  }

  // ---- object construction ----

  GameObject* buildObject(const Json& entry, GameObject* parent, const std::string& parentPath, GameObject* scope) {
    // Builds one expanded entry and its subtree, parent before children. Null means that the error
    // is already recorded, and callers just pass the failure on.
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
      fail(joinPath(parentPath, "?"), "name", "every object needs a non-empty name");
      return nullptr;
    }
    std::string name = entry["name"].get<std::string>();
    std::string path = joinPath(parentPath, name);
    // A misspelled key stops the load instead of being silently ignored.
    for (auto& [key, value] : entry.items())
      if (!isObjectKey(key)) {
        fail(path, key, "unknown object key");
        return nullptr;
      }

    auto owned = std::make_unique<GameObject>(engine, name, engine.nextId_++);
    GameObject* go = owned.get();
    go->live_ = false;
    // Handed over before anything further can fail, so clearing the staged list also frees a
    // half-built object. Parents land before their children, an order that the name search in
    // resolve follows.
    staged.objects.push_back(std::move(owned));
    if (parent)
      go->transform().setParent(&parent->transform(), false);
    else
      staged.roots.push_back(go);
    if (entry.contains(kPrefabRootMarker)) {
      // From here on this object, its components and its children use the new scope; a nested
      // instance replaces the scope of the outer one.
      scope = go;
      if (entry[kPrefabRootMarker].is_string()) scopeNames[go] = entry[kPrefabRootMarker].get<std::string>();
    }

    FieldContext ctx;
    if (entry.contains("tag")) {
      if (!entry["tag"].is_string()) return failNull(path, "tag", typeMismatch("string", entry["tag"]));
      go->setTag(entry["tag"].get<std::string>());
    }
    if (entry.contains("layer")) {
      int layer = 0;
      std::string err = FieldCodec<int>::fromJson(layer, entry["layer"], ctx);
      if (!err.empty()) return failNull(path, "layer", err);
      if (layer < 0 || layer > 31) return failNull(path, "layer", "layer must be 0..31");
      go->setLayer(layer);
    }
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean()) return failNull(path, "active", typeMismatch("bool", entry["active"]));
      go->activeSelf_ = entry["active"].get<bool>();
    }
    if (entry.contains("position")) {
      Vec3 p;
      std::string err = FieldCodec<Vec3>::fromJson(p, entry["position"], ctx);
      // The transform limit is tighter than the codec's 1e9, so it is checked on top. The `err`
      // test keeps the first message.
      for (float v : {p.x, p.y, p.z})
        if (err.empty()) err = checkTransformValue(v);
      if (!err.empty()) return failNull(path, "position", err);
      go->transform().setLocalPosition(p);
    }
    if (entry.contains("scale")) {
      const Json& s = entry["scale"];
      Vec3 scale{1, 1, 1};
      if (s.is_number()) {
        const double uniform = s.get<double>();
        if (std::string err = checkTransformValue(uniform); !err.empty()) return failNull(path, "scale", err);
        // A single number scales x and y and leaves z at 1, so 2 gives (2, 2, 1).
        scale = {static_cast<float>(uniform), static_cast<float>(uniform), 1};
      } else {
        std::string err = FieldCodec<Vec3>::fromJson(scale, s, ctx);
        for (float v : {scale.x, scale.y, scale.z})
          if (err.empty()) err = checkTransformValue(v);
        if (!err.empty()) return failNull(path, "scale", err);
        // The codec fills a missing z with 0, which would flatten the object: [2, 3] arrives as
        // (2, 3, 0) and becomes (2, 3, 1).
        if (s.size() == 2) scale.z = 1;
      }
      go->transform().setLocalScale(scale);
    }
    if (entry.contains("rotation")) {
      float r = 0;
      std::string err = FieldCodec<float>::fromJson(r, entry["rotation"], ctx);
      if (err.empty()) err = checkTransformValue(r);
      if (!err.empty()) return failNull(path, "rotation", err);
      go->transform().setLocalRotation(r);
    }
    bool parentActive = parent ? parent->activeInHierarchy() : true;
    // Needs the parent's final flag, which is set by now because children are built last. An
    // active child of an inactive parent gets false.
    go->activeInHierarchy_ = go->activeSelf_ && parentActive;

    if (entry.contains("components")) {
      const Json& comps = entry["components"];
      if (!comps.is_array()) return failNull(path, "components", "expected a list of components");
      for (const auto& c : comps)
        if (!buildComponent(*go, c, path, scope)) return nullptr;
    }
    if (entry.contains("children")) {
      if (!entry["children"].is_array()) return failNull(path, "children", "expected a list of objects");
      for (const auto& child : entry["children"])
        if (!buildObject(child, go, path, scope)) return nullptr;
    }
    return go;
  }

  GameObject* failNull(const std::string& path, const std::string& field, const std::string& message) {
    fail(path, field, message);
    return nullptr;
  }

  bool buildComponent(GameObject& go, const Json& entry, const std::string& path, GameObject* scope) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return fail(path, "components", "every component needs a \"type\" name");
    std::string type = entry["type"].get<std::string>();
    const TypeInfo* info = ComponentRegistry::find(type);
    if (!info || !info->create) return fail(path, type, "unknown component type \"" + type + "\"");
    std::unique_ptr<Component> component = info->create();
    Component* c = component.get();
    // The owner is set before any field, so a field's set function can already reach its object.
    c->gameObject_ = &go;
    go.components_.push_back(std::move(component));
    ++go.componentListStamp_;
    // The JSON library iterates keys in sorted order, not in file order, so a set function must
    // not depend on which field the file lists first.
    for (auto& [key, value] : entry.items()) {
      if (key == "type") continue;
      std::string field = type + "." + key;
      if (key == "enabled") {
        if (!value.is_boolean()) return fail(path, field, typeMismatch("bool", value));
        c->enabled_ = value.get<bool>();
        continue;
      }
      const FieldInfo* f = info->findField(key);
      if (!f) return fail(path, field, "unknown field of " + type);
      // A fresh queue for each field lets every reference be stored with the scope, path and field
      // it came from. The bind functions point into the component, which stays at its heap address
      // when the unique_ptr moves.
      std::vector<PendingReference> pending;
      FieldContext ctx;
      ctx.pending = &pending;
      std::string err = f->set(c, value, ctx);
      if (!err.empty()) return fail(path, field, err);
      for (auto& p : pending) refs.push_back({std::move(p), scope, path, field});
    }
    return true;
  }

  // ---- reference resolution ----

  static GameObject* searchSubtree(GameObject& root, std::string_view name) {
    // Depth first, the object before its children; the first match wins.
    if (root.name() == name) return &root;
    for (Transform* c : root.transform().children())
      if (GameObject* g = searchSubtree(c->gameObject(), name)) return g;
    return nullptr;
  }

  GameObject* resolve(std::string_view name, GameObject* scope) {
    // Looks from near to far: the enclosing prefab instance, then everything staged, then the
    // engine. Two instances of one prefab can thus use the same names inside without binding to
    // each other's objects.
    bool isPath = name.find('/') != std::string_view::npos;
    if (scope) {
      auto own = scopeNames.find(scope);
      // The root answers to its name in the prefab file even if the instance was renamed, for
      // instance from "Door" to "LeftDoor".
      if (own != scopeNames.end() && own->second == name) return scope;
      if (isPath) {
        // Inside a scope the path starts below the instance root, so the root's own name is not
        // part of it.
        if (Transform* t = scope->transform().find(name)) return &t->gameObject();
      } else if (GameObject* g = searchSubtree(*scope, name)) {
        return g;
      }
    }
    if (isPath) {
      size_t slash = name.find('/');
      // Here the first part names a top-level object and the rest is looked up below it. When that
      // fails, the next root of the same name is tried.
      for (GameObject* r : staged.roots)
        if (r->name() == name.substr(0, slash))
          if (Transform* t = r->transform().find(name.substr(slash + 1))) return &t->gameObject();
    } else {
      for (auto& o : staged.objects)
        if (o->name() == name) return o.get();
    }
    // May give null; the bind function then turns it into the message that resolveAll reports.
    return engine.findIncludingInactive(name);
  }

  bool resolveAll() {
    // Must run after the last buildObject call, because a reference may point to any object of the
    // scene, later ones included.
    for (auto& r : refs) {
      GameObject* go = resolve(r.ref.name, r.scope);
      std::string err = r.ref.bind(go);
      if (!err.empty()) return fail(r.objectPath, r.field, "dangling reference \"" + r.ref.name + "\": " + err);
    }
    return true;
  }
};

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

std::string SceneLoader::scenePath(std::string_view name) const {
  return engine_.config().assetsRoot + "/scenes/" + std::string(name) + ".json";
}

std::string SceneLoader::prefabPath(std::string_view name) const {
  return engine_.config().assetsRoot + "/prefabs/" + std::string(name) + ".json";
}

std::optional<LoadError> SceneLoader::checkedScenePath(std::string_view name, std::string& path) const {
  std::string error;
  auto checked = assetPath(engine_.config().assetsRoot, "scenes", name, ".json", error);
  // For a refused name the plain joined path serves as text in the error, and `path` is left
  // unchanged.
  if (!checked) return LoadError{scenePath(excerpt(name)), "", "scene", error};
  path = *checked;
  return std::nullopt;
}

std::optional<LoadError> SceneLoader::readJson(const std::string& path, Json& out) {
  if (auto problem = readJsonFile(path, out)) return LoadError{path, "", "", *problem};
  // Migrating here means that callers get a document in the current format without a "version"
  // key.
  if (auto problem = migrate(out)) return LoadError{path, "", "version", *problem};
  return std::nullopt;
}

const Json* SceneLoader::prefabJson(std::string_view name, std::string& file, std::optional<LoadError>& error) {
  std::string refused;
  auto checked = assetPath(engine_.config().assetsRoot, "prefabs", name, ".json", refused);
  // Filled in on every route, so the caller can name the file in errors whether the prefab was
  // cached, refused or unreadable.
  file = checked ? *checked : prefabPath(excerpt(name));
  if (!checked) {
    error = LoadError{file, "", "prefab", refused};
    return nullptr;
  }
  auto it = prefabCache_.find(std::string(name));
  if (it != prefabCache_.end()) return &it->second;
  Json doc;
  if (auto err = readJson(file, doc)) {
    error = err;
    return nullptr;
  }
  if (!doc.is_object()) {
    error = LoadError{file, "", "", "a prefab file holds one object"};
    return nullptr;
  }
  // Only documents that were read successfully get here, so a failed prefab is read again on the
  // next request. The pointer stays owned by the cache.
  return &prefabCache_.emplace(std::string(name), std::move(doc)).first->second;
}

std::optional<LoadError> SceneLoader::buildSceneJson(const Json& doc, const std::string& file, StagedObjects& staged) {
  if (doc.is_object() && doc.contains("version")) {
    // Works on a copy, since migrate changes the document and `doc` is const. The copy has lost
    // its version key, so the second call goes straight on to the build.
    Json current = doc;
    if (auto problem = migrate(current)) {
      staged.objects.clear();
      staged.roots.clear();
      return LoadError{file, "", "version", *problem};
    }
    return buildSceneJson(current, file, staged);
  }
  Build b{*this, engine_, staged, file, std::nullopt, {}, {}};
  // Empties both lists, including anything the caller had put there before, so that no half-built
  // scene is left. `roots` holds plain pointers into `objects`, so the two are cleared together.
  auto failed = [&]() {
    staged.objects.clear();
    staged.roots.clear();
    return b.error;
  };
  if (!doc.is_object()) {
    b.fail("", "", "a scene file is an object with an \"objects\" list");
    return failed();
  }
  for (auto& [key, value] : doc.items())
    if (key != "objects" && key != "name" && key != "version") {
      b.fail("", key, "unknown scene key");
      return failed();
    }
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    b.fail("", "objects", "expected a list of objects");
    return failed();
  }
  for (const auto& entry : doc["objects"]) {
    Json expanded;
    if (!b.expand(entry, "", 0, 0, expanded)) return failed();
    if (!b.buildObject(expanded, nullptr, "", nullptr)) return failed();
  }
  if (!b.resolveAll()) return failed();
  return std::nullopt;
}

std::optional<LoadError> SceneLoader::buildSceneFile(const std::string& path, StagedObjects& staged) {
  Json doc;
  // A file that cannot be read or migrated leaves `staged` as it was.
  if (auto err = readJson(path, doc)) return err;
  return buildSceneJson(doc, path, staged);
}

std::optional<LoadError> SceneLoader::buildPrefab(std::string_view name, StagedObjects& staged) {
  // Wrapping the name as a one-entry scene gives the prefab the same expansion, limits and
  // reference scope as an instance inside a scene. The path passed below serves for error
  // messages; the file itself is found by prefabJson.
  Json doc = Json::object({{"objects", Json::array({Json::object({{"prefab", std::string(name)}})})}});
  return buildSceneJson(doc, prefabPath(name), staged);
}

}  // namespace pim
