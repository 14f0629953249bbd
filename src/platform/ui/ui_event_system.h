#pragma once
// Delivers the primary pointer (mouse button 0 / first finger) to the canvases and tells world
// code which presses the UI took.
//
//   engine.addSystem(std::make_unique<pim::Input>());
//   engine.addSystem(std::make_unique<pim::ui::UiEventSystem>());   // after Input
//
// At the start of every frame, right after Input has sampled the pointer and before any
// FixedUpdate or Update, it lays out every active root canvas, hit tests the pointer against
// them top-most first (see Canvas: drawing order, reversed) and runs the press / drag / release /
// click gesture described in pointer_handler.h. So by the time game code runs, the UI has had
// the press first, and world picks ask whether to leave it alone:
//
//   if (input.getMouseButtonDown(0) && !pim::ui::pressTakenByUi(engine())) { ...physics pick... }
//
// pressTakenByUi is true from the frame a press lands on a raycast target of any canvas through
// the frame it is released (so releases of UI presses can be skipped the same way), false
// otherwise. isPointerOverUi tells whether the pointer is over a raycast target right now.
//
// Screen size: the renderer's output size when a render::Renderer2D system exists (hit tests
// match what is drawn), else Input::screenSize(). Pointer positions are in the same pixels.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_handler.h"

namespace pim {
class Input;
}

namespace pim::ui {

class Canvas;
class Graphic;

class UiEventSystem : public System {
public:
  /// `dragThreshold`: pixels the pointer must move before a drag starts.
  explicit UiEventSystem(float dragThreshold = 10) : dragThreshold_(dragThreshold) {}

  void beginFrame(Engine& engine) override;

  /// The current primary press began on the UI (true through its release frame).
  bool pressTakenByUi() const { return pressTaken_; }
  /// The pointer is over a raycast target of a canvas at this frame's position.
  bool isPointerOverUi() const { return overUi_; }
  /// A scroll view or slider is being dragged by the current press.
  bool isDragging() const { return dragging_; }

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
  };
  /// The top-most raycast target under a screen pixel, from this frame's layout.
  Hit raycast(Vec2 pixel) const;
  /// Root canvases of this frame's layout, top-most first.
  std::vector<Canvas*> canvases() const;

  /// A screen drawn over every canvas (an advert) that swallows the pointer while `active`
  /// says so: no widget gets presses and world picks are told the UI took them. Returns an id.
  int addBlocker(std::function<bool()> active);
  void removeBlocker(int id);

  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
  struct HandlerRef {
    PointerHandler* handler = nullptr;
    Component* component = nullptr;
    std::weak_ptr<void> alive;
    PointerHandler* get() const;
    bool operator==(const HandlerRef& o) const { return handler == o.handler; }
  };
  struct CanvasRef {
    Canvas* canvas;
    std::weak_ptr<void> alive;
  };
  static HandlerRef findHandler(Graphic* hit, bool press);
  PointerEvent event(Vec2 position) const;
  void beginPress(Vec2 position, const Hit& hit);
  void movePress(Vec2 position);
  void endPress(Vec2 position, const Hit& hit);

  float dragThreshold_;
  std::vector<std::pair<int, std::function<bool()>>> blockers_;
  int nextBlocker_ = 1;
  std::vector<CanvasRef> canvases_;
  bool overUi_ = false;
  bool pressTaken_ = false;
  bool releasedLastFrame_ = false;
  bool pressing_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_{};
  Vec2 lastPosition_{};
  HandlerRef press_;
  HandlerRef drag_;
};

/// pressTakenByUi of the engine's UiEventSystem; false when there is none.
bool pressTakenByUi(const Engine& engine);
/// isPointerOverUi of the engine's UiEventSystem; false when there is none.
bool isPointerOverUi(const Engine& engine);

}  // namespace pim::ui
