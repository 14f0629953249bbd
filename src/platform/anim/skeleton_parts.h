#pragma once
// Plain records of a loaded skeleton: bones, slots, attachments and the per-frame pose values.
// They are filled by SkeletonLoader and read by SkeletonInstance; none of them owns behaviour.

#include <string>

#include "platform/core/math.h"

namespace pim::anim {

/// A bone's setup pose, relative to its parent. Rotation in degrees, counter-clockwise, y-up.
struct BoneData {
  std::string name;
  int parent = -1;  ///< index of the parent bone; -1 only for roots. Parents precede children.
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float length = 0;  ///< for tools and debug drawing only
};

/// A slot is a drawing place on a bone; slots are kept in draw order, back to front.
struct SlotData {
  std::string name;
  int bone = 0;
  int order = 0;               ///< draw order as written in the file (slots are sorted by it)
  int defaultAttachment = -1;  ///< attachment key id shown in the setup pose, -1 for none
  Color color;
};

/// An image placed on a slot's bone. The image is `width` × `height` world units; `pivot` is the
/// point of the image (0..1, (0,0) = bottom-left, (1,1) = top-right) placed at the attachment
/// origin, which sits at (x, y) in bone space, turned by `rotation` degrees and scaled.
struct Attachment {
  std::string region;  ///< SVG file or atlas region name the renderer looks up
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
  Vec2 pivot{0.5f, 0.5f};
  Color color;  ///< multiplied with the slot colour and the tint
};

/// Local transform values of one bone while posing.
struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
};

/// Attachment and colour of one slot while posing.
struct SlotPose {
  int attachment = -1;
  Color color;
};

/// A named marker in an animation, reported to the instance's event listener when play passes it.
struct AnimationEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

}  // namespace pim::anim
