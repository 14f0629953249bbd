#include "platform/render/renderer_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/render_context.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"

namespace pim::render {

Renderer2D::Renderer2D(std::unique_ptr<RenderDevice> device, std::string assetsRoot) : device_(std::move(device)) {
  // A back end that rasterises in memory draws straight from the caches' surfaces, so the caches
  // make no renderer textures for it (they would only hold a second copy of every image).
  SDL_Renderer* textureMaker = device_->raster() ? nullptr : device_->renderer();
  texts_ = std::make_unique<TextCache>(textureMaker, assetsRoot);
  textures_ = std::make_unique<TextureCache>(textureMaker, std::move(assetsRoot));
}

Renderer2D::~Renderer2D() {
  // Textures belong to the device's renderer: release them first.
  textures_.reset();
  texts_.reset();
  device_.reset();
}

bool Renderer2D::hasArt(std::string_view name) const { return textures_->has(name); }

float Renderer2D::rasterScaleFor(float pixelsPerUnit) {
  return std::max(1.0f / 64.0f, pixelsPerUnit / kArtPixelsPerUnit);
}

void Renderer2D::render(Engine& engine) {
  device_->beginFrame();
  const PixelSize size = device_->outputSize();
  const Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
  Color background{0, 0, 0, 1};
  if (const Camera* camera = Camera::main(engine)) {
    view_ = camera->view(screen);
    background = camera->backgroundColor;
  } else {
    view_ = CameraView{{0, 0}, 4, screen};
  }
  const float scale = rasterScaleFor(view_.pixelsPerUnit());
  ++framesSinceRaster_;
  if (std::abs(scale - textures_->rasterScale()) > 1e-4f * scale && framesSinceRaster_ >= kRasterHoldFrames) {
    textures_->setRasterScale(scale);
    framesSinceRaster_ = 0;
  }

  SDL_Renderer* r = device_->renderer();
  SoftwareRaster* raster = device_->raster();
  const SDL_Color bg = toSdlColor(background);
  if (raster) {
    raster->beginFrame(bg);  // the clear is part of the recorded frame
  } else {
    // Fill rather than clear: a clear ignores the viewport and would paint a window's bars too.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &blend);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, blend);
  }

  // Gather: enabled drawables on active objects; findAll lists them in creation order.
  stats_ = {};
  items_.clear();
  size_t sequence = 0;
  for (Drawable* d : engine.findAll<Drawable>()) {
    if (auto* c = dynamic_cast<Component*>(d); c && !c->isActiveAndEnabled()) continue;
    int layer = sortingLayerIndex(d->sortingLayer);
    if (layer < 0) {
      if (warnedLayers_.insert(d->sortingLayer).second)
        log::warning("render: unknown sorting layer \"" + d->sortingLayer + "\", drawn in \"Default\"");
      layer = 0;
    }
    if (isHiddenBySorting(layer, d->sortingOrder)) {
      ++stats_.hidden;
      continue;
    }
    items_.push_back({{layer, d->sortingOrder}, sequence++, d});
  }
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.sequence < b.sequence; });

  RenderContext context(r, raster, *textures_, *texts_, view_);
  int layer = items_.empty() ? 0 : items_.front().key.layer;
  for (const Item& item : items_) {
    if (raster && item.key.layer != layer) raster->layerBoundary();
    layer = item.key.layer;
    item.drawable->draw(context);
    ++stats_.drawn;
  }
  if (raster) {
    raster->layerBoundary();
    raster->endFrame();
    stats_.cachedDrawCalls = raster->cachedDraws();
  }
  stats_.drawCalls = context.drawCalls();
  device_->present();
  texts_->endFrame();
}

}  // namespace pim::render
