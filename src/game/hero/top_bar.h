#pragma once
// TopBar: the strip at the top of the screen during a level — elapsed level time, the money
// taken in the level (counting up), the trophy icon once the target is stolen, three card slots,
// the detective's alarm countdown and the pause button.
//
// One object for the whole run (SingletonBehaviour, created in the start scene): every change of
// the active scene resets it and hides it at once; the hero shows it and starts the clock when a
// level starts. Flying money, flying cards, the level target and the detective call it directly
// or through its reflected operations.

#include <string>
#include <vector>

#include "game/state/singleton_behaviour.h"
#include "platform/core/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pim::game {

class TopBar : public SingletonBehaviour<TopBar> {
  PIM_COMPONENT(TopBar)

public:
  // ---- scene values ----
  ComponentRef<ui::Canvas> canvas;
  ComponentRef<ui::RectTransform> topBarRect;
  ComponentRef<ui::RectTransform> menuButtonRect;
  ObjectRef moneyIcon;
  ComponentRef<ui::Image> trophyIcon;
  ComponentRef<ui::Text> timerLabel;
  ComponentRef<ui::Text> alarmTimerLabel;
  ComponentRef<ui::Text> moneyLabel;
  ComponentRef<ui::CanvasGroup> alarmTimerBox;
  std::vector<ComponentRef<ui::CanvasGroup>> slotBoxes;

  // ---- state ----
  float timer = 0;
  bool activeTimer = false;
  /// The money value on screen; a count-up tween moves it.
  int moneyTemp = 0;

  template <class R>
  static void reflect(R& r) {
    r.field("canvas", &TopBar::canvas);
    r.field("topBarRect", &TopBar::topBarRect);
    r.field("menuButtonRect", &TopBar::menuButtonRect);
    r.field("moneyIcon", &TopBar::moneyIcon);
    r.field("trophyIcon", &TopBar::trophyIcon);
    r.field("timerLabel", &TopBar::timerLabel);
    r.field("alarmTimerLabel", &TopBar::alarmTimerLabel);
    r.field("moneyLabel", &TopBar::moneyLabel);
    r.field("alarmTimerBox", &TopBar::alarmTimerBox);
    r.field("slotBoxes", &TopBar::slotBoxes);
    r.field("timer", &TopBar::timer);
    r.field("activeTimer", &TopBar::activeTimer);
    r.field("moneyTemp", &TopBar::moneyTemp);
    r.operation("ResetAll", &TopBar::ResetAll);
    r.operation("ShowBar", &TopBar::ShowBar);
    r.operation("HideBar", &TopBar::HideBar);
    r.operation("SetTimer", &TopBar::SetTimer);
    r.operation("SetTimerStatus", &TopBar::SetTimerStatus);
    r.operation("GetLevelTime", &TopBar::GetLevelTime);
    r.operation("SetMoney", &TopBar::SetMoney);
    r.operation("GetMoneyPosition", &TopBar::GetMoneyPosition);
    r.operation("SetAlarmTimer", &TopBar::SetAlarmTimer);
    r.operation("ShowAlarmBox", &TopBar::ShowAlarmBox);
    r.operation("HideAlarmBox", &TopBar::HideAlarmBox);
    r.operation("ShowSlot", &TopBar::ShowSlot);
    r.operation("GetSlotPosition", &TopBar::GetSlotPosition);
    r.operation("SetTrophySprite", &TopBar::SetTrophySprite);
  }

  /// Counts the level clock while it runs.
  void Update() override;

  /// The canvas takes the current main camera; clock, money, trophy icon and alarm back to zero.
  void ResetAll();
  /// Slides the strip in (0.4 s, out-back), pops the pause button after 0.3 s, shows the gadget bar.
  void ShowBar();
  /// Slides the strip out and shrinks the pause button (0.3 s, in-back), or at once.
  void HideBar(bool animate);
  /// The level clock label, "mm:ss".
  void SetTimer(float seconds);
  void SetTimerStatus(bool flag);
  /// The level time in whole seconds (halves to even); `stop` stops the clock first.
  int GetLevelTime(bool stop);
  /// Counts the money label from the value on screen to `amount` in 0.35 s.
  void SetMoney(int amount);
  /// World position of the money icon (where flying money heads).
  Vec3 GetMoneyPosition();
  /// The alarm countdown label, "mm:ss".
  void SetAlarmTimer(float seconds);
  /// Fades the alarm box in after 0.3 s and pulses its label.
  void ShowAlarmBox();
  void HideAlarmBox(bool animate);
  /// Fades card slot `index` in.
  void ShowSlot(int index, bool animate);
  /// World position (x, y) of card slot `index` (where a flying card heads).
  Vec2 GetSlotPosition(int index);
  /// The trophy icon takes the picture of `sprite` at full colour; `sprite` is destroyed.
  void SetTrophySprite(ObjectRef sprite);

  /// "mm:ss" of a time in seconds (minutes of the hour, whole seconds truncated).
  static std::string FormatMinutesSeconds(float seconds);

private:
  void SingletonAwake() override;
  void SingletonDestroy() override;
  void onSceneChanged();
  ui::CanvasGroup* slot(int index, const char* operation);

  int sceneChangedHandler_ = 0;
};

}  // namespace pim::game
