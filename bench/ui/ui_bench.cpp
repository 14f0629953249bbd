// Per-frame cost of the canvas UI: a shop-like window (a scroll list of cards, each with an
// image, a label and a button) laid out and hit tested at the start of a frame, and the same
// window drawn by the software back end at 1280x720.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/software_device.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {

using namespace pim;
using namespace pim::ui;

// Builds a shop window out of nested rectangles and times it in two ways: the UI system's
// start-of-frame work alone, and a whole frame drawn in software. buildShop() creates camera,
// canvas, window, list and cards from the outside in, since each object needs its parent, and
// place() sets the layout values of one rectangle. Both benchmarks add their systems to the engine
// before they build the shop.
RectTransform& place(GameObject& go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  RectTransform& rt = requireRectTransform(go);
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

/// A window with `cards` cards in a horizontal list: about 4 UI objects per card.
void buildShop(Engine& engine, int cards) {
  GameObject& camera = engine.createObject("MainCamera");
  camera.setTag("MainCamera");
  camera.addComponent<render::Camera>();
  GameObject& root = engine.createObject("ShopCanvas");
  requireRectTransform(root);
  root.addComponent<Canvas>();
  GameObject& window = engine.createObject("Window", &root);
  place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 560});
  window.addComponent<Image>().color = {0.1f, 0.15f, 0.2f, 1};
  GameObject& list = engine.createObject("List", &window);
  // The anchors span the window, so the size is relative to it: 1000 - 40 = 960 wide and 560 - 120
  // = 440 high.
  place(list, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -120});
  list.addComponent<Image>().color = {0, 0, 0, 0.3f};
  GameObject& content = engine.createObject("Content", &list);
  // Pinned to the list's left edge at full height. With 20 cards it is 4400 wide against a list of
  // 960, so there is plenty to scroll.
  RectTransform& contentRect =
      place(content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {220.0f * static_cast<float>(cards), 0});
  auto& scroll = list.addComponent<ScrollRect>();
  scroll.content.set(&contentRect, "Content");
  scroll.vertical = false;
  for (int i = 0; i < cards; ++i) {
    GameObject& card = engine.createObject("Card" + std::to_string(i), &content);
    // A step of 220 is a 200 wide card and a gap of 20. Card 3 runs from 680 to 880, and the last
    // of 20 from 4200 to 4400, exactly the end of the content.
    place(card, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20 + 220.0f * static_cast<float>(i), 0}, {200, 380});
    card.addComponent<Image>().color = {0.9f, 0.85f, 0.7f, 1};
    GameObject& label = engine.createObject("Label", &card);
    place(label, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40});
    auto& text = label.addComponent<Text>();
    // At most 20 different texts, so 100 cards repeat labels instead of adding new ones.
    text.text = "COSTUME " + std::to_string(i % 20);
    text.fontSize = 24;
    text.alignment = Text::Anchor::MiddleCenter;
    GameObject& buy = engine.createObject("Buy", &card);
    place(buy, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {160, 50});
    buy.addComponent<Image>().color = {0.2f, 0.6f, 0.3f, 1};
    buy.addComponent<Button>();
  }
}

void BM_LayoutAndHitTest(benchmark::State& state) {
  // No renderer is added, so nothing is drawn here.
  Engine engine;
  auto& input = engine.addSystem(std::make_unique<Input>());
  auto& ui = engine.addSystem(std::make_unique<UiEventSystem>());
  buildShop(engine, static_cast<int>(state.range(0)));
  // Set once; the pointer rests at the same point for the whole run.
  input.pointerMove({640, 500});
  for (auto _ : state) {
    // Called directly rather than through engine.frame(), which keeps the other systems out of the
    // timing.
    ui.beginFrame(engine);
    benchmark::DoNotOptimize(ui.isPointerOverUi());
  }
}
BENCHMARK(BM_LayoutAndHitTest)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FullFrameSoftware1280x720(benchmark::State& state) {
  std::string error;
  auto device = render::SoftwareDevice::create(1280, 720, error);
  if (!device) {
    // Marks this run as failed and lets the other benchmarks go on. The return must come before
    // the timed loop is entered.
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine(EngineConfig{PIM_SOURCE_DIR "/assets"});
  engine.addSystem(std::make_unique<Input>());
  engine.addSystem(std::make_unique<UiEventSystem>());
  engine.addSystem(std::make_unique<render::Renderer2D>(std::move(device), PIM_SOURCE_DIR "/assets"));
  // Built after the systems are in place and before the untimed frame, which needs the labels to
  // exist.
  buildShop(engine, static_cast<int>(state.range(0)));
  engine.frame(1.0f / 60.0f);  // rasterise the labels once
  for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FullFrameSoftware1280x720)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
