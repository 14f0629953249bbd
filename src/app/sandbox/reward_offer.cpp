/*
 * Turns a key press or a button click into a request for a rewarded video and keeps count of how
 * it ended. Both inputs lead to offer(), which gives up at once when there is no video, or else
 * hands the ad manager two callbacks that update the counters when the video ends.
 */
#include "app/sandbox/reward_offer.h"

#include "app/sandbox/sandbox_components.h"
#include "game/ads/ad_manager.h"
#include "game/state/global_game_settings.h"
#include "game/state/publisher_tracking.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace pim::sandbox {

PIM_REGISTER_COMPONENT(SandboxRewardOffer)

void SandboxRewardOffer::Start() {
  if (GameObject* go = offerButton.get())
    if (auto* button = go->getComponent<ui::Button>()) subscription_ = button->onClick.subscribe([this] { offer(); });
}

void SandboxRewardOffer::OnDestroy() {
  // The button is looked up again here because it may already be gone by the time this object is
  // destroyed; then there is nothing to unsubscribe.
  if (GameObject* go = offerButton.get())
    if (auto* button = go->getComponent<ui::Button>()) button->onClick.unsubscribe(subscription_);
}

void SandboxRewardOffer::Update() {
  if (const Input* in = engine().system<Input>(); in && in->getKeyDown(Key::R)) offer();
}

bool SandboxRewardOffer::offer() {
  ++offers;
  playSandboxSound(gameObject(), offerSound);
  // The placement is stored and tracked before availability is checked, so a request that finds no
  // video is recorded too.
  game::GlobalGameSettings::SharedInstance().lastRewardedVideo = placement;
  game::tracking::requestRewardedVideo(placement);
  auto* ads = game::AdManager::Instance;
  if (!ads || !ads->IsAdAvailable(game::AdType::RewardedVideo)) {
    log::warning("Requested Rewarded ad which is not available!");
    lastOutcome = "unavailable";
    playSandboxSound(gameObject(), unavailableSound);
    return false;
  }
  ads->ShowRewarded(game::AdManager::WhileAlive(*this,
                                                [this] {
                                                  ++rewards;
                                                  lastOutcome = "reward";
                                                  playSandboxSound(gameObject(), rewardSound);
                                                }),
                    game::AdManager::WhileAlive(*this, [this] {
                      ++refusals;
                      lastOutcome = "no reward";
                    }));
  // True means a video was asked for; whether it earned a reward shows in the counters.
  return true;
}

}  // namespace pim::sandbox
