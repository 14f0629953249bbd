/*
 * Steps a character rig through its animations and skins, by timer, key or button. Start()
 * collects the names and hooks up the buttons; the next... methods then move an index or the hat
 * number and finish in show(), which applies the choice to the rig, rewrites the caption and
 * restarts the timer.
 */
#include "app/sandbox/skeleton_showcase.h"

#include "app/sandbox/sandbox_components.h"
#include "platform/anim/hat.h"
#include "platform/input/input.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/texture_cache.h"
#include "platform/render/skeleton_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/button.h"

namespace pim::sandbox {

PIM_REGISTER_COMPONENT(SkeletonShowcase)

namespace {
// The hat numbers the hero's art has, in the order the debug key cycles them.
const std::vector<int> kHats = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
}  // namespace

void SkeletonShowcase::Start() {
  auto* rig = gameObject().getComponent<render::SkeletonRenderer>();
  // Without a rig instance animations_ stays empty, which the other methods take as the sign that
  // there is nothing to show.
  if (!rig || !rig->instance()) return;
  animations_ = rig->instance()->data().animationNames();
  for (const auto& s : rig->instance()->data().skinNames())
    if (s != "default") skins_.push_back(s);
  // This keeps skins_ from being empty once animations are loaded, so the modulo in
  // nextAnimation() and the index in show() are valid.
  if (skins_.empty()) skins_.push_back("default");
  animationIndex_ = 0;
  skinIndex_ = 0;
  // The object reference is stored with the subscription id, because OnDestroy() needs both to
  // unsubscribe from the right button.
  auto hook = [this](ObjectRef& ref, void (SkeletonShowcase::*action)()) {
    if (GameObject* go = ref.get())
      if (auto* button = go->getComponent<ui::Button>())
        subscriptions_.emplace_back(ref, button->onClick.subscribe([this, action] {
          playSandboxSound(gameObject(), clickSound);
          (this->*action)();
        }));
  };
  hook(nextAnimationButton, &SkeletonShowcase::nextAnimation);
  hook(nextSkinButton, &SkeletonShowcase::nextSkin);
  hook(nextHatButton, &SkeletonShowcase::nextHat);
  show();
}

void SkeletonShowcase::OnDestroy() {
  for (auto& [ref, id] : subscriptions_)
    if (GameObject* go = ref.get())
      if (auto* button = go->getComponent<ui::Button>()) button->onClick.unsubscribe(id);
  subscriptions_.clear();
}

void SkeletonShowcase::Update() {
  if (animations_.empty()) return;
  if (const Input* in = engine().system<Input>()) {
    if (in->getKeyDown(Key::S) || in->getKeyDown(Key::H) || in->getKeyDown(Key::RightArrow))
      playSandboxSound(gameObject(), clickSound);
    if (in->getKeyDown(Key::S)) nextSkin();
    if (in->getKeyDown(Key::H)) nextHat();
    if (in->getKeyDown(Key::RightArrow)) nextAnimation();
  }
  timer_ += engine().time().deltaTime();
  // show() sets timer_ back to 0, so a manual change gives the new choice its full time.
  if (timer_ >= secondsPerAnimation) nextAnimation();
}

void SkeletonShowcase::nextAnimation() {
  if (animations_.empty()) return;
  // With 3 animations and 2 skins, stepping on from animation 2 gives animation 0 and moves skin 0
  // to skin 1; after skin 1 it is skin 0 again.
  if (++animationIndex_ >= animations_.size()) {
    animationIndex_ = 0;
    skinIndex_ = (skinIndex_ + 1) % skins_.size();
  }
  show();
}

void SkeletonShowcase::nextSkin() {
  if (skins_.empty()) return;
  skinIndex_ = (skinIndex_ + 1) % skins_.size();
  show();
}

void SkeletonShowcase::nextHat() {
  auto* rig = gameObject().getComponent<render::SkeletonRenderer>();
  if (!rig || !rig->instance()) return;
  // A hat that is not in the list, such as the initial 0, leaves next at 0 and so picks hat 1. Hat
  // 1 sits at index 0 and leads to 3; hat 14 wraps round to 1.
  size_t next = 0;
  for (size_t i = 0; i < kHats.size(); ++i)
    if (kHats[i] == hat) next = (i + 1) % kHats.size();
  hat = kHats[next];
  auto* renderer = engine().system<render::Renderer2D>();
  // The callback tells changeHat() whether a region has a texture; with no renderer it answers no
  // for all of them.
  anim::changeHat(*rig->instance(), anim::HatSlot{}, hat, [renderer](std::string_view region) {
    return renderer && renderer->textures().has(region);
  });
  show();
}

void SkeletonShowcase::show() {
  timer_ = 0;
  auto* rig = gameObject().getComponent<render::SkeletonRenderer>();
  if (!rig || animations_.empty()) return;
  currentAnimation = animations_[animationIndex_];
  currentSkin = skins_[skinIndex_];
  rig->skin = currentSkin;
  rig->setAnimation(currentAnimation, true);
  if (GameObject* c = caption.get())
    if (auto* text = c->getComponent<render::TextRenderer>())
      text->text = currentAnimation + "  ·  " + currentSkin + (hat ? "  ·  hat " + std::to_string(hat) : "");
}

}  // namespace pim::sandbox
