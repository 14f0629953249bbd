#pragma once
// The drawing hook: anything that paints into the world view. Renderer2D collects every
// component implementing Drawable on active objects (of the active scene and persistent ones),
// skips disabled components and the hidden rule (sorting.h), sorts by sorting layer, then order
// in layer, then creation order, and calls draw. The sprite, shape, text and skeleton renderers
// implement it here; other layers (the UI canvas) implement it without depending on each other.

#include <string>

#include "platform/core/reflection.h"
#include "platform/render/sorting.h"

namespace pim::render {

class RenderContext;

class Drawable {
public:
  virtual ~Drawable() = default;

  /// One of kSortingLayers; an unknown name is drawn as "Default" (with a warning once).
  std::string sortingLayer = "Default";
  /// Order inside the layer: lower is drawn first.
  int sortingOrder = 0;

  /// Paints this drawable. Called once per frame when it is visible.
  virtual void draw(RenderContext& context) = 0;

  /// Declares sortingLayer (checked against the layer names) and sortingOrder on a component.
  template <class T, class R>
  static void reflectSorting(R& r) {
    r.property(
        "sortingLayer", "string", [](const T& t) { return Json(t.sortingLayer); },
        [](T& t, const Json& v) -> std::string {
          if (!v.is_string()) return typeMismatch("string", v);
          std::string name = v.get<std::string>();
          if (!isSortingLayer(name)) return "unknown sorting layer \"" + name + "\"" + layerList();
          t.sortingLayer = std::move(name);
          return "";
        });
    r.field("sortingOrder", &Drawable::sortingOrder);
  }

private:
  static std::string layerList();
};

}  // namespace pim::render
