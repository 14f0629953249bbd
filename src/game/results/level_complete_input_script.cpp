/*
 * The results screen runs as a chain of `currentScreen` states, from "dictor" through "trophy" to
 * "scores". Update handles the pointer first and then runs down the timer of the current state.
 * showScores is the last step, reached when the trophy timer ends or earlier through
 * nextButtonAction. On the scores the same button calls nextScreen, which gets its target from
 * NextSceneFor and sets `leaving_`, and that stops the timers.
 */
#include "game/results/level_complete_input_script.h"

#include <set>

#include "game/ads/audio_listener.h"
#include "game/state/global_game_settings.h"
#include "game/trophies/tv_score_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(LevelCompleteInputScript)

namespace {
constexpr pim::Vec3 kStolenTrophyShownAt{-0.3f, -0.6f, 0.0f};
constexpr pim::Vec3 kScoreTvAt{-0.35f, 1.3f, 0.0f};
constexpr pim::Vec3 kRussiaCupFog{-2.0f, -0.93f, 0.0f};
constexpr pim::Vec3 kJapanCupFog{-1.45f, -1.5f, 0.0f};
constexpr int kLastLevelOfSeason = 13;
constexpr int kSeasonOneAchievement = 6;
const char* const kSeasonOneAchievementName = "complete_all_levels_of_season1";
}  // namespace

// Finds an object the scene is expected to have, or returns null, which callers must check.
// `insert(...).second` is true only the first time a name goes into the set, so each missing
// object is logged once however often it is asked for.
pim::GameObject* LevelCompleteInputScript::named(const char* name) {
  pim::GameObject* go = engine().find(name);
  if (go == nullptr) {
    if (reported_.insert(name).second)
      pim::log::warning("LevelCompleteInputScript: the results scene has no object \"" + std::string(name) + "\"");
  }
  return go;
}

// Looks the object up without a warning, because it may rightly be gone already, such as
// "TVDictor" when the button is pressed during the trophy.
void LevelCompleteInputScript::destroyNamed(const char* name) {
  if (pim::GameObject* go = engine().find(name)) engine().destroy(*go);
}

std::string LevelCompleteInputScript::NextSceneFor(const std::string& season, int levelNumber) {
  // Tested before the season, so level 13 leads to "SeasonEnd" whatever the season: "france" with
  // 12 gives "PimsRoom", with 13 "SeasonEnd".
  if (levelNumber == kLastLevelOfSeason) return "SeasonEnd";
  if (season == "france") return "PimsRoom";
  if (season == "russia") return "PimsRoomRussia";
  if (season == "japan") return "PimsRoomJapan";
  return "";
}

void LevelCompleteInputScript::Start() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  if (!guiCamera) {
    if (pim::GameObject* cam = named("MainCamera")) guiCamera.set(cam->getComponent<pim::render::Camera>(), "MainCamera");
  }
  if (pim::GameObject* background = named("completeBackground")) {
    auto* sprite = background->getComponent<pim::render::SpriteRenderer>();
    // A season other than "russia" or "japan" falls back to the French picture. An empty name
    // leaves the sprite as the scene set it.
    const std::string& picture = g.currentGameSeason == "russia"  ? russia_complete
                                 : g.currentGameSeason == "japan" ? japan_complete
                                                                  : france_complete;
    if (sprite != nullptr && !picture.empty()) sprite->sprite = picture;
  }
  if (g.currentGameSeason == "russia" || g.currentGameSeason == "japan") {
    if (pim::GameObject* fog = named("cupFog"))
      fog->transform().setPosition(g.currentGameSeason == "russia" ? kRussiaCupFog : kJapanCupFog);
  }
  g.currentGameScene = "complete";
  g.savePimsRoomProgress();
}

std::string LevelCompleteInputScript::hitName() const {
  pim::GameObject* go = hit_.get();
  return go != nullptr ? go->name() : std::string();
}

// No camera is passed, since only the screen position is taken from the pick.
pim::Vec2 LevelCompleteInputScript::GetInputPosition() const { return pickAtPointer(engine(), nullptr).mousePos; }
bool LevelCompleteInputScript::HasInput() const { return pointerWentDown(engine()); }
bool LevelCompleteInputScript::InputReleased() const { return pointerWentUp(engine()); }

void LevelCompleteInputScript::Update() {
  const PointerPick pick = pickAtPointer(engine(), guiCamera.get(), static_cast<std::uint32_t>(mask));
  hit_ = pick.hit;
  inputPos = pick.inputPos;
  mousePos = pick.mousePos;
  // Comes before the timers: a press that skips ahead sets `currentScreen` to "scores", so neither
  // timer branch below runs in the same frame.
  if (pressedOn(engine(), pick, "nextButton")) nextButtonAction();
  if (leaving_) return;

  const float dt = engine().time().deltaTime();
  // The `else if` lets one state at most advance per frame, so the trophy's time starts on the
  // frame after the news reader goes.
  if (currentScreen == "dictor") {
    dictorTimer -= dt;
    if (dictorTimer <= 0) {
      currentScreen = "trophy";
      if (pim::GameObject* dictor = named("TVDictor")) engine().destroy(*dictor);
      if (pim::GameObject* trophy = named("StolenTrophy")) trophy->transform().setPosition(kStolenTrophyShownAt);
    }
  } else if (currentScreen == "trophy") {
    trophyTimer -= dt;
    if (trophyTimer <= 0) showScores(false);
  }
}

void LevelCompleteInputScript::showScores(bool totals) {
  // Changed before the TV is made, so the button can still leave the screen when "TVScore" could
  // not be created.
  currentScreen = "scores";
  pim::GameObject* tv = engine().instantiate("TVScore", kScoreTvAt);
  if (tv == nullptr) {
    pim::log::warning("LevelCompleteInputScript: the resource \"TVScore\" could not be made; no scores are shown");
  } else if (totals) {
    if (auto* score = tv->getComponent<TVScoreScript>()) score->showTotal = true;
  }
  destroyNamed("StolenTrophy");
  // On the timed path Update has already destroyed the news reader; only a skip can get here while
  // it is still on screen.
  if (totals) destroyNamed("TVDictor");
}

void LevelCompleteInputScript::nextButtonAction() {
  if (currentScreen == "scores") {
    nextScreen();
    return;
  }
  showScores(true);
}

void LevelCompleteInputScript::nextScreen() {
  if (leaving_) return;  // one press leaves once, even if the next scene takes a frame to come
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  AudioListener::RestoreUnlessMuted();
  const std::string next = NextSceneFor(g.currentGameSeason, g.currentLevelNumber);
  // `leaving_` is still false on this path, so a later press tries again.
  if (next.empty()) {
    pim::log::error("LevelCompleteInputScript: season \"" + g.currentGameSeason +
                    "\" has no hero's room; the results screen stays");
    return;
  }
  // Achievement numbers count from 1 and the array from 0, so number 6 is read from slot 5. It is
  // granted only while that slot holds 0.
  if (next == "SeasonEnd" && g.currentGameSeason == "france" && g.pim4Achievements[kSeasonOneAchievement - 1] == 0)
    g.gainAchievement(kSeasonOneAchievementName, kSeasonOneAchievement);
  leaving_ = true;
  engine().loadScene(next);
}

}  // namespace pim::game
