/*
 * Flattens a tree of UI objects into a list of graphics, then draws and hit-tests from that list.
 * layout() fixes the screen size, scale and canvas placement, and walk() descends the tree,
 * resolving rectangles and carrying alpha, raycast blocking and clipping down to one entry per
 * graphic. draw() lays out afresh and paints the entries in order; raycast() reads them backwards
 * so the topmost wins. Hit tests and coordinate conversions use the result of the last layout(),
 * so that must come first. Entries hold raw graphic pointers, each guarded by a life token.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/render_context.h"
#include "platform/render/sorting.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pim::ui {

PIM_REGISTER_COMPONENT(Canvas)

Canvas::Canvas() { syncSortKey(); }

void Canvas::Awake() {
  requireRectTransform(gameObject());
  syncSortKey();
}

void Canvas::setSortingOrder(int order) {
  order_ = order;
  syncSortKey();
}

// Returns an empty string on success; for an unknown layer it returns a message listing the valid
// ones and changes nothing.
std::string Canvas::setSortingLayerName(std::string name) {
  if (!render::isSortingLayer(name)) {
    std::string known;
    for (std::string_view layer : render::kSortingLayers) known += (known.empty() ? "" : ", ") + std::string(layer);
    return "unknown sorting layer \"" + name + "\" (layers: " + known + ")";
  }
  layerName_ = std::move(name);
  syncSortKey();
  return "";
}

void Canvas::setRenderMode(RenderMode mode) {
  renderMode = mode;
  syncSortKey();
}

// order_ and layerName_ keep what the caller set, and only the Drawable fields are overridden in
// overlay mode, so leaving that mode brings the old sorting back.
void Canvas::syncSortKey() {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    sortingLayer = "UI";
    Drawable::sortingOrder = kOverlayOrderBase + order_;
  } else {
    sortingLayer = layerName_;
    Drawable::sortingOrder = order_;
  }
}

// Works from the current mode instead of the synced fields, so the answer does not depend on
// syncSortKey() having run.
render::SortKey Canvas::drawKey() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay)
    return {render::sortingLayerIndex("UI"), kOverlayOrderBase + order_};
  return {std::max(0, render::sortingLayerIndex(layerName_)), order_};
}

bool Canvas::hiddenBySorting() const {
  const render::SortKey key = drawKey();
  return render::isHiddenBySorting(key.layer, key.order);
}

float Canvas::pixelsPerUnitFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Blending the logarithms makes opposite ratios cancel: twice as wide and half as high at match
  // 0.5 gives 1. For a 1600x600 screen and an 800x600 reference the logs are 1 and 0, so match 0.5
  // gives about 1.41.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lerp(logWidth, logHeight, match));
}

// Pixels count from the top left with y down, canvas units from the centre with y up. On an
// 800x600 screen at scale 2, pixel (600, 100) becomes (100, 100).
Vec2 Canvas::screenToCanvas(Vec2 pixel) const {
  return {(pixel.x - screen_.x * 0.5f) / scale_, (screen_.y * 0.5f - pixel.y) / scale_};
}

Vec2 Canvas::canvasToScreen(Vec2 point) const {
  return {point.x * scale_ + screen_.x * 0.5f, screen_.y * 0.5f - point.y * scale_};
}

// An enabled canvas inside another enabled canvas is not a root; its graphics are collected by the
// outer one's walk.
bool Canvas::isRootCanvas() const { return enabled() && rootCanvasOf(gameObject()) == this; }

void Canvas::layout(Vec2 screen, const render::CameraView& view) {
  syncSortKey();
  // The minimum of 1 keeps the scale and the later divisions away from zero for an empty window.
  screen_ = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
  scale_ = pixelsPerUnitFor(screen_);
  size_ = screen_ / scale_;

  // Place the canvas object so that canvas units land on the world where they are seen.
  const float worldPerUnit = scale_ / view.pixelsPerUnit();
  canvasToWorld_ = {worldPerUnit, 0, 0, worldPerUnit, view.center.x, view.center.y};
  Transform& t = transform();
  t.setPosition({view.center.x, view.center.y, t.position().z});
  Vec3 parentScale{1, 1, 1};
  if (const Transform* p = t.parent()) parentScale = p->lossyScale();
  // Dividing by the parent's scale cancels it out: a wanted 0.5 under a parent scaled by 2 is
  // stored as 0.25. A zero parent scale is left out of the division.
  t.setLocalScale({parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                   parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit, 1});
  t.setLocalRotation(0);
  if (auto* rt = gameObject().getComponent<RectTransform>()) {
    // The root rectangle is rewritten on each layout, so values set on it elsewhere do not last.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = size_;
  }

  entries_.clear();
  walk(gameObject(), Affine2{}, canvasRect(), Inherited{}, true);
}

// The inherited state is passed by value, so what this object changes reaches its own subtree but
// not its siblings.
void Canvas::walk(GameObject& object, const Affine2& parentToCanvas, const Rect& parentRect, Inherited from,
                  bool isRoot) {
  if (!isRoot && !object.activeSelf()) return;
  // One pass over the components (exact type checks first: casts are the expensive part).
  // Controllers adjust rectangles before they are placed; groups apply to the whole object.
  RectTransform* rt = nullptr;
  bool masks = false;
  // This member buffer is shared by all levels of the recursion, which works because it is used up
  // before the children are visited.
  graphics_.clear();
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->isDestroyed()) continue;
    const TypeInfo* type = &c->typeInfo();
    if (type == &RectTransform::staticType()) {
      if (!rt) rt = static_cast<RectTransform*>(c);
    } else if (type == &CanvasGroup::staticType()) {
      const auto* group = static_cast<const CanvasGroup*>(c);
      if (!group->enabled()) continue;
      // Group alphas multiply, so 0.5 inside 0.5 gives 0.25; a group that ignores its parents
      // starts again from its own values.
      if (group->ignoreParentGroups) {
        from.alpha = group->alpha;
        from.blocks = group->blocksRaycasts;
      } else {
        from.alpha *= group->alpha;
        from.blocks = from.blocks && group->blocksRaycasts;
      }
    } else if (type == &RectMask2D::staticType()) {
      masks = masks || c->enabled();
    } else if (type == &Image::staticType() || type == &Text::staticType()) {
      if (c->enabled()) graphics_.push_back(static_cast<Graphic*>(c));
    } else if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (g->enabled()) graphics_.push_back(g);
    } else if (auto* controller = dynamic_cast<LayoutController*>(c); controller && c->enabled()) {
      controller->controlLayout();
    }
  }

  Affine2 toCanvas;
  Rect rect = canvasRect();
  if (!isRoot) {
    const Transform& t = object.transform();
    Vec2 position = t.localPosition().xy();
    // Without a RectTransform the object keeps its plain local position and gets an empty
    // rectangle, which its children then use as their parent rectangle.
    rect = {};
    if (rt) {
      RectTransform::Placement p;
      rt->applyPlacement(parentRect, p);
      position = p.pivotPosition;
      rect = p.rect;
    }
    const Vec3 s = t.localScale();
    toCanvas = parentToCanvas * Affine2::fromTRS(position.x, position.y, t.localRotation(), s.x, s.y);
  }

  if (masks) {
    // The mask's on-screen box, intersected with any mask above.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // All four corners are needed because the mask may be rotated; the clip is then the upright
    // box around it, not the rotated shape.
    for (Vec2 p : corners(toCanvas, rect)) {
      const Vec2 px = canvasToScreen(p);
      lo = {std::min(lo.x, px.x), std::min(lo.y, px.y)};
      hi = {std::max(hi.x, px.x), std::max(hi.y, px.y)};
    }
    if (from.clipped) {
      lo = {std::max(lo.x, from.clip.x), std::max(lo.y, from.clip.y)};
      hi = {std::min(hi.x, from.clip.x + from.clip.w), std::min(hi.y, from.clip.y + from.clip.h)};
    }
    from.clipped = true;
    // Masks that do not overlap give a zero size: spans 0..40 and 60..90 leave lo 60 and hi 40, so
    // the width is 0.
    from.clip = {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
  }
  for (Graphic* g : graphics_) {
    Entry e{g,           g->lifeToken().watch(), toCanvas, {}, false, rect, std::clamp(from.alpha, 0.0f, 1.0f),
            from.blocks, from.clipped,           from.clip};
    // A zero scale has no inverse; raycast() skips such entries because it cannot map the point
    // into them.
    e.invertible = invert(toCanvas, e.fromCanvas);
    entries_.push_back(e);
  }
  // By index: a controller below may add children to this object while we descend.
  const Transform& t = object.transform();
  // Children come after their parent's graphics and in sibling order, so later ones are drawn on
  // top.
  for (size_t i = 0; i < t.childCount(); ++i) walk(t.child(i)->gameObject(), toCanvas, rect, from, false);
}

Graphic* Canvas::raycast(Vec2 pixel) const {
  const Vec2 p = screenToCanvas(pixel);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const Entry& e = *it;
    if (e.alive.expired() || !e.blocksRaycasts || !e.invertible) continue;
    // The clip is stored in screen pixels, so it is tested with the raw pixel and not the canvas
    // point.
    if (e.clipped && !e.clip.contains(pixel)) continue;
    if (!e.graphic->raycastTarget || !e.graphic->isActiveAndEnabled()) continue;
    if (e.graphic->hitTest(e.fromCanvas.apply(p), e.rect)) return e.graphic;
  }
  return nullptr;
}

std::vector<Graphic*> Canvas::graphicsInOrder() const {
  std::vector<Graphic*> out;
  for (const Entry& e : entries_)
    if (!e.alive.expired()) out.push_back(e.graphic);
  return out;
}

void Canvas::draw(render::RenderContext& context) {
  // A nested canvas draws nothing itself, otherwise its graphics would appear twice.
  if (!isRootCanvas()) return;
  const Vec2 screen = context.view().screen;
  const render::Camera* own = worldCamera.get();
  layout(screen, own && own->isActiveAndEnabled() ? own->view(screen) : context.view());
  // Canvas space → screen pixels → the world space the context draws in.
  Affine2 pixelToWorld;
  if (!invert(context.worldToPixel(), pixelToWorld)) return;
  // Applied right to left: canvas units to pixels, then pixels to the context's world space.
  const Affine2 canvasToContext = pixelToWorld * canvasToPixel(scale_, screen_);
  const Rect* clip = nullptr;  // the clip in force
  for (const Entry& e : entries_) {
    if (e.alive.expired() || e.alpha <= 0) continue;
    if (e.clipped && e.clip.w <= 0) continue;
    const Rect* wanted = e.clipped ? &e.clip : nullptr;
    // Comparing by value avoids setting the same clip again when neighbouring entries share a mask
    // but hold separate copies of its rectangle.
    if (wanted != clip && (!wanted || !clip || !(*wanted == *clip))) {
      if (wanted) {
        const int x0 = static_cast<int>(std::floor(wanted->x));
        const int y0 = static_cast<int>(std::floor(wanted->y));
        // Rounds outwards so partly covered pixels stay visible: x 10.4 with width 5.2 spans 10 to
        // 16, a width of 6.
        const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(wanted->x + wanted->w)) - x0,
                         static_cast<int>(std::ceil(wanted->y + wanted->h)) - y0};
        context.setClipRect(&r);
      } else {
        context.setClipRect(nullptr);
      }
      clip = wanted;
    }
    e.graphic->drawGraphic(GraphicDraw{context, canvasToContext * e.toCanvas, e.rect, scale_, e.alpha});
  }
  // Lifts the last clip so that it does not cut off whatever the context draws next.
  if (clip) context.setClipRect(nullptr);
}

// Climbs to the top without stopping at the first match, so the outermost enabled canvas wins;
// null if there is none.
Canvas* rootCanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* g = &object; g; g = g->parent())
    for (Canvas* c : g->getComponents<Canvas>())
      if (c->enabled()) found = c;
  return found;
}

// Picks the canvas's own active camera first, then the main camera, then a fixed default view so
// that layout works without a camera.
render::CameraView canvasView(const Canvas& canvas, Vec2 screen, const render::Camera* mainCamera) {
  if (const render::Camera* camera = canvas.worldCamera.get(); camera && camera->isActiveAndEnabled())
    return camera->view(screen);
  if (mainCamera) return mainCamera->view(screen);
  return render::CameraView{{0, 0}, 4, screen};
}

}  // namespace pim::ui
