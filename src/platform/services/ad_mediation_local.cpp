/*
 * Forwards the public ad-mediation calls to one shared AdMediationCore, which holds the service
 * thread and the ad states. Creating an ad first makes an Ad in the core, then wraps it in a
 * handle whose constructor stores its own address in that Ad, so that the core can raise the
 * handle's events. Destroying the handle releases the Ad again. The service and its handles share
 * ownership of the core, so it can outlive the service object.
 */
#include "platform/services/ad_mediation_local.h"

#include <mutex>
#include <type_traits>

#include "platform/services/ad_mediation_core.h"

namespace pim::services {
namespace {

using Ad = AdMediationCore::Ad;

// The handle given to the game for an interstitial or a rewarded video. It keeps the core
// alive, so calls after the service has stopped are harmless.
template <class Base>
class LocalFullScreenAd final : public Base {
public:
  // Links under linkMutex because the service thread reads these pointers under the same lock when
  // it raises events. A rewarded video is linked twice: as FullScreenAd for the common events and
  // as RewardedAd for rewardEarned. The `if constexpr` is needed because an interstitial's `this`
  // does not convert to RewardedAd*.
  LocalFullScreenAd(std::shared_ptr<AdMediationCore> core, std::shared_ptr<Ad> ad)
      : core_(std::move(core)), ad_(std::move(ad)) {
    std::lock_guard lock(ad_->linkMutex);
    ad_->fullScreen = this;
    if constexpr (std::is_same_v<Base, RewardedAd>) ad_->rewarded = this;
  }
  // Releasing here, in the derived destructor, matters: the event members belong to the base class
  // and are still intact until this body has finished.
  ~LocalFullScreenAd() override { core_->release(ad_); }

  void load() override { core_->load(ad_); }
  void show() override { core_->showFullScreen(ad_); }
  bool isLoaded() const override { return core_->isLoaded(*ad_); }
  // The reference points into the Ad, so callers should not keep it longer than the handle.
  const std::string& adUnitId() const override { return ad_->unit; }

private:
  std::shared_ptr<AdMediationCore> core_;
  std::shared_ptr<Ad> ad_;
};

class LocalBannerView final : public BannerView {
public:
  LocalBannerView(std::shared_ptr<AdMediationCore> core, std::shared_ptr<Ad> ad)
      : core_(std::move(core)), ad_(std::move(ad)) {
    std::lock_guard lock(ad_->linkMutex);
    ad_->banner = this;
  }
  ~LocalBannerView() override { core_->release(ad_); }

  // The requested size is dropped; AdScreen::bannerRect derives the strip from the screen size
  // alone.
  void load(AdSize) override { core_->load(ad_); }
  void show() override { core_->showBanner(ad_); }
  void hide() override { core_->hideBanner(ad_); }
  bool isLoaded() const override { return core_->isLoaded(*ad_); }
  const std::string& adUnitId() const override { return ad_->unit; }

private:
  std::shared_ptr<AdMediationCore> core_;
  std::shared_ptr<Ad> ad_;
};

}  // namespace

LocalAdMediation::LocalAdMediation(ServiceClock& clock, ServiceRecorder& recorder, AdSimulationSettings settings)
    : core_(std::make_shared<AdMediationCore>(clock, recorder, settings)) {
  core_->start();
}

// Stops explicitly, since surviving handles or a held screen() pointer can keep the core from
// being destroyed here.
LocalAdMediation::~LocalAdMediation() { core_->stop(); }

void LocalAdMediation::initialize(std::string_view appId, InitializationCallback done) {
  core_->initialize(std::string(appId), std::move(done));
}

std::unique_ptr<BannerView> LocalAdMediation::createBanner(std::string_view adUnitId, AdPosition position) {
  return std::make_unique<LocalBannerView>(core_, core_->newAd(AdFormat::Banner, std::string(adUnitId), position));
}

std::unique_ptr<InterstitialAd> LocalAdMediation::createInterstitial(std::string_view adUnitId) {
  // An interstitial has no position of its own; Bottom merely fills the parameter that newAd
  // shares with banners.
  return std::make_unique<LocalFullScreenAd<InterstitialAd>>(
      core_, core_->newAd(AdFormat::Interstitial, std::string(adUnitId), AdPosition::Bottom));
}

std::unique_ptr<RewardedAd> LocalAdMediation::createRewarded(std::string_view adUnitId) {
  return std::make_unique<LocalFullScreenAd<RewardedAd>>(
      core_, core_->newAd(AdFormat::Rewarded, std::string(adUnitId), AdPosition::Bottom));
}

void LocalAdMediation::setSettings(const AdSimulationSettings& settings) { core_->setSettings(settings); }
AdSimulationSettings LocalAdMediation::settings() const { return core_->settings(); }
void LocalAdMediation::pump() { core_->pump(); }
void LocalAdMediation::holdBannerLoads(bool hold) { core_->holdBannerLoads(hold); }
void LocalAdMediation::setAdFinishedListener(std::function<void(AdFormat)> listener) {
  core_->setAdFinishedListener(std::move(listener));
}
bool LocalAdMediation::initialized() const { return core_->initialized(); }
std::string LocalAdMediation::appId() const { return core_->appId(); }
// Aliasing shared_ptr: it points at the screen, a member of the core, but owns the whole core, so
// the screen stays valid after the service is gone.
std::shared_ptr<AdScreen> LocalAdMediation::screen() const { return {core_, &core_->screen()}; }

}  // namespace pim::services
