#pragma once
// A headless engine with scripted input and the UI event system, plus builders for canvases and
// panels. Frames are exact 1/60 s.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace pim::ui::testing {

constexpr float kFrame = 1.0f / 60.0f;

struct Layout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

inline RectTransform& rectOf(GameObject& go) { return requireRectTransform(go); }

class UiFixture {
public:
  // Declared first: the systems below are added to it on construction.
  Engine engine{EngineConfig{PIM_SOURCE_DIR "/assets"}};
  Input& input;
  UiEventSystem& ui;

  explicit UiFixture(Vec2 screen = {1280, 720})
      : input(engine.addSystem(std::make_unique<Input>())), ui(engine.addSystem(std::make_unique<UiEventSystem>())) {
    input.setScreenSize(screen);
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  void press(Vec2 pixel) {
    input.pointerDown(0, pixel);
    frame();
  }
  void moveTo(Vec2 pixel) {
    input.pointerMove(pixel);
    frame();
  }
  void release(Vec2 pixel) {
    input.pointerUp(0, pixel);
    frame();
  }
  /// A press and release that both happen before the next frame.
  void tap(Vec2 pixel) {
    input.pointerDown(0, pixel);
    input.pointerUp(0, pixel);
    frame();
  }
  /// Drags from `from` to `to` in `steps` frames (press, moves, no release).
  void dragBy(Vec2 from, Vec2 to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) moveTo(lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }

  Canvas& canvas(const std::string& name, int sortingOrder = 0) {
    GameObject& go = engine.createObject(name);
    go.addComponent<RectTransform>();
    Canvas& c = go.addComponent<Canvas>();
    c.setSortingOrder(sortingOrder);
    return c;
  }

  static RectTransform& place(GameObject& go, const Layout& l) {
    RectTransform& rt = requireRectTransform(go);
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.position;
    rt.sizeDelta = l.size;
    return rt;
  }

  /// An object with a RectTransform laid out by `l` under `parent`.
  GameObject& panel(GameObject& parent, const std::string& name, const Layout& l) {
    GameObject& go = engine.createObject(name, &parent);
    place(go, l);
    return go;
  }
  /// Same with a plain-colour Image.
  Image& image(GameObject& parent, const std::string& name, const Layout& l, Color color = {1, 1, 1, 1}) {
    Image& img = panel(parent, name, l).addComponent<Image>();
    img.color = color;
    return img;
  }
};

}  // namespace pim::ui::testing
