#pragma once
// The host runtime: owns the scene objects, runs the frame loop and the component lifecycle,
// loads scenes and prefabs, and hosts the systems (physics, tweens, input, rendering …) that
// higher layers plug in.
//
// Frame order (the contract the game relies on):
//   1. systems: beginFrame (input sampling), then posted main-thread actions
//   2. pending Start calls
//   3. zero or more fixed steps of 0.02 s game time (at most Time::kMaximumFixedStepsPerFrame),
//      each: FixedUpdate of every component,
//      then systems' fixedStep (the physics step and its contact callbacks)
//   4. Update of every component
//   5. the scheduler (timed sequences)
//   6. systems' afterUpdate (tweens)
//   7. LateUpdate of every component
//   8. systems' render (drawing)
//   9. deferred destroys, then a requested scene load
//  10. systems' endFrame

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace pim {

class Engine;
class SceneLoader;

/// A part of the runtime that takes part in the frame. Hooks run in the order systems were added.
class System {
public:
  virtual ~System() = default;
  virtual void beginFrame(Engine&) {}
  virtual void fixedStep(Engine&) {}
  virtual void afterUpdate(Engine&) {}
  virtual void render(Engine&) {}
  virtual void endFrame(Engine&) {}
  /// Called just before the objects of the old scene are destroyed on a scene load.
  virtual void beforeSceneUnload(Engine&) {}
};

struct EngineConfig {
  /// Folder holding scenes/, prefabs/ and the other asset folders.
  std::string assetsRoot = "assets";
  uint32_t seed = 5489u;
};

/// What went wrong loading a scene or prefab: file, object path, field and reason.
struct LoadError {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;
  std::string describe() const;
};

class Engine {
public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }

  // ---- systems ----
  template <class S>
  S& addSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systemsByType_[std::type_index(typeid(S))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // ---- objects ----
  /// A new empty active object in the current scene (or under `parent`).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Creates a prefab instance from assets/prefabs/<name>.json at a world position; Awake and
  /// OnEnable run at once. Returns nullptr (and logs the error) when the prefab is missing or bad.
  GameObject* instantiate(std::string_view prefab, Vec3 position = {}, GameObject* parent = nullptr);
  /// Same, but reports the error.
  GameObject* instantiate(std::string_view prefab, Vec3 position, GameObject* parent, std::optional<LoadError>& error);
  /// Destroys at the end of the frame (with the subtree). Safe to call twice.
  void destroy(GameObject& object);
  void destroy(Component& component);
  /// Keeps a root object (and its subtree) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  /// The first active object with this name, or with this slash path from a root ("A/B").
  GameObject* find(std::string_view nameOrPath) const;
  /// Same, inactive objects included.
  GameObject* findIncludingInactive(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// Every live object, in creation order (inactive included).
  std::vector<GameObject*> allObjects() const;
  GameObject* findById(uint64_t id) const;
  /// Grows whenever objects are freed (end of frame, scene unload): a system that keeps pointers
  /// to objects need only check them when this moved.
  uint64_t objectsFreedCount() const { return objectsFreed_; }
  /// Grows whenever an object or a component is asked to go (or goes): a system that checked
  /// that none of its objects is going need not check again while this stays the same.
  uint64_t destroyRequestCount() const { return destroyRequests_; }
  /// Grows whenever the component list of a live object changes: a system that keeps lists made
  /// from objects' components need not look at their componentListStamp while this stays.
  uint64_t componentsVersion() const { return componentsVersion_; }

  /// The first component of type T on an active object.
  template <class T>
  T* findComponent() const {
    for (auto& go : objects_)
      if (go->live_ && !go->isDestroyed() && go->activeInHierarchy())
        if (auto* t = go->getComponent<T>()) return t;
    return nullptr;
  }
  /// Every component implementing T (a class or an interface) on active objects.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (go->live_ && !go->isDestroyed() && (includeInactive || go->activeInHierarchy()))
        for (auto* t : go->getComponents<T>()) out.push_back(t);
    return out;
  }

  // ---- scenes ----
  /// Loads a scene by name at the end of this frame.
  void loadScene(std::string_view name);
  /// Loads the scene at this position of assets/scenes/index.json (0 = the start scene).
  void loadScene(int buildIndex);
  void reloadScene();
  /// Loads a scene immediately (outside the frame; tests and start-up). On error nothing changes.
  /// Refused with an error from inside a frame (a component's callback): use loadScene there.
  std::optional<LoadError> loadSceneNow(std::string_view name);
  /// Loads a scene from an explicit file path immediately; refused inside a frame likewise.
  std::optional<LoadError> loadSceneFileNow(const std::string& path);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const;
  /// Raised after a scene load with (old name, new name).
  Event<const std::string&, const std::string&> activeSceneChanged;
  /// Raised when a requested scene could not be loaded (the old scene stays).
  Event<const LoadError&> sceneLoadFailed;
  /// The scene names of assets/scenes/index.json in order.
  const std::vector<std::string>& sceneIndex();

  // ---- quitting ----
  /// The game asks the program to end the run (the main menu's back key). The program's frame
  /// loop reads quitRequested(); the engine itself keeps running frames.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- frame ----
  /// Runs one whole frame of `realDelta` seconds (see the frame order above).
  void frame(float realDelta);
  /// Queues an action for the game thread; safe from any thread. Runs at the next frame start.
  void post(std::function<void()> action);

  SceneLoader& loader() { return *loader_; }
  /// Objects in creation order, including staged ones; for the loader.
  size_t objectCount() const { return objects_.size(); }

private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoader;

  GameObject& newObject(std::string name, GameObject* parent, bool live);
  GameObject* findObject(std::string_view nameOrPath, bool includeInactive) const;
  void goLive(const std::vector<GameObject*>& created);
  void awakeSubtree(GameObject& go);
  void componentBecameActive(Component& c);
  void componentBecameInactive(Component& c);
  void runPendingStarts();
  void flushDestroyed();
  void destroyNow(GameObject& go);
  void unloadSceneObjects();
  void drainPosted();
  std::optional<LoadError> switchScene(const std::string& name, const std::string& file);
  std::optional<LoadError> refuseLoadInFrame(const std::string& file);
  /// Calls `fn` (which calls per-frame hook number `hook`: 0 FixedUpdate, 1 Update,
  /// 2 LateUpdate) on every started, enabled, live component in creation order, skipping those
  /// that showed they do not use the hook.
  template <class Fn>
  void forEachActiveComponent(int hook, Fn&& fn);
  /// Every change of components_ must call this, so the hook lists are rebuilt.
  void componentsChanged() { ++componentsVersion_; }

  EngineConfig config_;
  Time time_;
  Scheduler scheduler_;
  Random random_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; pruned at flush
  /// Per per-frame hook, components_ without those known not to use the hook (a level's
  /// triggers, colliders and bodies use none): rebuilt when components_ changed.
  struct HookList {
    std::vector<Component*> list;
    uint64_t version = ~uint64_t{0};
    size_t size = 0;
    bool stale = false;  // an entry turned out not to use the hook
  };
  HookList hookLists_[3];
  uint64_t componentsVersion_ = 0;
  uint64_t objectsFreed_ = 0;
  uint64_t destroyRequests_ = 0;
  std::vector<Component*> toStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unique_ptr<SceneLoader> loader_;
  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  std::vector<std::string> sceneIndex_;
  bool sceneIndexLoaded_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  uint64_t nextId_ = 1;
  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace pim
