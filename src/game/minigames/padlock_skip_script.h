#pragma once
// PadlockSkipScript: the padlock window's own video button ("Rewarded_BreakLock"). A watched
// video breaks the lock (PadlockScript::SkipLock). Hidden in the training level and while no
// rewarded video can play; shown when one becomes available, unless one was already watched.

#include <string>
#include <vector>

#include "game/ads/ad_type.h"
#include "platform/core/engine.h"

namespace pim::game {

class PadlockScript;
class AdManager;

class PadlockSkipScript : public pim::Component {
  PIM_COMPONENT(PadlockSkipScript)

public:
  ComponentRef<PadlockScript> padlock;
  ObjectRef adWindow;
  ObjectRef adButton;
  std::vector<std::string> buttonKeys{"V"};
  bool adWatched = false;

  template <class R>
  static void reflect(R& r) {
    r.field("padlock", &PadlockSkipScript::padlock);
    r.field("adWindow", &PadlockSkipScript::adWindow);
    r.field("adButton", &PadlockSkipScript::adButton);
    r.field("buttonKeys", &PadlockSkipScript::buttonKeys);
    r.field("adWatched", &PadlockSkipScript::adWatched);
    r.operation("OnButtonClick", &PadlockSkipScript::OnButtonClick);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnButtonClick();
  void OnAdAvailable(AdType adType);

private:
  void show(bool visible);
  AdManager* _adManager = nullptr;
  int subscription_ = 0;
};

}  // namespace pim::game
