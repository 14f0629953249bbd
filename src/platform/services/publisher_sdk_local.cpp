/*
 * Keeps the player's consent and privacy value in a JSON file, records tracking calls and decides
 * when to ask for an interstitial. Calls that raise an event only append it to a mutex-guarded
 * queue; dispatchEvents later empties that queue and invokes the public events. Initialisation
 * goes the same way, so the SDK counts as initialised only after a dispatch, and level results
 * count towards an interstitial from then on. Consent and privacy setters rewrite the state file
 * at once.
 */
#include "platform/services/publisher_sdk_local.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"

namespace pim::services {

using Json = nlohmann::json;

LocalPublisherSdk::LocalPublisherSdk(ServiceClock& clock, ServiceRecorder& recorder, PublisherSettings settings,
                                     std::filesystem::path stateFile)
    : clock_(clock), recorder_(recorder), settings_(settings), stateFile_(std::move(stateFile)) {
  loadState();
}

void LocalPublisherSdk::loadState() {
  if (stateFile_.empty()) return;
  std::error_code ec;
  // A missing file is the normal first run, so it is not logged as an error.
  if (!std::filesystem::exists(stateFile_, ec)) return;
  std::ifstream in(stateFile_);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed or empty text gives a discarded value, which the check
  // below catches.
  Json state = Json::parse(text.str(), nullptr, false);
  if (!in || state.is_discarded() || !state.is_object()) {
    log::error("Publisher SDK: " + stateFile_.string() + ": not a JSON object; the stored consent is ignored");
    return;
  }
  if (state.contains("consent")) {
    if (state["consent"].is_boolean()) {
      // Marks that a choice exists, so a stored false is not mistaken for "never asked".
      consentStored_ = true;
      consent_ = state["consent"].get<bool>();
    } else {
      log::error("Publisher SDK: " + stateFile_.string() + ": field \"consent\": expected true or false");
    }
  }
  if (state.contains("privacy")) {
    if (state["privacy"].is_number_integer())
      privacy_ = state["privacy"].get<int>();
    else
      log::error("Publisher SDK: " + stateFile_.string() + ": field \"privacy\": expected an integer");
  }
}

void LocalPublisherSdk::saveState() {
  if (stateFile_.empty()) return;
  Json state = {{"privacy", privacy_}};
  // Consent is written only once chosen; otherwise saving the privacy value would turn the
  // settings default into a stored choice.
  if (consentStored_) state["consent"] = consent_;
  std::filesystem::path temp = stateFile_;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename, and a failed write returns with the
    // previous state file untouched.
    std::ofstream out(temp, std::ios::trunc);
    out << state.dump(2) << '\n';
    if (!out) {
      log::error("Publisher SDK: cannot write " + temp.string() + "; the consent is kept for this run only");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, stateFile_, ec);
  if (ec) log::error("Publisher SDK: cannot replace " + stateFile_.string() + ": " + ec.message());
}

void LocalPublisherSdk::queue(Pending type, std::string kind) {
  std::lock_guard lock(pendingMutex_);
  pending_.push_back({type, std::move(kind)});
}

void LocalPublisherSdk::raiseAdRequested(std::string kind) {
  recorder_.add("publisher", "ad_requested", {{"kind", kind}});
  queue(Pending::AdRequested, std::move(kind));
}

void LocalPublisherSdk::initialize() {
  // initializing_ covers the time until the dispatch, so a repeated call cannot queue a second
  // Initialized event.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  recorder_.add("publisher", "initialize");
  queue(Pending::Initialized);
}

bool LocalPublisherSdk::hasUserConsent() const { return consentStored_ ? consent_ : settings_.consent; }

void LocalPublisherSdk::setUserConsent(bool consent) {
  consentStored_ = true;
  consent_ = consent;
  recorder_.add("publisher", "consent", {{"consent", consent}});
  saveState();
}

void LocalPublisherSdk::setPrivacy(int value) {
  privacy_ = value;
  recorder_.add("publisher", "privacy", {{"value", value}});
  saveState();
}

void LocalPublisherSdk::trackLevelStart(std::string_view levelName) {
  log::info("Tracking: level start " + std::string(levelName));
  recorder_.add("tracking", "level_start", {{"level", levelName}});
}

void LocalPublisherSdk::trackLevelComplete(std::string_view levelName) {
  log::info("Tracking: level complete " + std::string(levelName));
  recorder_.add("tracking", "level_complete", {{"level", levelName}});
  levelResult();
}

void LocalPublisherSdk::trackLevelFailed(std::string_view levelName) {
  log::info("Tracking: level failed " + std::string(levelName));
  recorder_.add("tracking", "level_failed", {{"level", levelName}});
  levelResult();
}

void LocalPublisherSdk::trackTransitionToMenu() {
  log::info("Tracking: transition to menu");
  recorder_.add("tracking", "transition_to_menu");
}

// With 2 results and 60 s: results at 0 s and 10 s cause a request at 10 s. Results at 20 s and 30
// s reach the count but only 20 s have passed, so the count is kept, and a result at 75 s triggers
// the next request.
void LocalPublisherSdk::levelResult() {
  if (!initialized_) return;
  ++resultsSinceRequest_;
  const double now = clock_.now();
  if (resultsSinceRequest_ < settings_.interstitialEvery) return;
  // A negative lastRequest_ means no request yet, so the first one depends on the count alone.
  if (lastRequest_ >= 0 && now - lastRequest_ < settings_.interstitialMinSeconds) return;
  resultsSinceRequest_ = 0;
  lastRequest_ = now;
  recorder_.add("publisher", "ad_requested", {{"kind", kPublisherInterstitial}});
  queue(Pending::AdRequested, std::string(kPublisherInterstitial));
}

void LocalPublisherSdk::requestRewardedVideo(std::string_view placement) {
  // Tests for the prefix; a mismatch only warns and the request is still recorded.
  if (placement.rfind("Rewarded_", 0) != 0)
    log::warning("Publisher SDK: rewarded placement \"" + std::string(placement) + "\" does not start with Rewarded_");
  recorder_.add("publisher", "rewarded_requested", {{"placement", placement}});
}

void LocalPublisherSdk::notifyAdFinished(std::string kind) {
  recorder_.add("publisher", "ad_finished", {{"kind", kind}});
  queue(Pending::AdFinished, std::move(kind));
}

void LocalPublisherSdk::dispatchEvents() {
  // Events queued by a listener are raised in the same call, after the ones before them.
  for (int round = 0; round < 16; ++round) {
    std::vector<PendingEvent> events;
    {
      std::lock_guard lock(pendingMutex_);
      // Taking the whole batch under the lock lets listeners run without it, so they can queue
      // events without deadlocking. After 16 rounds, anything still queued waits for the next
      // call.
      events.swap(pending_);
    }
    if (events.empty()) return;
    for (const auto& e : events) {
      switch (e.type) {
        case Pending::Initialized:
          initializing_ = false;
          // Set before the event is raised, so listeners already see isInitialized() as true.
          initialized_ = true;
          recorder_.add("publisher", "initialized");
          initializationCompleted.invoke();
          break;
        case Pending::AdRequested:
          adRequested.invoke(e.kind);
          break;
        case Pending::AdFinished:
          adFinished.invoke(e.kind);
          break;
      }
    }
  }
}

}  // namespace pim::services
