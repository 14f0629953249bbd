#pragma once
// The root of a piece of screen UI. A canvas covers the whole screen and lays out the
// RectTransforms below it in canvas units; it draws its graphics in screen space through the
// render layer and answers pointer hit tests for the UiEventSystem.
//
// Size and scale. With "ScaleWithScreenSize" a canvas unit is
//   2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), matchWidthOrHeight)
// screen pixels, so matchWidthOrHeight 0 keeps the reference width, 1 keeps the reference height
// (the default: the same rule as the world camera, which always shows the full height); the
// other side follows the aspect ratio. "ConstantPixelSize" uses `scaleFactor` pixels per unit.
//
// Drawing order. "ScreenSpaceOverlay" canvases (the default) are drawn after the whole world, on
// top, ordered by sortingOrder. "ScreenSpaceCamera" canvases are sorted among the world's
// drawables by sortingLayer (default "UI", the last layer) and sortingOrder. Either way the
// canvas covers the screen. Technically an overlay canvas is a drawable of layer "UI" with order
// kOverlayOrderBase + sortingOrder; keep world orders below that. Hit tests use the same order,
// top-most first, and creation order breaks ties (later is on top).
//
// World positions. Each layout places the canvas object's Transform so that the Transforms of
// its UI objects give world positions through the camera (`worldCamera`, else the main camera):
// transform().position() of a UI icon is where that icon appears in the world, which is what
// "fly to the money counter" effects need.
//
// A canvas below another canvas is laid out and drawn as part of the outer one; its own settings
// are ignored.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/drawable.h"
#include "platform/ui/ui_geometry.h"

namespace pim::ui {

class Graphic;

class Canvas : public Component, public render::Drawable {
  PIM_COMPONENT(Canvas)
public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static constexpr int kOverlayOrderBase = 1'000'000;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  /// 0 matches the reference width, 1 the reference height; values between blend (log scale).
  float matchWidthOrHeight = 1;
  /// Pixels per canvas unit with "ConstantPixelSize".
  float scaleFactor = 1;
  /// Camera for world positions of UI objects; empty uses the main camera.
  ComponentRef<render::Camera> worldCamera;

  Canvas();

  template <class R>
  static void reflect(R& r) {
    r.enumField(
        "renderMode", &Canvas::renderMode,
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    r.enumField(
        "uiScaleMode", &Canvas::uiScaleMode,
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    r.field("referenceResolution", &Canvas::referenceResolution);
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.field("scaleFactor", &Canvas::scaleFactor);
    r.field("worldCamera", &Canvas::worldCamera);
    r.property(
        "sortingLayer", "string", [](const Canvas& c) { return Json(c.sortingLayerName()); },
        [](Canvas& c, const Json& v) -> std::string {
          if (!v.is_string()) return typeMismatch("string", v);
          return c.setSortingLayerName(v.get<std::string>());
        });
    r.property(
        "sortingOrder", "int", [](const Canvas& c) { return Json(c.sortingOrder()); },
        [](Canvas& c, const Json& v) -> std::string {
          if (!v.is_number_integer()) return typeMismatch("int", v);
          c.setSortingOrder(v.get<int>());
          return "";
        });
  }

  // ---- sorting ----
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order);
  const std::string& sortingLayerName() const { return layerName_; }
  /// Returns "" or why the name was refused (unknown layer); used by ScreenSpaceCamera canvases.
  std::string setSortingLayerName(std::string name);
  void setRenderMode(RenderMode mode);
  /// The key this canvas is drawn (and hit tested) with: bigger is on top.
  render::SortKey drawKey() const;
  /// Not drawn (and never hit) because of the hidden rule of sorting.h.
  bool hiddenBySorting() const;

  // ---- geometry of the last layout ----
  /// Screen pixels per canvas unit for a screen of `screen` pixels.
  float pixelsPerUnitFor(Vec2 screen) const;
  float pixelsPerUnit() const { return scale_; }
  /// Canvas size in canvas units (the screen size divided by pixelsPerUnit()).
  Vec2 size() const { return size_; }
  Vec2 screenSize() const { return screen_; }
  /// The canvas's own rectangle in canvas space (centred on the origin).
  Rect canvasRect() const { return {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y}; }
  Vec2 screenToCanvas(Vec2 pixel) const;
  Vec2 canvasToScreen(Vec2 point) const;
  Vec2 canvasToWorld(Vec2 point) const { return canvasToWorld_.apply(point); }

  /// False for a canvas nested in another (it is part of the outer one) or a disabled one.
  bool isRootCanvas() const;

  /// Lays out every UI object below the canvas for this screen and camera view: writes their
  /// Transform positions, places the canvas object for world positions and records the
  /// graphics in drawing order for drawing and hit tests. Cheap; runs at the start of every
  /// frame (UiEventSystem) and again when the canvas draws.
  void layout(Vec2 screen, const render::CameraView& view);
  /// The top-most raycast target graphic under the screen pixel in the last layout, or nullptr.
  Graphic* raycast(Vec2 pixel) const;
  /// Graphics in drawing order after the last layout (tests, tools).
  std::vector<Graphic*> graphicsInOrder() const;

  void draw(render::RenderContext& context) override;
  void Awake() override;
  /// Keeps the renderer's sort key in step with fields written directly (scene data, code).
  void LateUpdate() override { syncSortKey(); }

private:
  struct Entry {
    Graphic* graphic;
    std::weak_ptr<void> alive;
    Affine2 toCanvas;
    Affine2 fromCanvas;
    bool invertible;
    Rect rect;
    float alpha;
    bool blocksRaycasts;
    /// Screen pixels the graphic is clipped to (RectMask2D), when `clipped`.
    bool clipped;
    Rect clip;
  };
  struct Inherited {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip{};
  };
  void walk(GameObject& object, const Affine2& parentToCanvas, const Rect& parentRect, Inherited from, bool isRoot);
  void syncSortKey();

  std::string layerName_ = "UI";
  int order_ = 0;
  float scale_ = 1;
  Vec2 screen_{1280, 720};
  Vec2 size_{1280, 720};
  Affine2 canvasToWorld_;
  std::vector<Entry> entries_;
  std::vector<Graphic*> graphics_;  // scratch of walk(), per object
};

/// The root canvas an object lays out in (the topmost enabled canvas among it and its
/// ancestors), or nullptr.
Canvas* rootCanvasOf(const GameObject& object);

/// The view a canvas maps to the world with: its worldCamera, else `mainCamera` (the scene's
/// main camera, render::Camera::main), else the renderer's default view, for a screen of
/// `screen` pixels.
render::CameraView canvasView(const Canvas& canvas, Vec2 screen, const render::Camera* mainCamera);

}  // namespace pim::ui
