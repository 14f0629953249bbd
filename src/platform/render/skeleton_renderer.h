#pragma once
// An animated skeleton on a scene object: plays `animation` of the rig
// assets/skeletons/<skeleton>.json with skin `skin`, advances it every frame by the game's
// delta time × timeScale, and draws its posed images in the sorting order of its object.
// Field changes (from data, the harness or code) take effect at the next Update or draw.

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/skeleton_instance.h"
#include "platform/core/engine.h"
#include "platform/render/drawable.h"

namespace pim::render {

class SkeletonRenderer : public Component, public Drawable {
  PIM_COMPONENT(SkeletonRenderer)
public:
  /// Rig name: the file assets/skeletons/<skeleton>.json.
  std::string skeleton;
  std::string skin = "default";
  /// Animation to play; empty shows the setup pose.
  std::string animation;
  bool loop = true;
  float timeScale = 1;
  bool flipX = false;
  /// Tint of the whole figure, alpha included.
  Color color{1, 1, 1, 1};

  template <class R>
  static void reflect(R& r) {
    r.field("skeleton", &SkeletonRenderer::skeleton);
    r.field("skin", &SkeletonRenderer::skin);
    r.field("animation", &SkeletonRenderer::animation);
    r.field("loop", &SkeletonRenderer::loop);
    r.field("timeScale", &SkeletonRenderer::timeScale);
    r.field("flipX", &SkeletonRenderer::flipX);
    r.field("color", &SkeletonRenderer::color);
    Drawable::reflectSorting<SkeletonRenderer>(r);
  }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  /// Plays `name` now (see SkeletonInstance::setAnimation for the rules on the same name).
  void setAnimation(std::string_view name, bool looping);
  /// The running instance, loaded on first use; for hats, events and queries. Changes made to
  /// it directly are overwritten by the fields only when those fields change.
  anim::SkeletonInstance* instance();

  void Awake() override;
  void Update() override;
  void draw(RenderContext& context) override;

private:
  void sync();

  std::unique_ptr<anim::SkeletonInstance> instance_;
  std::string loadedSkeleton_, appliedSkin_, appliedAnimation_;
  bool appliedLoop_ = true;
};

}  // namespace pim::render
