#pragma once
// Draws an SvgImage (svg_image.h) into pixels.
//
// Each shape is filled and then stroked, in document order, with anti-aliased edges: five
// samples down each pixel row and exact coverage across it. The work per shape follows its own
// rows and the span its edges cross, never the whole canvas, so large art made of many small
// shapes costs what it covers. Pixels are composited premultiplied and handed out with straight
// alpha; fully transparent pixels next to drawn ones take their neighbours' colour, so filtered
// drawing never bleeds black into an edge.

#include "platform/render/sdl_handles.h"
#include "platform/render/svg_image.h"

namespace pim::render {

/// `image` drawn into a new ARGB8888 surface of `width` × `height` pixels, the document scaled
/// uniformly to fit and placed at the top left. Null when the surface cannot be made (SDL_GetError
/// says why) or the size is not positive. `opaque`, when given, learns whether every pixel came
/// out fully opaque.
SurfacePtr rasteriseSvg(const SvgImage& image, int width, int height, bool* opaque = nullptr);

}  // namespace pim::render
