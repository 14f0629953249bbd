/*
 * Simulates an ad service on one worker thread. Calls such as load and showFullScreen change an
 * ad's state under mutex_ and queue the rest as jobs sorted by due time; callbacks are raised once
 * mutex_ is free again. A full-screen ad goes from Idle through Loading, Loaded and Showing back
 * to Idle, with the countdown and the close reported by AdScreen. Jobs wait until start is called,
 * and with a manual clock they run only during pump.
 */
#include "platform/services/ad_mediation_core.h"

#include <chrono>
#include <optional>
#include <vector>

#include "platform/core/log.h"

namespace pim::services {
namespace {

using Json = nlohmann::json;

const char* positionName(AdPosition position) { return position == AdPosition::Top ? "top" : "bottom"; }

Json errorJson(const AdError& error) { return {{"code", error.codeNumber()}, {"message", error.message}}; }

}  // namespace

AdMediationCore::AdMediationCore(ServiceClock& clock, ServiceRecorder& recorder, AdSimulationSettings settings)
    : clock_(clock), recorder_(recorder), settings_(settings), random_(settings.seed) {
  // Each report only queues a job, so its handling runs on the service thread and not inside the
  // screen's own call. Jobs carry the id, and findAd returns null if the ad was released
  // meanwhile.
  AdScreen::Listener listener;
  listener.countdownDone = [this](std::uint64_t id) { schedule(0, [this, id] { onCountdownDone(id); }); };
  listener.closed = [this](std::uint64_t id) { schedule(0, [this, id] { onClosed(id); }); };
  listener.clicked = [this](std::uint64_t id) { schedule(0, [this, id] { onClicked(id); }); };
  screen_.setListener(std::move(listener));
}

AdMediationCore::~AdMediationCore() { stop(); }

void AdMediationCore::start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable() || stopping_) return;
  thread_ = std::thread([this] { run(); });
}

// Joins the service thread, so it must be called from a different one. Jobs still queued are
// dropped without running; they are destroyed when the function returns, after the join and
// without mutex_ held, because their captures may own ads or callbacks.
void AdMediationCore::stop() {
  std::map<JobKey, Job> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    dropped.swap(jobs_);
  }
  workCv_.notify_all();
  idleCv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdMediationCore::schedule(double delaySeconds, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The running number orders jobs with equal due times by call: with the clock at 10, two jobs
    // without delay get (10, 4) and (10, 5) and run in that order. A negative delay counts as 0.
    jobs_.emplace(JobKey{clock_.now() + std::max(0.0, delaySeconds), nextJob_++}, std::move(job));
  }
  workCv_.notify_all();
}

bool AdMediationCore::hasDueJobLocked() const { return !jobs_.empty() && jobs_.begin()->first.first <= clock_.now(); }

void AdMediationCore::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // With a manual clock a job that is due still waits until pump allows it.
    const bool mayRun = !clock_.manual() || pumping_;
    if (mayRun && hasDueJobLocked()) {
      Job job = std::move(jobs_.begin()->second);
      jobs_.erase(jobs_.begin());
      // Tells pump that work is still going on although the job has left the queue. The job then
      // runs unlocked because it may take mutex_ itself, for instance through schedule.
      running_ = true;
      lock.unlock();
      job();
      job = nullptr;  // release what the job held before taking the lock again
      lock.lock();
      running_ = false;
      continue;
    }
    idleCv_.notify_all();
    if (clock_.manual() || jobs_.empty()) {
      workCv_.wait(lock);
    } else {
      const double wait = jobs_.begin()->first.first - clock_.now();
      workCv_.wait_for(lock, std::chrono::duration<double>(wait));
    }
  }
  running_ = false;
  idleCv_.notify_all();
}

void AdMediationCore::pump() {
  if (!clock_.manual()) return;
  std::unique_lock lock(mutex_);
  if (stopping_ || !thread_.joinable()) return;
  pumping_ = true;
  workCv_.notify_all();
  // Waits until nothing is due, including jobs that the run jobs added without delay; later ones
  // stay queued until the clock has moved on. Calling pump from a job would block, as running_
  // stays true until that job ends.
  idleCv_.wait(lock, [this] { return stopping_ || (!running_ && !hasDueJobLocked()); });
  pumping_ = false;
}

void AdMediationCore::setSettings(const AdSimulationSettings& settings) {
  std::lock_guard lock(mutex_);
  // Reseeding only on a changed seed lets other settings change without restarting the sequence of
  // random fills.
  if (settings.seed != settings_.seed) random_.seed(settings.seed);
  settings_ = settings;
}

AdSimulationSettings AdMediationCore::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void AdMediationCore::setAdFinishedListener(std::function<void(AdFormat)> listener) {
  std::lock_guard lock(mutex_);
  adFinished_ = std::move(listener);
}

bool AdMediationCore::initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string AdMediationCore::appId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}

bool AdMediationCore::fillsLocked(AdFormat format) {
  // A fill set for this format wins over the one for every format.
  const auto& own = settings_.fillByFormat[static_cast<size_t>(format)];
  const AdFill fill = own ? own->fill : settings_.fill;
  const double probability = own ? own->probability : settings_.fillProbability;
  switch (fill) {
    case AdFill::Always:
      return true;
    case AdFill::Never:
      return false;
    case AdFill::Probability:
      // The draw lies in [0, 1): with a probability of 0.25 a draw of 0.2 fills and one of 0.25
      // does not, and a probability of 0 never fills.
      return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
  }
  return true;
}

void AdMediationCore::holdBannerLoads(bool hold) {
  std::vector<std::shared_ptr<Ad>> released;
  {
    std::lock_guard lock(mutex_);
    holdBannerLoads_ = hold;
    if (!hold) released.swap(heldBannerLoads_);
  }
  recorder_.add("ad", hold ? "banner_load_held" : "banner_load_released", {{"loads", released.size()}});
  // Each held load goes through finishLoad again and so meets the checks as they stand then. This
  // comes after the locked block because schedule takes mutex_ itself.
  for (auto& ad : released) schedule(0, [this, ad] { finishLoad(ad); });
}

Json AdMediationCore::describe(const Ad& ad) const {
  return {{"format", adFormatName(ad.format)}, {"adUnit", ad.unit}};
}

void AdMediationCore::initialize(std::string appId, AdMediationService::InitializationCallback done) {
  double delay = 0;
  {
    std::lock_guard lock(mutex_);
    delay = settings_.initDelaySeconds;
  }
  recorder_.add("ad", "initialize", {{"appId", appId}});
  schedule(delay, [this, appId, done = std::move(done)] {
    {
      std::lock_guard lock(mutex_);
      // Set before done runs, so a load started from that callback finds the service initialised.
      initialized_ = true;
      appId_ = appId;
    }
    InitializationStatus status;
    status.adapters.push_back(
        {"LocalVideoAdapter", AdapterState::Ready, "Simulated interstitials and rewarded videos"});
    status.adapters.push_back({"LocalBannerAdapter", AdapterState::Ready, "Simulated banners"});
    Json adapters = Json::array();
    for (const auto& a : status.adapters) adapters.push_back({{"name", a.name}, {"state", std::string(a.stateName())}});
    recorder_.add("ad", "initialized", {{"appId", appId}, {"adapters", adapters}});
    if (done) done(status);
  });
}

std::shared_ptr<AdMediationCore::Ad> AdMediationCore::newAd(AdFormat format, std::string unit, AdPosition position) {
  auto ad = std::make_shared<Ad>();
  ad->format = format;
  ad->unit = std::move(unit);
  ad->position = position;
  std::lock_guard lock(mutex_);
  ad->id = nextAd_++;
  ads_[ad->id] = ad;
  return ad;
}

std::shared_ptr<AdMediationCore::Ad> AdMediationCore::findAd(std::uint64_t adId) {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(adId);
  return it == ads_.end() ? nullptr : it->second.lock();
}

void AdMediationCore::load(const std::shared_ptr<Ad>& ad) {
  double delay = 0;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed) return;
    if (ad->state == Ad::State::Loading) return;  // merged into the running load
    if (ad->state == Ad::State::Showing) {
      log::warning("Ad service: " + ad->unit + " cannot load while it is on screen");
      return;
    }
    ad->state = Ad::State::Loading;
    delay = settings_.loadDelaySeconds;
  }
  recorder_.add("ad", "load", describe(*ad));
  schedule(delay, [this, ad] { finishLoad(ad); });
}

void AdMediationCore::finishLoad(const std::shared_ptr<Ad>& ad) {
  std::optional<AdError> error;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed || ad->state != Ad::State::Loading) return;
    if (holdBannerLoads_ && ad->format == AdFormat::Banner) {
      // The ad stays in Loading while held, so further load calls merge into this one.
      heldBannerLoads_.push_back(ad);
      return;
    }
    // The order matters: appId_ is only set by initialisation, and a random fill is drawn only for
    // a request that is otherwise valid.
    if (!initialized_) {
      error = AdError{AdErrorCode::InternalError, "The ad service is not initialised"};
    } else if (ad->unit != adUnitFor(appId_, ad->format)) {
      error = AdError{AdErrorCode::InvalidRequest, "Ad unit " + ad->unit + " does not belong to app " + appId_};
    } else if (!fillsLocked(ad->format)) {
      error = AdError{AdErrorCode::NoFill, "No fill"};
    }
    // Settled before the callbacks, so a loaded handler can show the ad at once and a loadFailed
    // handler can load it again.
    ad->state = error ? Ad::State::Idle : Ad::State::Loaded;
  }
  if (error) {
    Json params = describe(*ad);
    params.update(errorJson(*error));
    recorder_.add("ad", "load_failed", params);
    if (ad->format == AdFormat::Banner)
      raiseBanner(*ad, [&](BannerView& b) { b.loadFailed.invoke(*error); });
    else
      raiseFullScreen(*ad, [&](FullScreenAd& a) { a.loadFailed.invoke(*error); });
    return;
  }
  recorder_.add("ad", "loaded", describe(*ad));
  if (ad->format == AdFormat::Banner)
    raiseBanner(*ad, [](BannerView& b) { b.loaded.invoke(); });
  else
    raiseFullScreen(*ad, [](FullScreenAd& a) { a.loaded.invoke(); });
}

void AdMediationCore::showFullScreen(const std::shared_ptr<Ad>& ad) {
  recorder_.add("ad", "show", describe(*ad));
  std::optional<AdError> error;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed) return;
    if (!initialized_) {
      error = AdError{AdErrorCode::InternalError, "The ad service is not initialised"};
    } else if (ad->state != Ad::State::Loaded) {
      error = AdError{AdErrorCode::NotReady, "The ad has not loaded"};
    } else if (showingAd_ != 0) {
      error = AdError{AdErrorCode::AlreadyShowing, "Another ad is on screen"};
    } else if (settings_.outcome == AdOutcome::DisplayFailure) {
      ad->state = Ad::State::Idle;  // a failed display uses the ad up as well
      error = AdError{AdErrorCode::DisplayFailed, "The ad could not be displayed"};
    } else {
      // The screen is claimed here, before open runs: if ads A and B are both loaded and shown in
      // turn, B gets AlreadyShowing even though A has not opened yet. A second show of A gets
      // NotReady, since it is no longer Loaded.
      ad->state = Ad::State::Showing;
      ad->rewardGiven = false;
      showingAd_ = ad->id;
    }
  }
  if (error) {
    failShow(ad, *error);
    return;
  }
  schedule(0, [this, ad] { open(ad); });
}

void AdMediationCore::failShow(const std::shared_ptr<Ad>& ad, AdError error) {
  // Reported from a job, so a showFailed handler does not run inside the show call that was
  // refused.
  schedule(0, [this, ad, error] {
    Json params = describe(*ad);
    params.update(errorJson(error));
    recorder_.add("ad", "show_failed", params);
    raiseFullScreen(*ad, [&](FullScreenAd& a) { a.showFailed.invoke(error); });
  });
}

void AdMediationCore::open(const std::shared_ptr<Ad>& ad) {
  AdScreen::Intermission shown;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed || ad->state != Ad::State::Showing) return;
    shown.adId = ad->id;
    shown.format = ad->format;
    shown.adUnit = ad->unit;
    shown.lengthSeconds = ad->format == AdFormat::Rewarded ? settings_.videoSeconds : settings_.interstitialSeconds;
    shown.outcome = settings_.outcome;
  }
  screen_.present(shown);
  recorder_.add("ad", "opened", describe(*ad));
  raiseFullScreen(*ad, [](FullScreenAd& a) { a.opened.invoke(); });
}

void AdMediationCore::onCountdownDone(std::uint64_t adId) {
  auto ad = findAd(adId);
  if (!ad || ad->format != AdFormat::Rewarded) return;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed || ad->state != Ad::State::Showing || ad->rewardGiven) return;
    // Set under the lock so that one showing earns at most one reward; showFullScreen clears it
    // for the next. If the close is handled first, the ad is no longer Showing and the check above
    // gives no reward.
    ad->rewardGiven = true;
  }
  const Reward reward{"reward", 1};
  Json params = describe(*ad);
  params["type"] = reward.type;
  params["amount"] = reward.amount;
  recorder_.add("ad", "reward_earned", params);
  raiseRewarded(*ad, [&](RewardedAd& a) { a.rewardEarned.invoke(reward); });
}

void AdMediationCore::onClosed(std::uint64_t adId) {
  auto ad = findAd(adId);
  if (!ad) return;
  bool rewarded = false;
  std::function<void(AdFormat)> finished;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed || ad->state != Ad::State::Showing) return;
    // State and showingAd_ are reset before the callbacks, so a closed handler can load this ad
    // again or show another that is ready. The ad is used up and needs a new load.
    ad->state = Ad::State::Idle;
    if (showingAd_ == ad->id) showingAd_ = 0;
    rewarded = ad->rewardGiven;
    finished = adFinished_;
  }
  Json params = describe(*ad);
  if (ad->format == AdFormat::Rewarded) params["rewarded"] = rewarded;
  recorder_.add("ad", "closed", params);
  raiseFullScreen(*ad, [](FullScreenAd& a) { a.closed.invoke(); });
  // Called from a copy and without mutex_, so the listener may call back into the core; it comes
  // after the closed handlers.
  if (finished) finished(ad->format);
}

void AdMediationCore::onClicked(std::uint64_t adId) {
  auto ad = findAd(adId);
  if (!ad) return;
  recorder_.add("ad", "clicked", describe(*ad));
  if (ad->format == AdFormat::Banner)
    raiseBanner(*ad, [](BannerView& b) { b.clicked.invoke(); });
  else
    raiseFullScreen(*ad, [](FullScreenAd& a) { a.clicked.invoke(); });
}

void AdMediationCore::showBanner(const std::shared_ptr<Ad>& ad) {
  std::uint64_t generation = 0;
  double refresh = 0;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed) return;
    if (ad->state != Ad::State::Loaded) {
      recorder_.add("ad", "banner_show_ignored", {{"adUnit", ad->unit}, {"reason", "not loaded"}});
      return;
    }
    // A second call would otherwise start a second chain of refresh jobs.
    if (ad->visible) return;
    ad->visible = true;
    // Ties the refresh jobs to this showing. If it becomes 5 here, hideBanner makes it 6 and the
    // next show 7, so a leftover job carrying 5 stops instead of running beside the new chain.
    generation = ++ad->visibleGeneration;
    refresh = settings_.bannerRefreshSeconds;
  }
  screen_.setBanner({true, ad->id, ad->unit, ad->position});
  recorder_.add("ad", "banner_shown", {{"adUnit", ad->unit}, {"position", positionName(ad->position)}});
  schedule(0, [this, ad] {
    recorder_.add("ad", "banner_refreshed", {{"adUnit", ad->unit}});
    raiseBanner(*ad, [](BannerView& b) { b.refreshed.invoke(); });
  });
  if (refresh > 0) schedule(refresh, [this, ad, generation] { refreshBanner(ad, generation); });
}

void AdMediationCore::refreshBanner(const std::shared_ptr<Ad>& ad, std::uint64_t generation) {
  bool fills = false;
  double refresh = 0;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed || !ad->visible || ad->visibleGeneration != generation) return;
    fills = fillsLocked(ad->format);
    refresh = settings_.bannerRefreshSeconds;
  }
  if (fills) {
    recorder_.add("ad", "banner_refreshed", {{"adUnit", ad->unit}});
    raiseBanner(*ad, [](BannerView& b) { b.refreshed.invoke(); });
  } else {
    const AdError error{AdErrorCode::NoFill, "No fill"};
    Json params = {{"adUnit", ad->unit}};
    params.update(errorJson(error));
    recorder_.add("ad", "banner_refresh_failed", params);
    raiseBanner(*ad, [&](BannerView& b) { b.refreshFailed.invoke(error); });
  }
  // Queued after a failed refresh too: the banner stays up and tries again after the next
  // interval.
  if (refresh > 0) schedule(refresh, [this, ad, generation] { refreshBanner(ad, generation); });
}

void AdMediationCore::hideBanner(const std::shared_ptr<Ad>& ad) {
  bool wasVisible = false;
  {
    std::lock_guard lock(mutex_);
    if (ad->destroyed) return;
    wasVisible = ad->visible;
    ad->visible = false;
    // The state is left alone, so a banner that was Loaded can be shown again without a new load.
    ++ad->visibleGeneration;
  }
  screen_.clearBanner(ad->id);
  recorder_.add("ad", "banner_hidden", {{"adUnit", ad->unit}, {"wasVisible", wasVisible}});
}

bool AdMediationCore::isLoaded(const Ad& ad) const {
  std::lock_guard lock(mutex_);
  return ad.state == Ad::State::Loaded;
}

void AdMediationCore::release(const std::shared_ptr<Ad>& ad) {
  {
    std::lock_guard lock(mutex_);
    // finishLoad, open and refreshBanner return when they see this, and findAd no longer knows the
    // id, so an ad released while on screen raises no closed callback.
    ad->destroyed = true;
    ad->visible = false;
    if (showingAd_ == ad->id) showingAd_ = 0;
    ads_.erase(ad->id);
  }
  screen_.dismiss(ad->id);
  screen_.clearBanner(ad->id);
  // mutex_ is already free here: a handler that is still running may call back into the core and
  // need it, so holding both could deadlock.
  std::lock_guard link(ad->linkMutex);  // waits for a raise running on the service thread
  ad->fullScreen = nullptr;
  ad->rewarded = nullptr;
  ad->banner = nullptr;
}

}  // namespace pim::services
