// Frame cost of the software back end at 1280 × 720: the sandbox room, and a busier scene of
// about sixty sprites (some turned or mirrored) with text, each frame drawn and presented.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/skeleton_library.h"
#include "platform/render/skeleton_renderer.h"
#include "platform/render/software_device.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"

namespace {

using namespace pim;
using namespace pim::render;

// Times whole engine frames drawn on an off-screen software surface. Bench owns the engine and its
// device, and the build functions fill that engine with a camera, sprites, labels or skeleton
// figures. Each benchmark builds its scene and runs one untimed frame, so that first-use work
// stays out of the result, then times engine.frame() with a fixed step of 1/60 s. Counters are
// read from the renderer after the loop and so describe the last frame drawn.
const std::string kAssets = PIM_SOURCE_DIR "/assets";

// The same software surface drawn through SDL_Renderer calls only, as SDL's own software
// renderer draws them: the floor the frame benchmarks compare with.
class SdlRendererDevice final : public RenderDevice {
public:
  // Takes over the inner device and forwards to it. Code that receives this object sees only a
  // RenderDevice, not a SoftwareDevice, while the pixels still land on the inner surface.
  explicit SdlRendererDevice(std::unique_ptr<SoftwareDevice> inner) : inner_(std::move(inner)) {}
  SDL_Renderer* renderer() const override { return inner_->renderer(); }
  PixelSize outputSize() const override { return inner_->outputSize(); }
  void present() override { inner_->present(); }
  std::string_view name() const override { return "sdl-software"; }
  std::string savePng(const std::string& path) override { return inner_->savePng(path); }

private:
  std::unique_ptr<SoftwareDevice> inner_;
};

struct Bench {
  Engine engine{EngineConfig{kAssets}};
  // Not owned: the system belongs to the engine above, so the pointer is good only as long as this
  // Bench.
  Renderer2D* renderer = nullptr;
  explicit Bench(bool sdlRenderer = false) {
    std::string error;
    auto device = SoftwareDevice::create(1280, 720, error);
    // A constructor has no result to report through, so a failed device ends the benchmark with
    // the device's own message.
    if (!device) throw std::runtime_error(error);
    std::unique_ptr<RenderDevice> used = std::move(device);
    // The downcast holds because `used` was filled from a SoftwareDevice just above. release()
    // hands the same object to the new unique_ptr, so it keeps a single owner while it is wrapped.
    if (sdlRenderer)
      used = std::make_unique<SdlRendererDevice>(
          std::unique_ptr<SoftwareDevice>(static_cast<SoftwareDevice*>(used.release())));
    renderer = &engine.addSystem(std::make_unique<Renderer2D>(std::move(used), kAssets));
  }
  // The name serves both as the object's name and as the sprite to draw. The component is returned
  // by reference so that the caller can still turn, flip, fade or resize it before the first
  // frame.
  SpriteRenderer& sprite(const std::string& name, Vec3 at, const char* layer, int order = 0) {
    GameObject& go = engine.createObject(name);
    go.transform().setPosition(at);
    auto& s = go.addComponent<SpriteRenderer>();
    s.sprite = name;
    s.sortingLayer = layer;
    s.sortingOrder = order;
    return s;
  }
};

// Everything is on by default and a benchmark switches off what it wants to leave out. The parts
// are not fully independent: without `lights` the labels are not built either, whatever `text`
// says.
struct RoomParts {
  bool backdrop = true, props = true, turned = true, mirrored = true, faded = true, lights = true, text = true;
};

void buildBusyRoom(Bench& b, RoomParts parts = {}) {
  GameObject& cam = b.engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>().orthographicSize = 4;
  if (parts.backdrop) {
    b.sprite("room/wall", {0, 0.6f}, "background");
    b.sprite("room/floor", {0, -3.6f}, "background", 1);
  }
  const char* props[] = {"room/crate", "room/plant", "room/picture", "room/door", "room/cabinet", "sandbox/walker"};
  // Starts at 2 for the wall and the floor, even when the backdrop is off; the check at the end
  // runs only when both backdrop and props are on.
  int count = 2;
  // Lays the props out in rows of 13, the fifth row holding just two. For i = 30, x is -6.5 + 4 =
  // -2.5 and y is -2.6 + 1.5 * 2 = 0.4; the sprite is a crate on "enemies" with order 30, turned
  // by 12 * 2 = 24 and faded, but not mirrored.
  for (int i = 0; parts.props && i < 54; ++i) {
    const float x = -6.5f + static_cast<float>(i % 13);
    const float y = -2.6f + 1.5f * static_cast<float>(i / 13);
    auto& s = b.sprite(props[i % 6], {x, y}, i % 2 ? "objects" : "enemies", i);
    // Picks 11 of the 54 props, but i = 0 and i = 35 get an angle of 0 and so stay upright.
    if (parts.turned && i % 5 == 0) s.transform().setLocalRotation(12.0f * static_cast<float>(i % 7));
    if (parts.mirrored && i % 4 == 0) s.flipX = true;
    if (parts.faded && i % 3 == 0) s.color.a = 0.8f;
    ++count;
  }
  // Leaves before the labels and the sprite count check as well, so neither applies to a room
  // without lights.
  if (!parts.lights) return;
  b.sprite("room/window", {-4, 1.2f}, "background", 2);
  b.sprite("room/lamp", {-1.6f, 3.3f}, "objects", 60);
  // Orders -5 and -4 put the cone and the pool below the props on "objects", which have odd orders
  // from 1 to 53, while the lamp's 60 is above them.
  auto& cone = b.sprite("room/light_cone", {-1.6f, 2.9f}, "objects", -5);
  cone.pivot = {0.5f, 1};
  cone.size = {4.6f, 6};
  b.sprite("room/light_pool", {-1.6f, -3.25f}, "objects", -4);
  b.sprite("room/shadow", {4.9f, 0.3f}, "foreground");
  count += 5;
  for (int i = 0; parts.text && i < 4; ++i) {
    GameObject& t = b.engine.createObject("label");
    t.transform().setPosition({-4.5f + 3.0f * static_cast<float>(i), 3.5f, 0});
    auto& text = t.addComponent<TextRenderer>();
    text.text = "Label " + std::to_string(i) + ": 1234 coins";
    text.fontSize = 0.3f;
    text.sortingLayer = "UI";
  }
  // A full room has 2 + 54 + 5 = 61 sprites; labels are not counted. This stops a change to the
  // loop from quietly making the scene lighter than the results claim.
  if (parts.backdrop && parts.props && count < 60) throw std::logic_error("fewer sprites than meant");
}

void BM_BusyRoomFrame(benchmark::State& state) {
  Bench b;
  buildBusyRoom(b);
  b.engine.frame(1.0f / 60.0f);  // rasterise art and text once
  for (auto _ : state) b.engine.frame(1.0f / 60.0f);
  state.counters["drawn"] = b.renderer->lastFrame().drawn;
}
BENCHMARK(BM_BusyRoomFrame)->Unit(benchmark::kMillisecond);

// The same room less one kind of drawing, to see what each costs.
void BM_BusyRoomWithout(benchmark::State& state) {
  RoomParts parts;
  switch (state.range(0)) {
    case 0:
      parts.backdrop = false;
      state.SetLabel("no wall and floor");
      break;
    case 1:
      parts.turned = false;
      state.SetLabel("nothing turned");
      break;
    case 2:
      parts.mirrored = false;
      state.SetLabel("nothing mirrored");
      break;
    case 3:
      parts.faded = false;
      state.SetLabel("nothing faded");
      break;
    case 4:
      parts.lights = false;
      state.SetLabel("no lights, shadow, text");
      break;
    // Reached with 5, the last value of the range registered below. A new case needs its own
    // number and a wider range there.
    default:
      parts.props = false;
      state.SetLabel("no props");
      break;
  }
  Bench b;
  buildBusyRoom(b, parts);
  // Untimed, as in the full room, so that the two results can be compared.
  b.engine.frame(1.0f / 60.0f);
  for (auto _ : state) b.engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_BusyRoomWithout)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void buildThirtyRigs(Bench& b) {
  // Added before any figure exists, so the library is in place when the first frame runs.
  b.engine.addSystem(std::make_unique<SkeletonLibrary>(kAssets));
  // Keeps backdrop, lights and labels but none of the 54 props, so the figures dominate the cost.
  buildBusyRoom(b, RoomParts{.props = false});
  std::vector<SkeletonRenderer*> figures;
  for (int i = 0; i < 30; ++i) {
    GameObject& go = b.engine.createObject("hero");
    // Four rows, with each figure 0.41 further right than the one before. The last, i = 29, stands
    // at x = -6 + 11.89 = 5.89 and y = -3.15 + 1.5 = -1.65.
    go.transform().setPosition({-6.0f + 0.41f * static_cast<float>(i), -3.15f + 1.5f * static_cast<float>(i % 4), 0});
    auto& s = go.addComponent<SkeletonRenderer>();
    s.skeleton = "pim";
    s.skin = i % 2 ? "skin1" : "skin2";
    s.animation = "anim_walk_side";
    s.flipX = i % 3 == 0;
    s.sortingLayer = "hero";
    figures.push_back(&s);
  }
  // Runs before the instances are asked for, and is also the warm-up frame, so callers go straight
  // to their timed loops.
  b.engine.frame(1.0f / 60.0f);
  // Spreads the figures over the walk: the first starts at 0 s, the last at 0.05 * 29 = 1.45 s. A
  // figure that has no instance is left alone.
  for (size_t i = 0; i < figures.size(); ++i)
    if (auto* inst = figures[i]->instance()) inst->setTime(0.05f * static_cast<float>(i));
}

// BM_ThirtyRigsRatio: the 30-rig room below, drawn each iteration by this back end (project) and
// by SDL's software renderer on the same pixels with nearest sampling (floor); both animate.
void BM_ThirtyRigsRatio(benchmark::State& state) {
  log::setStderrEnabled(false);
  // SDL reads this hint when a texture is created, so it has to be set before either scene draws
  // its first frame.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Bench project;
  Bench floor(true);
  buildThirtyRigs(project);
  buildThirtyRigs(floor);
  double projectMs = 0, floorMs = 0;
  // Google Benchmark's own time covers both frames together, so each is clocked by hand. Drawing
  // them in turn lets a slow spell of the machine fall on both sides.
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    project.engine.frame(1.0f / 60.0f);
    auto t1 = std::chrono::steady_clock::now();
    floor.engine.frame(1.0f / 60.0f);
    auto t2 = std::chrono::steady_clock::now();
    projectMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    floorMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["project_ms"] = projectMs / n;
  state.counters["floor_ms"] = floorMs / n;
  // Below 1 the project's back end is the faster one: 6 ms against 12 ms gives 0.5. A floor time
  // of zero reports 0 instead of dividing by it.
  state.counters["ratio"] = floorMs > 0 ? projectMs / floorMs : 0;
  state.counters["cached_draws"] = project.renderer->lastFrame().cachedDrawCalls;
  log::setStderrEnabled(true);
}
BENCHMARK(BM_ThirtyRigsRatio)->Unit(benchmark::kMillisecond);

// The room with 30 walking heroes (the hero rig and its art, every figure at its own point of
// the walk, a third of them mirrored); parts whose art is missing would draw as placeholder boxes.
void BM_RoomWithThirtySkeletons(benchmark::State& state) {
  log::setStderrEnabled(false);
  Bench b;
  buildThirtyRigs(b);
  int parts = 0;
  for (auto _ : state) {
    b.engine.frame(1.0f / 60.0f);
    // Overwritten in each pass, so the counter shows the draw calls of one frame, not a sum.
    parts = b.renderer->lastFrame().drawCalls;
  }
  state.counters["drawCalls"] = parts;
  state.counters["cached_draws"] = b.renderer->lastFrame().cachedDrawCalls;
  log::setStderrEnabled(true);
}
BENCHMARK(BM_RoomWithThirtySkeletons)->Unit(benchmark::kMillisecond);

// Baseline: clearing and presenting a 1280 × 720 frame with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  Bench b;
  b.engine.createObject("Main Camera").addComponent<Camera>();
  b.engine.frame(1.0f / 60.0f);
  for (auto _ : state) b.engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
