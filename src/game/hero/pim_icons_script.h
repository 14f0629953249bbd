#pragma once
// PimIconsScript: the action bubble over the hero ("PimIcons"). It shows one picture of its
// `icons` list, by number, so the player sees what the up action will do here (0 is the empty
// bubble). A tap on the bubble acts like the up key (see ScreensInput).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace pim::game {

class PimIconsScript : public pim::Component {
  PIM_COMPONENT(PimIconsScript)

public:
  /// Scene-configured: the bubble's pictures (art region names) by icon number.
  std::vector<std::string> icons;
  /// Its own sprite renderer's object (taken at start-up).
  pim::ObjectRef iconSprite;
  /// The number on show (0 = empty bubble).
  int currentIcon = 0;

  template <class R>
  static void reflect(R& r);

  void Awake() override;
  void Start() override;
  /// Shows the picture of that number (numbers outside the list show the empty bubble).
  void showIcon(int number);
  /// Shows picture 0.
  void hideIcon();

private:
  void apply();
};

}  // namespace pim::game
