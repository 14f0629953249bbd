#pragma once
// Builds scene objects from JSON scene files (assets/scenes/<Name>.json) and prefabs
// (assets/prefabs/<Name>.json). Everything is built "staged": components are constructed and
// their fields set, references are resolved, and only when the whole file is valid does the
// engine take the objects and run their lifecycle. A bad file changes nothing.
//
// Object entry:
//   { "name": "Door1", "tag": "Doors", "layer": 8, "active": true,
//     "position": [x, y] | [x, y, z], "scale": s | [sx, sy] | [sx, sy, sz], "rotation": degrees,
//     "components": [ { "type": "DoorScript", "enabled": true, "speed": 2.0, ... } ],
//     "children": [ ...object entries... ] }
// Prefab instance: { "prefab": "Guard", ...any object keys above...,
//     "overrides": { "Body/Sensor": { "active": false, "components": [ {"type": "X", "f": 1} ] } } }
// On an instance (and in an override), a component entry whose type the object already has
// changes that component's fields; other entries add components; "children" adds children.
//
// Scene and prefab files may carry "version": N, the format version they were written in (a file
// without one is version 1). migrate() brings an older file up to the current format in one
// place before anything else reads it; a file newer than the game knows is refused.
//
// Limits that keep any file from crashing or exhausting the game: JSON nested deeper than
// kMaxJsonDepth, objects nested deeper than 64 levels, prefab instances nested deeper than 16,
// and more than 20000 objects built by one load are refused with an error naming the place.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace pim {

struct StagedObjects {
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order, parents first
  std::vector<GameObject*> roots;
};

class SceneLoader {
public:
  explicit SceneLoader(Engine& engine);

  /// Builds every object of a scene file. On error `staged` is empty.
  std::optional<LoadError> buildSceneFile(const std::string& path, StagedObjects& staged);
  /// Builds one prefab instance.
  std::optional<LoadError> buildPrefab(std::string_view name, StagedObjects& staged);
  /// Builds objects from an already-parsed scene document; `file` names it in errors.
  std::optional<LoadError> buildSceneJson(const Json& doc, const std::string& file, StagedObjects& staged);

  /// The format version scene and prefab files are written in now.
  static int currentFormatVersion();
  /// Brings a parsed scene or prefab document to the current format (and drops its "version"
  /// key); returns why when it cannot.
  static std::optional<std::string> migrate(Json& doc);

  std::string scenePath(std::string_view name) const;
  /// The file of scene `name` after checking the name stays inside the scenes folder.
  std::optional<LoadError> checkedScenePath(std::string_view name, std::string& path) const;
  std::string prefabPath(std::string_view name) const;
  /// Forgets parsed prefabs (after files changed on disk).
  void clearCache() { prefabCache_.clear(); }

private:
  struct Build;
  std::optional<LoadError> readJson(const std::string& path, Json& out);
  const Json* prefabJson(std::string_view name, std::string& file, std::optional<LoadError>& error);

  static constexpr int kSceneFormatVersion = 1;

  Engine& engine_;
  std::unordered_map<std::string, Json> prefabCache_;
};

}  // namespace pim
