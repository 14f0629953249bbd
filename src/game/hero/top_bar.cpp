/*
 * Drives the level's status strip by writing to UI components and starting tweens on them. A scene
 * change runs ResetAll and then HideBar without animation; once the clock is switched on, Update
 * adds the frame time and rewrites the label until the flag is cleared. Slides, fades and counts
 * stop the earlier tween on their target first, so show and hide calls can interrupt one another.
 * Scene references are tested where they are used, so a bar with a missing part skips that part.
 */
#include "game/hero/top_bar.h"

#include <cmath>
#include <cstdio>

#include "game/hero/level_calls.h"
#include "game/state/money.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_tweens.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(TopBar)

namespace {

// Returns null when the engine has no tween system, so callers have to test the result.
tween::TweenManager* tweensOf(const Engine& engine) {
  auto* system = engine.system<tween::TweenSystem>();
  return system ? &system->tweens() : nullptr;
}

// Anchored y of the strip while it is out of view; the shown position is 0.
constexpr float kHiddenBarY = 200;

}  // namespace

// The subscription captures this, so the handler id is kept for SingletonDestroy to end it.
void TopBar::SingletonAwake() {
  pim::log::info("TOP BAR AWAKE");
  sceneChangedHandler_ =
      engine().activeSceneChanged.subscribe([this](const std::string&, const std::string&) { onSceneChanged(); });
}

void TopBar::SingletonDestroy() {
  engine().activeSceneChanged.unsubscribe(sceneChangedHandler_);
  // The money count has this component as its target and writes to its fields, so it must not
  // outlive it.
  if (auto* tweens = tweensOf(engine())) tweens->killByTarget(this);
}

// The hide comes without animation, so the strip is already out of view when the new scene starts.
void TopBar::onSceneChanged() {
  ResetAll();
  HideBar(false);
}

void TopBar::Update() {
  if (!activeTimer) return;
  timer += engine().time().deltaTime();
  SetTimer(timer);
}

void TopBar::ResetAll() {
  if (ui::Canvas* c = canvas.get()) {
    // The bar lives longer than a scene but the camera does not, so the canvas is bound again
    // here. If no camera is found, the old reference stays.
    GameObject* mainCamera = engine().findWithTag("MainCamera");
    if (auto* camera = findComponentOn<render::Camera>(mainCamera)) c->worldCamera.set(camera, mainCamera->name());
  }
  timer = 0;
  if (ui::Image* icon = trophyIcon.get()) {
    icon->sprite.clear();
    icon->setAlpha(0);
  }
  activeTimer = false;
  SetTimer(0);
  // With a tween system this counts down to 0 from the amount on screen; it does not jump.
  SetMoney(0);
  SetAlarmTimer(0);
  HideAlarmBox(false);
}

void TopBar::ShowBar() {
  tween::TweenManager* tweens = tweensOf(engine());
  if (ui::RectTransform* bar = topBarRect.get()) {
    if (tweens) {
      // A hide slide still running would compete with the new one for the same position.
      tweens->killByTarget(bar);
      ui::anchorPosY(*tweens, *bar, 0, 0.4f).setEase(tween::Ease::OutBack);
    } else {
      bar->anchoredPosition.y = 0;
    }
  }
  if (ui::RectTransform* button = menuButtonRect.get()) {
    GameObject& go = button->gameObject();
    if (auto* system = engine().system<tween::TweenSystem>()) {
      // Scale tweens are started on the system with the game object, so they are ended there by
      // object and not by the rect.
      system->kill(go);
      system->scale(go, {1, 1, 1}, 0.4f).setDelay(0.3f).setEase(tween::Ease::OutBack);
    } else {
      go.transform().setLocalScale({1, 1, 1});
    }
  }
  GameObject* gadgetBar = findObjectWithComponent(engine(), "GadgetBar");
  callLevelOperation("TopBar", gadgetBar, "gadget bar", "GadgetBar", "ShowBar");
}

void TopBar::HideBar(bool animate) {
  tween::TweenManager* tweens = tweensOf(engine());
  if (ui::RectTransform* bar = topBarRect.get()) {
    // Needed for the immediate case too: a slide left running would overwrite the position set
    // below.
    if (tweens) tweens->killByTarget(bar);
    if (animate && tweens)
      ui::anchorPosY(*tweens, *bar, kHiddenBarY, 0.3f).setEase(tween::Ease::InBack);
    else
      bar->anchoredPosition.y = kHiddenBarY;
  }
  if (ui::RectTransform* button = menuButtonRect.get()) {
    GameObject& go = button->gameObject();
    auto* system = engine().system<tween::TweenSystem>();
    if (system) system->kill(go);
    if (animate && system)
      system->scale(go, {0, 0, 0}, 0.3f).setEase(tween::Ease::InBack);
    else
      go.transform().setLocalScale({0, 0, 0});
  }
}

// Negative, infinite and NaN input gives "00:00". For 75.9 the steps are 75900 ms, 75 % 60 = 15
// seconds and 1 minute, so "01:15"; 3600 wraps round to "00:00".
std::string TopBar::FormatMinutesSeconds(float seconds) {
  // A time span: whole milliseconds, then the minutes of the hour and the whole seconds.
  const double clamped = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
  // Rounding to milliseconds before the whole-number division absorbs float error: 2.9999 becomes
  // 3000 ms and shows 3 seconds, not 2.
  const long long millis = std::llround(clamped * 1000.0);
  const long long secs = (millis / 1000) % 60;
  const long long mins = (millis / 60000) % 60;
  // Both numbers stay below 60, so the text takes five characters and a terminator.
  char text[8];
  std::snprintf(text, sizeof text, "%02lld:%02lld", mins, secs);
  return text;
}

void TopBar::SetTimer(float seconds) {
  if (ui::Text* label = timerLabel.get()) label->text = FormatMinutesSeconds(seconds);
}

void TopBar::SetTimerStatus(bool flag) { activeTimer = flag; }

// Stopping keeps the time in timer, so SetTimerStatus(true) later continues from it.
int TopBar::GetLevelTime(bool stop) {
  if (stop) activeTimer = false;
  return roundMoney(timer);
}

void TopBar::SetMoney(int amount) {
  tween::TweenManager* tweens = tweensOf(engine());
  auto show = [this] {
    if (ui::Text* label = moneyLabel.get()) label->text = std::to_string(moneyTemp);
  };
  // Without tweens the amount is stored and shown at once.
  if (tweens == nullptr) {
    moneyTemp = amount;
    show();
    return;
  }
  // A second call while counting continues from the value on screen.
  tweens->killById("TopBarMoney");
  // Each step stores its rounded value in moneyTemp, which is where the next count begins: a count
  // from 0 to 100 interrupted at 40 by SetMoney(150) goes on from 40 to 150.
  tweens
      ->value(static_cast<float>(moneyTemp), static_cast<float>(amount), 0.35f,
              [this, show](float v) {
                moneyTemp = roundMoney(v);
                show();
              })
      .setId("TopBarMoney")
      .setTarget(this)
      .setAliveToken(lifeToken().watch());
}

Vec3 TopBar::GetMoneyPosition() {
  if (GameObject* icon = moneyIcon.get()) return icon->transform().position();
  pim::log::warning("TopBar: GetMoneyPosition without a moneyIcon");
  return {};
}

void TopBar::SetAlarmTimer(float seconds) {
  if (ui::Text* label = alarmTimerLabel.get()) label->text = FormatMinutesSeconds(seconds);
}

void TopBar::ShowAlarmBox() {
  tween::TweenManager* tweens = tweensOf(engine());
  if (tweens == nullptr) return;
  if (ui::CanvasGroup* box = alarmTimerBox.get()) {
    tweens->killByTarget(box);
    ui::fade(*tweens, *box, 1, 0.2f).setDelay(0.3f);
  }
  if (ui::Text* label = alarmTimerLabel.get()) {
    auto* system = engine().system<tween::TweenSystem>();
    // The pulse repeats without end, so an earlier one is stopped before the next starts, and
    // HideAlarmBox has to stop it again.
    system->kill(label->gameObject());
    system->scale(label->gameObject(), {0.8f, 0.8f, 1}, 0.5f)
        .setDelay(0.3f)
        .setEase(tween::Ease::Linear)
        .setLoops(-1, tween::LoopType::Yoyo);
  }
}

void TopBar::HideAlarmBox(bool animate) {
  tween::TweenManager* tweens = tweensOf(engine());
  if (ui::CanvasGroup* box = alarmTimerBox.get()) {
    if (tweens) tweens->killByTarget(box);
    if (animate && tweens)
      ui::fade(*tweens, *box, 0, 0.2f);
    else
      box->alpha = 0;
  }
  // The pulse stops at once, even while the box is still fading out.
  if (ui::Text* label = alarmTimerLabel.get())
    if (auto* system = engine().system<tween::TweenSystem>()) system->kill(label->gameObject());
}

// Shared check of the slot methods: a negative index, one past the end or an empty reference gives
// null and a warning that names the calling operation.
ui::CanvasGroup* TopBar::slot(int index, const char* operation) {
  if (index < 0 || index >= static_cast<int>(slotBoxes.size()) ||
      slotBoxes[static_cast<size_t>(index)].get() == nullptr) {
    pim::log::warning(std::string("TopBar: ") + operation + " of card slot " + std::to_string(index) +
                      ", which this bar does not have");
    return nullptr;
  }
  return slotBoxes[static_cast<size_t>(index)].get();
}

void TopBar::ShowSlot(int index, bool animate) {
  ui::CanvasGroup* box = slot(index, "ShowSlot");
  if (box == nullptr) return;
  tween::TweenManager* tweens = tweensOf(engine());
  if (tweens) tweens->killByTarget(box);
  if (animate && tweens)
    ui::fade(*tweens, *box, 1, 0.2f);
  else
    box->alpha = 1;
}

// An index without a box gives a default vector after the warning from slot.
Vec2 TopBar::GetSlotPosition(int index) {
  ui::CanvasGroup* box = slot(index, "GetSlotPosition");
  if (box == nullptr) return {};
  Vec3 p = box->transform().position();
  return {p.x, p.y};
}

void TopBar::SetTrophySprite(ObjectRef sprite) {
  GameObject* source = sprite.get();
  if (source == nullptr) {
    pim::log::warning("TopBar: SetTrophySprite without a picture");
    return;
  }
  // A sprite renderer on the source takes precedence over a UI image.
  if (ui::Image* icon = trophyIcon.get()) {
    if (auto* renderer = source->getComponent<render::SpriteRenderer>())
      icon->sprite = renderer->sprite;
    else if (auto* image = source->getComponent<ui::Image>())
      icon->sprite = image->sprite;
    icon->color = {1, 1, 1, 1};
  }
  // Destroying comes last because the picture is read from the source above; it happens even when
  // the bar has no trophy icon.
  engine().destroy(*source);
}

}  // namespace pim::game
