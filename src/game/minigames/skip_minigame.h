#pragma once
// SkipMinigame: the small panel on a mini-game window that offers a rewarded video for help.
// The panel shows only while a video can play; its button plays one with the game clock stopped
// (time scale 0) and, once the video has been watched to the end, runs the window's completion
// actions and hides for good in this window. The keypad and note hints build on it and decide
// for themselves when the panel shows (EnableWindow, OnAdAvailable).
//
// Scene data: {"type": "SkipMinigame", "analyticsID": "CodeHint", "adWindow": "adWindow",
//              "adButton": "adWindow/adButton", "completeCallback": ["CodeHintScript.ActivateHint"]}
// `completeCallback` lists operations "Component.operation" called on the window's own object.

#include <string>
#include <vector>

#include "game/ads/ad_type.h"
#include "platform/core/engine.h"

namespace pim::game {

class AdManager;

class SkipMinigame : public pim::Component {
  PIM_COMPONENT(SkipMinigame)

public:
  std::vector<std::string> completeCallback;
  std::string analyticsID;
  ObjectRef adWindow;
  /// The button inside the panel (pressed by pointer, or by one of `buttonKeys`).
  ObjectRef adButton;
  std::vector<std::string> buttonKeys{"V"};
  bool adWatched = false;
  /// Outcomes seen, for the harness: "", "success", "failure", "closed", "displayFailed".
  std::string lastOutcome;

  template <class R>
  static void reflect(R& r) {
    r.field("completeCallback", &SkipMinigame::completeCallback);
    r.field("analyticsID", &SkipMinigame::analyticsID);
    r.field("adWindow", &SkipMinigame::adWindow);
    r.field("adButton", &SkipMinigame::adButton);
    r.field("buttonKeys", &SkipMinigame::buttonKeys);
    r.field("adWatched", &SkipMinigame::adWatched);
    r.field("lastOutcome", &SkipMinigame::lastOutcome);
    r.operation("OnButtonClick", &SkipMinigame::OnButtonClick);
    r.operation("EnableWindow", &SkipMinigame::EnableWindow);
    r.operation("ShowPanel", &SkipMinigame::ShowPanel);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Decides whether the panel shows when the window wakes: hidden in the training level, else
  /// shown exactly when a rewarded video is available.
  virtual void EnableWindow();
  /// A video became available: shown when it is a rewarded video and none was watched here.
  virtual void OnAdAvailable(AdType adType);
  /// The panel's button: asks for the video (logs a warning when none is available).
  void OnButtonClick();

  void ShowPanel(bool show);
  bool panelShown() const;

protected:
  AdManager* _adManager = nullptr;
  bool rewardedAvailable() const;
  bool inTrainingLevel() const;

private:
  void runCompleteCallback();
  int subscription_ = 0;
};

}  // namespace pim::game
