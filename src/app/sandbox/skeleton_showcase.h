#pragma once
// Sandbox behaviour that shows off a character rig: plays every animation of the skeleton on its
// object in turn, cycles the skins after each round (or at once with key S; key H cycles the
// hats of rigs that have them), and writes what is showing into a caption.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::sandbox {

class SkeletonShowcase : public Component {
  PIM_COMPONENT(SkeletonShowcase)
public:
  /// Seconds each animation plays before the next one.
  float secondsPerAnimation = 2.0f;
  /// An object with a TextRenderer that shows "animation · skin"; optional.
  ObjectRef caption;
  /// What is playing now (read by the harness and the caption).
  std::string currentAnimation;
  std::string currentSkin;
  int hat = 0;
  /// Optional canvas buttons that step the animation, the skin and the hat.
  ObjectRef nextAnimationButton;
  ObjectRef nextSkinButton;
  ObjectRef nextHatButton;
  /// Played through the object's AudioSource when a button or key changes the show.
  std::string clickSound = "button_click";
  template <class R>
  static void reflect(R& r) {
    r.field("secondsPerAnimation", &SkeletonShowcase::secondsPerAnimation);
    r.field("caption", &SkeletonShowcase::caption);
    r.field("currentAnimation", &SkeletonShowcase::currentAnimation);
    r.field("currentSkin", &SkeletonShowcase::currentSkin);
    r.field("hat", &SkeletonShowcase::hat);
    r.field("nextAnimationButton", &SkeletonShowcase::nextAnimationButton);
    r.field("nextSkinButton", &SkeletonShowcase::nextSkinButton);
    r.field("nextHatButton", &SkeletonShowcase::nextHatButton);
    r.field("clickSound", &SkeletonShowcase::clickSound);
  }

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  /// Steps to the next animation; after the last one, to the next skin.
  void nextAnimation();
  void nextSkin();
  void nextHat();

private:
  void show();

  std::vector<std::string> animations_;
  std::vector<std::string> skins_;
  size_t animationIndex_ = 0;
  size_t skinIndex_ = 0;
  float timer_ = 0;
  std::vector<std::pair<ObjectRef, int>> subscriptions_;
};

}  // namespace pim::sandbox
