#pragma once
// Tween shortcuts for UI: slide a RectTransform's anchoredPosition, shake it, fade a graphic or
// a canvas group. Each tween targets the component it animates (killByTarget(&component),
// isTweening(&component)) and dies quietly, without callbacks, when that component is destroyed.
//
//   ui::anchorPosY(tweens, topBarRect, 0, 0.4f).setEase(tween::Ease::OutBack);
//   ui::anchorPos(tweens, content, target, 0.15f, true).setEase(tween::Ease::OutCirc).setId("MoveToClosest");

#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pim::ui {

/// anchoredPosition to `end`; with `snapping` every step lands on whole units (halves to even).
tween::TweenHandle anchorPos(tween::TweenManager& tweens, RectTransform& rect, Vec2 end, float duration,
                             bool snapping = false);
/// Only the x (or y) of anchoredPosition; the other coordinate stays free for other code.
tween::TweenHandle anchorPosX(tween::TweenManager& tweens, RectTransform& rect, float endX, float duration,
                              bool snapping = false);
tween::TweenHandle anchorPosY(tween::TweenManager& tweens, RectTransform& rect, float endY, float duration,
                              bool snapping = false);
/// Shakes anchoredPosition around where it is when the shake starts (see TweenManager::shake).
tween::TweenHandle shakeAnchorPos(tween::TweenManager& tweens, RectTransform& rect, float duration, Vec2 strength,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);
/// The graphic's colour alpha to `endAlpha` (the other channels are left to other code).
tween::TweenHandle fade(tween::TweenManager& tweens, Graphic& graphic, float endAlpha, float duration);
/// The group's alpha to `endAlpha`.
tween::TweenHandle fade(tween::TweenManager& tweens, CanvasGroup& group, float endAlpha, float duration);
/// The graphic's whole colour to `end`.
tween::TweenHandle color(tween::TweenManager& tweens, Graphic& graphic, Color end, float duration);

}  // namespace pim::ui
