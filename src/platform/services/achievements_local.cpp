/*
 * Sign-ins and reports are queued with a due time, and dispatch() runs those whose time has come.
 * No Completion is called from inside the request itself, even with a delay of zero. Confirmed
 * reports that unlock something feed a toast queue, which takeToast() empties one by one.
 */
#include "platform/services/achievements_local.h"

#include <utility>

#include "platform/core/log.h"

namespace pim::services {

LocalAchievements::LocalAchievements(ServiceClock& clock, ServiceRecorder& recorder, AchievementSettings settings)
    : clock_(clock), recorder_(recorder), settings_(settings) {}

void LocalAchievements::authenticate(Completion done) {
  recorder_.add("achievement", "sign_in");
  // The outcome is fixed when the request is made; later setSettings() calls do not alter answers
  // already waiting.
  const bool ok = settings_.signIn;
  answers_.push_back({clock_.now() + settings_.confirmDelaySeconds, [this, ok, done = std::move(done)] {
                        authenticated_ = ok;
                        recorder_.add("achievement", "signed_in", {{"success", ok}});
                        if (done) done(ok);
                      }});
}

void LocalAchievements::reportProgress(std::string_view identifier, double progress, Completion done) {
  // The answer runs later, when the caller's view may be gone, so it carries its own copy.
  std::string id(identifier);
  recorder_.add("achievement", "report", {{"identifier", id}, {"progress", progress}});
  bool ok = !settings_.fail;
  std::string reason;
  if (id.empty()) {
    ok = false;
    reason = "no achievement identifier";
  } else if (settings_.fail) {
    reason = "the service refused the report";
  }
  answers_.push_back(
      {clock_.now() + settings_.confirmDelaySeconds, [this, id, progress, ok, reason, done = std::move(done)] {
         if (ok) {
           recorder_.add("achievement", "confirmed", {{"identifier", id}, {"progress", progress}});
           // insert() reports true only the first time, so repeating a full report is confirmed
           // again but brings no second toast.
           if (progress >= 100 && unlocked_.insert(id).second) toasts_.push_back({id, "Achievement unlocked: " + id});
         } else {
           log::warning("Achievements: report for \"" + id + "\" failed: " + reason);
           recorder_.add("achievement", "failed", {{"identifier", id}, {"reason", reason}});
         }
         if (done) done(ok);
       }});
}

void LocalAchievements::dispatch() {
  const double now = clock_.now();
  // Answers may ask for more; those wait for a later dispatch.
  std::vector<Answer> due;
  std::vector<Answer> later;
  for (auto& a : answers_) (a.due <= now ? due : later).push_back(std::move(a));
  // The queue is restored before any answer runs, because a callback that makes a new request
  // appends to it.
  answers_ = std::move(later);
  for (auto& a : due) a.run();
}

std::optional<LocalAchievements::Toast> LocalAchievements::takeToast() {
  if (toasts_.empty()) return std::nullopt;
  Toast t = std::move(toasts_.front());
  toasts_.pop_front();
  return t;
}

}  // namespace pim::services
