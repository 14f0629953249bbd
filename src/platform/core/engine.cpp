/*
 * Owns the scene objects and drives their lifecycle, frame by frame. New objects are staged first,
 * then goLive registers their components and delivers Awake and OnEnable, while Start waits in
 * toStart_ for the next runPendingStarts. Destroy requests and scene changes made through
 * loadScene are only recorded during a frame and carried out near its end, so running callbacks
 * keep valid pointers. objects_ holds the storage; components_, toStart_ and the hook lists hold
 * plain pointers into it, so dead entries must leave those lists before the storage is freed.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <fstream>
#include <unordered_set>

#include "platform/core/json_read.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"

namespace pim {

// Adds only the parts that are set. With file a.json, path Root/Door, field speed and message
// "expected a number" it gives: a.json: object "Root/Door": field "speed": expected a number.
std::string LoadError::describe() const {
  std::string out = file.empty() ? std::string("<scene>") : file;
  if (!objectPath.empty()) out += ": object \"" + objectPath + "\"";
  if (!field.empty()) out += ": field \"" + field + "\"";
  out += ": " + message;
  return out;
}

// The seed is read from config_, not from the moved parameter, so config_ must be declared before
// random_: members initialise in declaration order.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), loader_(std::make_unique<SceneLoader>(*this)) {}

Engine::~Engine() {
  // Tear down in an orderly way: every component gets OnDisable / OnDestroy.
  ++destroyRequests_;
  for (auto& go : objects_)
    if (go->live_ && !go->parent()) go->destroyRequested_ = true;
  // The roots are copied out because OnDisable and OnDestroy may create objects, which would grow
  // objects_ during the walk.
  std::vector<GameObject*> roots;
  for (auto& go : objects_)
    if (go->live_ && !go->parent()) roots.push_back(go.get());
  for (GameObject* r : roots) destroyNow(*r);
  // Pointer lists are emptied before the objects they point into, and systems_ goes last so that
  // it outlives every object.
  components_.clear();
  componentsChanged();
  toStart_.clear();
  objects_.clear();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::newObject(std::string name, GameObject* parent, bool live) {
  // Ids count upwards and are not handed out again, so an id kept after its object died finds
  // nothing in findById.
  auto go = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject& ref = *go;
  ref.live_ = live;
  objects_.push_back(std::move(go));
  if (parent) ref.transform().setParent(&parent->transform(), false);
  return ref;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) { return newObject(std::move(name), parent, true); }

GameObject* Engine::instantiate(std::string_view prefab, Vec3 position, GameObject* parent) {
  std::optional<LoadError> error;
  GameObject* go = instantiate(prefab, position, parent, error);
  if (error) log::error("instantiate \"" + std::string(prefab) + "\": " + error->describe());
  return go;
}

GameObject* Engine::instantiate(std::string_view prefab, Vec3 position, GameObject* parent,
                                std::optional<LoadError>& error) {
  // Until the move into objects_ below, the staged objects belong to this local, so an early
  // return frees them without any callback having run.
  StagedObjects staged;
  error = loader_->buildPrefab(prefab, staged);
  if (error || staged.roots.empty()) return nullptr;
  GameObject* root = staged.roots.front();
  // Position and parent are set before goLive, so Awake already sees the object in its final
  // place.
  root->transform().setPosition(position);
  if (parent) root->transform().setParent(&parent->transform(), true);
  std::vector<GameObject*> created;
  for (auto& o : staged.objects) {
    created.push_back(o.get());
    objects_.push_back(std::move(o));
  }
  goLive(created);
  return root;
}

void Engine::destroy(GameObject& object) {
  // An object inside a subtree already marked for destruction stops here, so it is not queued a
  // second time.
  if (object.destroyRequested_ || !object.life_.alive()) return;
  ++destroyRequests_;
  // Marks the whole subtree at once, so lookups stop returning its objects in this frame, but
  // queues only the top object; destroyNow walks down from there.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyRequested_ = true;
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  destroyQueue_.push_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.destroyed_) return;
  ++destroyRequests_;
  component.destroyed_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  // Scene unloading collects only root objects and reads persistent_ on those, so a child must
  // become a root to survive. Its own children stay with it.
  if (object.parent()) object.transform().setParent(nullptr, true);
  object.persistent_ = true;
}

namespace {
bool usable(const GameObject& go, bool includeInactive) {
  return !go.isDestroyed() && (includeInactive || go.activeInHierarchy());
}
}  // namespace

GameObject* Engine::findObject(std::string_view nameOrPath, bool includeInactive) const {
  // A plain name matches an object at any depth, the first in objects_ order. In a path such as
  // A/B/C, A must be a root and B/C is looked up below it. If one root named A has no usable
  // match, the next root with that name is tried.
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& go : objects_)
      if (go->live_ && usable(*go, includeInactive) && go->name() == nameOrPath) return go.get();
    return nullptr;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (auto& go : objects_) {
    if (!go->live_ || go->parent() || go->name() != rootName || !usable(*go, includeInactive)) continue;
    if (Transform* t = go->transform().find(nameOrPath.substr(slash + 1)))
      if (usable(t->gameObject(), includeInactive)) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view nameOrPath) const { return findObject(nameOrPath, true); }

GameObject* Engine::find(std::string_view nameOrPath) const { return findObject(nameOrPath, false); }

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (go->live_ && usable(*go, false) && go->tag() == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->live_ && usable(*go, false) && go->tag() == tag) out.push_back(go.get());
  return out;
}

// Inactive objects are included, unlike in the tag searches.
std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->live_ && !go->isDestroyed()) out.push_back(go.get());
  return out;
}

GameObject* Engine::findById(uint64_t id) const {
  for (auto& go : objects_)
    if (go->id() == id && go->live_ && !go->isDestroyed()) return go.get();
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentBecameActive(Component& c) {
  if (c.isDestroyed()) return;
  if (!c.awoken_) {
    // Set before the call, so an Awake that toggles its own component does not run again.
    c.awoken_ = true;
    c.Awake();
  }
  // Tested again because Awake may have disabled or destroyed the component, or already triggered
  // OnEnable through setEnabled. A component that is switched off on an active object gets Awake
  // here but no OnEnable.
  if (c.isActiveAndEnabled() && !c.enabledState_) {
    c.enabledState_ = true;
    c.OnEnable();
    // A flag, not a search of the list: activating thousands of objects at a load stays linear.
    if (!c.started_ && !c.queuedToStart_) {
      c.queuedToStart_ = true;
      toStart_.push_back(&c);
    }
  }
}

void Engine::componentBecameInactive(Component& c) {
  if (c.enabledState_) {
    c.enabledState_ = false;
    c.OnDisable();
  }
}

void Engine::goLive(const std::vector<GameObject*>& created) {
  // The whole batch is live and registered before the first Awake, so an Awake can find objects
  // that come later in the batch.
  for (GameObject* go : created) {
    go->live_ = true;
    for (auto& c : go->components_) components_.push_back(c.get());
  }
  componentsChanged();
  // Awake and OnEnable, object by object in creation order (parents first).
  for (GameObject* go : created) {
    if (go->isDestroyed() || !go->activeInHierarchy()) continue;
    // Awake may add components to this object, which could reallocate components_ during the walk.
    std::vector<Component*> snapshot;
    for (auto& c : go->components_) snapshot.push_back(c.get());
    for (Component* c : snapshot)
      if (go->activeInHierarchy() && !c->isDestroyed()) componentBecameActive(*c);
  }
}

void Engine::runPendingStarts() {
  // Start may create objects whose components also need Start: loop until settled.
  size_t i = 0;
  std::vector<Component*> waiting;
  while (i < toStart_.size()) {
    Component* c = toStart_[i++];
    if (c->isDestroyed() || c->started_) {
      c->queuedToStart_ = false;
      continue;
    }
    if (!c->enabledState_) {
      // queuedToStart_ stays true, so enabling the component again does not add a second entry. If
      // a later Start in this pass enables it, it still waits for the next pass.
      waiting.push_back(c);  // starts when it is next enabled
      continue;
    }
    c->queuedToStart_ = false;
    c->started_ = true;
    c->Start();
  }
  toStart_ = std::move(waiting);
}

template <class Fn>
void Engine::forEachActiveComponent(int hook, Fn&& fn) {
  HookList& h = hookLists_[hook];
  // Matches the unusedHooks_ bits: hook 1 gives 1 << 1 = 2, which is kNoUpdate.
  const unsigned char unused = static_cast<unsigned char>(1u << hook);
  if (h.version != componentsVersion_ || h.size != components_.size() || h.stale) {
    h.list.clear();
    for (Component* c : components_)
      if (!(c->unusedHooks_ & unused)) h.list.push_back(c);
    h.version = componentsVersion_;
    h.size = components_.size();
    h.stale = false;
  }
  // Components added during the pass wait for the next one: the list is only rebuilt between
  // passes. Components are only freed after they left components_, which rebuilds the list.
  for (size_t i = 0; i < h.list.size(); ++i) {
    Component* c = h.list[i];
    // A default hook sets its bit the first time it runs. The next pass skips the component here
    // and marks the list stale, and the pass after that rebuilds the list without it.
    if (c->unusedHooks_ & unused) {
      h.stale = true;
      continue;
    }
    if (c->started_ && c->enabledState_ && !c->isDestroyed()) fn(*c);
  }
}

void Engine::destroyNow(GameObject& root) {
  // A child and its parent can both be queued when the child was destroyed first. Whichever comes
  // second is already dead, though its storage still exists until the queue is done.
  if (!root.life_.alive()) return;
  // Children first see their parent going; OnDisable for the whole subtree, then OnDestroy.
  std::vector<GameObject*> subtree{&root};
  // The list grows while it is walked, giving parents before their children.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
  ++destroyRequests_;
  for (GameObject* g : subtree) g->destroyRequested_ = true;
  for (GameObject* g : subtree)
    if (g->live_)
      for (auto& c : g->components_)
        if (c->enabledState_) {
          // Cleared before the call, so a setEnabled(false) inside OnDisable does not deliver it
          // twice.
          c->enabledState_ = false;
          c->OnDisable();
        }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      // A component destroyed on its own earlier in the flush may still be in this list with its
      // life ended; the check keeps it from getting OnDestroy again.
      if (g->live_ && c->awoken_ && c->life_.alive()) c->OnDestroy();
      c->life_.end();
    }
    g->life_.end();
  }
  // Unlinks the subtree from a surviving parent, which would otherwise keep a pointer to freed
  // memory.
  if (root.transform().parent()) std::erase(root.transform().parent()->children_, &root.transform());
  root.transform().parent_ = nullptr;
  root.transform().touch();
}

void Engine::flushDestroyed() {
  bool any = false;
  // Components first (their objects may live on).
  while (!componentDestroyQueue_.empty()) {
    // Callbacks may request further destroys, so each round works on a batch moved out of the
    // queue and the loop repeats until no more arrive.
    auto queue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : queue) {
      if (!c->life_.alive()) continue;
      if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      c->life_.end();
      any = true;
    }
  }
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* go : queue) destroyNow(*go);
    any = true;
  }
  if (!any) return;
  // Drop the dead: first every pointer list, then the storage.
  if (std::erase_if(components_, [](Component* c) { return !c->life_.alive(); })) componentsChanged();
  std::erase_if(toStart_, [](Component* c) { return !c->life_.alive(); });
  for (auto& go : objects_)
    if (go->life_.alive() &&
        std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return !c->life_.alive(); }))
      ++go->componentListStamp_;
  if (std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go->life_.alive(); })) ++objectsFreed_;
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(std::string_view name) { pendingScene_ = std::string(name); }

const std::vector<std::string>& Engine::sceneIndex() {
  if (!sceneIndexLoaded_) {
    // Set before reading, so a missing or broken index gives an empty list and is not read again.
    sceneIndexLoaded_ = true;
    std::string path = config_.assetsRoot + "/scenes/index.json";
    Json doc;
    if (!std::ifstream(path)) {
      // No index: scenes are loaded by name only.
    } else if (auto problem = readJsonFile(path, doc)) {
      log::error(path + ": " + *problem);
    } else {
      if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array()) {
        for (auto& s : doc["scenes"])
          if (s.is_string()) sceneIndex_.push_back(s.get<std::string>());
      } else {
        log::error(path + ": field \"scenes\": expected a list of scene names");
      }
    }
  }
  return sceneIndex_;
}

void Engine::loadScene(int buildIndex) {
  const auto& index = sceneIndex();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= index.size()) {
    log::error("no scene at index " + std::to_string(buildIndex) + " of " + config_.assetsRoot + "/scenes/index.json");
    return;
  }
  loadScene(index[static_cast<size_t>(buildIndex)]);
}

void Engine::reloadScene() {
  if (!activeScene_.empty()) loadScene(activeScene_);
}

int Engine::activeSceneIndex() const {
  // The cast is needed because the index is read lazily on first use. A scene that is not listed
  // gives -1.
  auto& index = const_cast<Engine*>(this)->sceneIndex();
  for (size_t i = 0; i < index.size(); ++i)
    if (index[i] == activeScene_) return static_cast<int>(i);
  return -1;
}

void Engine::unloadSceneObjects() {
  for (auto& s : systems_) s->beforeSceneUnload(*this);
  std::vector<GameObject*> roots;
  for (auto& go : objects_)
    if (go->live_ && !go->parent() && !go->persistent_ && go->life_.alive()) roots.push_back(go.get());
  for (GameObject* r : roots) destroyNow(*r);
  // Pending destroys of the old scene are done now.
  destroyQueue_.clear();
  flushDestroyed();
  // flushDestroyed returns early when nothing was queued, so the objects ended by destroyNow above
  // are cleared out here.
  if (std::erase_if(components_, [](Component* c) { return !c->life_.alive(); })) componentsChanged();
  std::erase_if(toStart_, [](Component* c) { return !c->life_.alive(); });
  if (std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go->life_.alive(); })) ++objectsFreed_;
}

std::optional<LoadError> Engine::switchScene(const std::string& name, const std::string& file) {
  StagedObjects staged;
  // The new scene is built completely before the old one is touched, so a file that fails to load
  // leaves the current scene running.
  if (auto err = loader_->buildSceneFile(file, staged)) return err;
  unloadSceneObjects();
  std::vector<GameObject*> created;
  for (auto& o : staged.objects) {
    o->live_ = false;
    created.push_back(o.get());
    objects_.push_back(std::move(o));
  }
  std::string old = activeScene_;
  // Set before goLive so that Awake and OnEnable see the new scene name. Listeners of
  // activeSceneChanged run after those callbacks but before the new components' Start.
  activeScene_ = name;
  goLive(created);
  activeSceneChanged.invoke(old, activeScene_);
  return std::nullopt;
}

std::optional<LoadError> Engine::loadSceneNow(std::string_view name) {
  std::string n(name);
  std::string file;
  if (auto err = loader_->checkedScenePath(n, file)) return err;
  if (inFrame_) return refuseLoadInFrame(file);
  return switchScene(n, file);
}

std::optional<LoadError> Engine::refuseLoadInFrame(const std::string& file) {
  // Unloading now would free objects whose callbacks are still running in this frame.
  LoadError err{file, "", "", "loadSceneNow cannot run inside a frame; use loadScene, which loads at the end of the frame"};
  log::error("scene not loaded: " + err.describe());
  return err;
}

std::optional<LoadError> Engine::loadSceneFileNow(const std::string& path) {
  if (inFrame_) return refuseLoadInFrame(path);
  std::string name = path;
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // For example levels/cave.json becomes cave. A file named just .json has 5 characters and keeps
  // its name.
  if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
  return switchScene(name, path);
}

// ---------------------------------------------------------------- frame

void Engine::post(std::function<void()> action) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(action));
}

void Engine::drainPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(postedMutex_);
    // Taken out under the lock but run without it, so an action can call post without deadlock;
    // what it posts waits for the next drain.
    batch.swap(posted_);
  }
  for (auto& a : batch) a();
}

void Engine::frame(float realDelta) {
  if (inFrame_) {
    log::error("Engine::frame called from inside a frame; ignored");
    return;
  }
  // Clears the flag on every way out, including an exception. It stays set during the scene switch
  // at the end, so an Awake there cannot call loadSceneNow.
  struct FrameScope {
    bool& flag;
    explicit FrameScope(bool& f) : flag(f) { flag = true; }
    ~FrameScope() { flag = false; }
  } scope(inFrame_);
  realDelta = std::max(0.0f, realDelta);
  time_.unscaledDeltaTime_ = realDelta;
  // The cap applies before the time scale, and unscaledDeltaTime_ is not capped. With a scale of 0
  // no fixed time builds up, but Update still runs.
  time_.deltaTime_ = std::min(realDelta, Time::kMaximumDeltaTime) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += realDelta;
  ++time_.frameCount_;

  for (auto& s : systems_) s->beginFrame(*this);
  drainPosted();
  runPendingStarts();

  time_.fixedAccumulator_ += time_.deltaTime_;
  int fixedSteps = 0;
  // The small tolerance lets a step run when rounding left the accumulator just short of it. The
  // subtraction can then end slightly below zero, which is reset after the loop.
  while (time_.fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
    // With a limit of 3, the counter reads 0, 1 and 2 for the steps that run; a fourth step still
    // due finds 3 and drops the backlog.
    if (fixedSteps++ == Time::kMaximumFixedStepsPerFrame) {
      time_.fixedAccumulator_ = 0;  // drop what this frame cannot catch up
      break;
    }
    time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
    time_.inFixedStep_ = true;
    forEachActiveComponent(0, [](Component& c) { c.FixedUpdate(); });
    for (auto& s : systems_) s->fixedStep(*this);
    time_.inFixedStep_ = false;
  }
  if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;

  // Catches components activated during the fixed steps, so they start before this frame's Update.
  // Those activated from Update onwards start in the next frame.
  runPendingStarts();
  forEachActiveComponent(1, [](Component& c) { c.Update(); });
  scheduler_.update(time_.deltaTime_, time_.unscaledDeltaTime_);
  for (auto& s : systems_) s->afterUpdate(*this);
  forEachActiveComponent(2, [](Component& c) { c.LateUpdate(); });
  for (auto& s : systems_) s->render(*this);

  flushDestroyed();
  if (pendingScene_) {
    std::string name = std::move(*pendingScene_);
    // Cleared before the switch, so a loadScene call made while the new scene wakes up is kept for
    // the next frame.
    pendingScene_.reset();
    std::string file;
    std::optional<LoadError> err = loader_->checkedScenePath(name, file);
    if (!err) err = switchScene(name, file);
    if (err) {
      log::error("scene \"" + name + "\" not loaded: " + err->describe());
      sceneLoadFailed.invoke(*err);
    }
  }
  for (auto& s : systems_) s->endFrame(*this);
}

}  // namespace pim
