/*
 * Orders the root canvases each frame and turns the state of mouse button 0 into press, drag and
 * click calls on UI components. beginFrame() lays out the canvases before it raycasts, then runs
 * beginPress(), movePress() and endPress() in that order, so a press and release within one frame
 * still passes through all three. The handlers found at press time stay the targets until release,
 * held as HandlerRefs that are checked again before use because a callback may destroy or disable
 * them.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/renderer_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace pim::ui {

namespace {

Vec2 screenSizeOf(Engine& engine, const Input* input) {
  if (auto* renderer = engine.system<render::Renderer2D>()) {
    const render::PixelSize s = renderer->device().outputSize();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
  }
  return input ? input->screenSize() : Vec2{1280, 720};
}

}  // namespace

PointerHandler* UiEventSystem::HandlerRef::get() const {
  // The life token is tested before the component pointer is followed, since that pointer dangles
  // once the component is gone.
  if (!handler || alive.expired() || component->isDestroyed() || !component->isActiveAndEnabled()) return nullptr;
  return handler;
}

void UiEventSystem::beginFrame(Engine& engine) {
  // Lay out the root canvases and order them top-most first (later creation wins ties).
  struct Ordered {
    Canvas* canvas;
    render::SortKey key;
    size_t sequence;
  };
  std::vector<Ordered> ordered;
  const Input* input = engine.system<Input>();
  const Vec2 screen = screenSizeOf(engine, input);
  const render::Camera* mainCamera = render::Camera::main(engine);
  const std::vector<Canvas*> all = engine.findAll<Canvas>();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* c = all[i];
    if (!c->isActiveAndEnabled() || !c->isRootCanvas() || c->hiddenBySorting()) continue;
    c->layout(screen, canvasView(*c, screen, mainCamera));
    ordered.push_back({c, c->drawKey(), i});
  }
  std::sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
    return a.key != b.key ? b.key < a.key : a.sequence > b.sequence;
  });
  canvases_.clear();
  // The token lets raycast() and canvases() skip a canvas that is destroyed after this list was
  // built.
  for (const Ordered& o : ordered) canvases_.push_back({o.canvas, o.canvas->lifeToken().watch()});

  // Clearing waits for the frame after the release, so code running in the release frame can still
  // see that the UI had taken the press.
  if (releasedLastFrame_) {
    pressTaken_ = false;
    releasedLastFrame_ = false;
  }
  if (!input) {
    overUi_ = false;
    return;
  }
  const Vec2 position = input->mousePosition();
  const bool blocked = std::any_of(blockers_.begin(), blockers_.end(), [](const auto& b) { return b.second(); });
  // While a blocker is active no graphic can be hit, yet the pointer counts as over the UI.
  const Hit hit = blocked ? Hit{} : raycast(position);
  overUi_ = blocked || hit.graphic != nullptr;

  const bool down = input->getMouseButtonDown(0);
  const bool up = input->getMouseButtonUp(0);
  if (down) {
    beginPress(position, hit);
    // Must follow beginPress(), which sets pressTaken_ from the hit and would reset it to false
    // for the empty one.
    if (blocked) pressTaken_ = true;
  }
  if (pressing_) movePress(position);
  if (up) {
    if (pressing_) endPress(position, hit);
    releasedLastFrame_ = true;
  } else if (pressing_ && !input->getMouseButton(0)) {
    endPress(position, hit);  // released without an edge (input reset)
    releasedLastFrame_ = true;
  }
}

int UiEventSystem::addBlocker(std::function<bool()> active) {
  blockers_.emplace_back(nextBlocker_, std::move(active));
  return nextBlocker_++;
}

void UiEventSystem::removeBlocker(int id) {
  std::erase_if(blockers_, [id](const auto& b) { return b.first == id; });
}

UiEventSystem::Hit UiEventSystem::raycast(Vec2 pixel) const {
  for (const CanvasRef& ref : canvases_) {
    if (ref.alive.expired() || !ref.canvas->isActiveAndEnabled()) continue;
    // canvases_ is sorted top-most first, so the first hit is the one in front.
    if (Graphic* g = ref.canvas->raycast(pixel)) return {g, ref.canvas};
  }
  return {};
}

std::vector<Canvas*> UiEventSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const CanvasRef& ref : canvases_)
    if (!ref.alive.expired()) out.push_back(ref.canvas);
  return out;
}

UiEventSystem::HandlerRef UiEventSystem::findHandler(Graphic* hit, bool press) {
  if (!hit) return {};
  const Canvas* root = rootCanvasOf(hit->gameObject());
  // Walks from the hit graphic up to and including its root canvas and takes the nearest active
  // component that wants this kind of gesture. Press and drag are searched separately, so a widget
  // may get the press while an ancestor gets the drag.
  for (GameObject* g = &hit->gameObject(); g; g = g->parent()) {
    for (const auto& component : g->components()) {
      auto* h = dynamic_cast<PointerHandler*>(component.get());
      if (!h || component->isDestroyed() || !component->isActiveAndEnabled()) continue;
      if (press ? h->handlesPress() : h->handlesDrag()) return {h, component.get(), component->lifeToken().watch()};
    }
    if (root && g == &root->gameObject()) break;
  }
  return {};
}

PointerEvent UiEventSystem::event(Vec2 position) const { return {position, pressPosition_, position - lastPosition_}; }

void UiEventSystem::beginPress(Vec2 position, const Hit& hit) {
  if (pressing_) endPress(position, {});  // a press never seen released: close it without a click
  pressing_ = true;
  dragging_ = false;
  pressTaken_ = hit.graphic != nullptr;
  releasedLastFrame_ = false;
  // Both are set before event() is called, so the press event carries a delta of zero.
  pressPosition_ = lastPosition_ = position;
  press_ = findHandler(hit.graphic, true);
  drag_ = findHandler(hit.graphic, false);
  const PointerEvent e = event(position);
  if (PointerHandler* h = press_.get()) h->onPointerDown(e);
  if (PointerHandler* h = drag_.get()) h->onInitializePotentialDrag(e);
}

void UiEventSystem::movePress(Vec2 position) {
  const PointerEvent e = event(position);
  PointerHandler* drag = drag_.get();
  if (drag && !dragging_) {
    const Vec2 moved = position - pressPosition_;
    // Without a threshold the first movement of any size starts the drag.
    const bool start = drag->usesDragThreshold() ? moved.length() >= dragThreshold_ : moved != Vec2{};
    if (start) {
      dragging_ = true;
      // A widget that handles both keeps its press during the drag and can still be clicked at
      // release.
      if (!(press_ == drag_)) {
        // The gesture belongs to the drag now: the pressed widget lets go without a click.
        if (PointerHandler* p = press_.get()) p->onPointerUp(e);
        press_ = {};
      }
      drag->onBeginDrag(e);
    }
  }
  // Looked up again because onBeginDrag() may have disabled or destroyed the target. The frame
  // that starts a drag also delivers its first onDrag().
  if (dragging_ && e.delta != Vec2{})
    if (PointerHandler* d = drag_.get()) d->onDrag(e);
  lastPosition_ = position;
}

void UiEventSystem::endPress(Vec2 position, const Hit& hit) {
  const PointerEvent e = event(position);
  // The state is copied and cleared before any callback runs, so handlers are called with the
  // press already closed.
  const HandlerRef press = press_;
  const HandlerRef drag = drag_;
  const bool wasDragging = dragging_;
  pressing_ = false;
  dragging_ = false;
  press_ = {};
  drag_ = {};
  if (PointerHandler* p = press.get()) {
    p->onPointerUp(e);
    // A click needs the release to resolve to the same handler as the press, and that handler must
    // have survived its own onPointerUp().
    if (findHandler(hit.graphic, true) == press && press.get()) p->onPointerClick(e);
  }
  if (wasDragging)
    if (PointerHandler* d = drag.get()) d->onEndDrag(e);
}

bool pressTakenByUi(const Engine& engine) {
  const UiEventSystem* ui = engine.system<UiEventSystem>();
  return ui && ui->pressTakenByUi();
}

bool isPointerOverUi(const Engine& engine) {
  const UiEventSystem* ui = engine.system<UiEventSystem>();
  return ui && ui->isPointerOverUi();
}

}  // namespace pim::ui
