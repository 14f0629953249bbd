#pragma once
// LevelTargetScript: the level's target ("levelTarget"), the trophy to steal. Holding up at it
// fills a progress bar at `showSpeed` (0.2 units per second) up to 0.73 — 3.65 s at the base
// speed; letting go resets the bar. Completion tells the hero (`gotTarget`), untags and removes
// the target, and flies the trophy picture to the top bar's first slot. A level completed before
// shows a money picture instead and flies nothing.

#include <string>

#include "game/hero/arrow_pulse.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

class LevelTargetScript : public pim::Component {
  PIM_COMPONENT(LevelTargetScript)

public:
  ObjectRef trophySprite;
  ComponentRef<render::SpriteRenderer> trophyComp;
  ObjectRef moneySprite;
  ObjectRef arrow1, arrow2, arrow3, arrow4;
  Vec3 arrowCoor1{}, arrowCoor2{}, arrowCoor3{}, arrowCoor4{};
  float arrowsTimer = 0;
  float arrowsStopTime = 0.3f;
  bool showAnimArrows = true;
  int arrowDir = 1;
  ObjectRef progress;
  ComponentRef<render::SpriteRenderer> progressBack;
  ComponentRef<render::SpriteRenderer> progressLine;
  bool isProgress = false;
  float showSpeed = 0.2f;
  float progressDelta = 0;
  Vec3 progressStartPos{};
  ObjectRef progressMask;
  Vec3 progressMaskPos{};
  ObjectRef pim;
  bool showFlyTrophy = true;

  template <class R>
  static void reflect(R& r) {
    r.field("trophySprite", &LevelTargetScript::trophySprite);
    r.field("trophyComp", &LevelTargetScript::trophyComp);
    r.field("moneySprite", &LevelTargetScript::moneySprite);
    r.field("arrow1", &LevelTargetScript::arrow1);
    r.field("arrow2", &LevelTargetScript::arrow2);
    r.field("arrow3", &LevelTargetScript::arrow3);
    r.field("arrow4", &LevelTargetScript::arrow4);
    r.field("arrowCoor1", &LevelTargetScript::arrowCoor1);
    r.field("arrowCoor2", &LevelTargetScript::arrowCoor2);
    r.field("arrowCoor3", &LevelTargetScript::arrowCoor3);
    r.field("arrowCoor4", &LevelTargetScript::arrowCoor4);
    r.field("arrowsTimer", &LevelTargetScript::arrowsTimer);
    r.field("arrowsStopTime", &LevelTargetScript::arrowsStopTime);
    r.field("showAnimArrows", &LevelTargetScript::showAnimArrows);
    r.field("arrowDir", &LevelTargetScript::arrowDir);
    r.field("progress", &LevelTargetScript::progress);
    r.field("progressBack", &LevelTargetScript::progressBack);
    r.field("progressLine", &LevelTargetScript::progressLine);
    r.field("isProgress", &LevelTargetScript::isProgress);
    r.field("showSpeed", &LevelTargetScript::showSpeed);
    r.field("progressDelta", &LevelTargetScript::progressDelta);
    r.field("progressStartPos", &LevelTargetScript::progressStartPos);
    r.field("progressMask", &LevelTargetScript::progressMask);
    r.field("progressMaskPos", &LevelTargetScript::progressMaskPos);
    r.field("pim", &LevelTargetScript::pim);
    r.field("showFlyTrophy", &LevelTargetScript::showFlyTrophy);
    r.operation("startProgress", &LevelTargetScript::startProgress);
    r.operation("resetProgress", &LevelTargetScript::resetProgress);
    r.operation("hideArrows", &LevelTargetScript::hideArrows);
    r.operation("backTimer", &LevelTargetScript::backTimer);
  }

  void Start() override;
  void Update() override;

  void startProgress();
  void resetProgress();
  void hideArrows();
  /// Puts the arrows back where they started and restarts their pulse.
  void backTimer();

private:
  void setBarAlpha(float alpha);
  void flyTrophy();
  ArrowPulse pulse_;
};

}  // namespace pim::game
