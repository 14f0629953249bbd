/*
 * Keeps a running skeleton instance in step with the component's public fields and draws its posed
 * items. Each entry point goes through sync, which compares the fields with the last applied
 * values and passes on what differs, so fields may be set in any order. Update alone advances
 * time.
 */
#include "platform/render/skeleton_renderer.h"

#include "platform/anim/skeleton_loader.h"
#include "platform/render/render_context.h"
#include "platform/render/skeleton_library.h"
#include "platform/render/world_matrix.h"

namespace pim::render {

PIM_REGISTER_COMPONENT(SkeletonRenderer)

void SkeletonRenderer::Awake() { sync(); }

// Null while skeleton is empty. The pointer dies when a sync sees another rig name, so don't hold
// it across frames.
anim::SkeletonInstance* SkeletonRenderer::instance() {
  sync();
  return instance_.get();
}

void SkeletonRenderer::sync() {
  if (skeleton.empty()) {
    instance_.reset();
    loadedSkeleton_.clear();
    return;
  }
  if (!instance_ || loadedSkeleton_ != skeleton) {
    std::shared_ptr<const anim::SkeletonData> data;
    if (auto* library = engine().system<SkeletonLibrary>())
      data = library->get(skeleton);
    else
      data = anim::SkeletonLoader::loadByName(engine().config().assetsRoot, skeleton);
    instance_ = std::make_unique<anim::SkeletonInstance>(std::move(data));
    loadedSkeleton_ = skeleton;
    // Forgetting the old animation makes the check below apply it to the new instance, even when
    // its name is unchanged.
    appliedSkin_ = "default";
    appliedAnimation_.clear();
  }
  if (skin != appliedSkin_) {
    instance_->setSkin(skin);
    appliedSkin_ = skin;
  }
  if (animation != appliedAnimation_ || loop != appliedLoop_) {
    if (animation.empty())
      instance_->clearAnimation();
    else
      instance_->setAnimation(animation, loop);
    appliedAnimation_ = animation;
    appliedLoop_ = loop;
  }
  instance_->setTimeScale(timeScale);
  instance_->setFlipX(flipX);
  if (!(instance_->tint() == color)) instance_->setTint(color);  // a new tint poses the figure again
}

// Without a rig the fields still hold the request, and the sync that loads one applies it.
void SkeletonRenderer::setAnimation(std::string_view name, bool looping) {
  animation = std::string(name);
  loop = looping;
  sync();
}

void SkeletonRenderer::Update() {
  sync();
  if (instance_) instance_->update(engine().time().deltaTime());
}

void SkeletonRenderer::draw(RenderContext& context) {
  // Picks up fields changed since Update, without advancing the animation.
  sync();
  if (!instance_) return;
  const Affine2 world = worldMatrix(transform());
  for (const anim::DrawItem& item : instance_->drawList()) {
    // Unit square → the item's rectangle around its pivot → skeleton space → world.
    const Affine2 local{item.size.x, 0, 0, item.size.y, -item.pivot.x * item.size.x, -item.pivot.y * item.size.y};
    context.drawImage(item.region, world * item.transform * local, item.color);
  }
}

}  // namespace pim::render
