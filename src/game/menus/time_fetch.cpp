/*
 * Gets the current time as decimal text, from the device clock or over HTTP. start() ends in Done
 * at once or goes to Waiting, and the client's callback then settles on Done or Failed. poll() and
 * wait() drive the client, and poll() reports each finished fetch once.
 */
#include "game/menus/time_fetch.h"

#include "platform/net/http_client.h"

namespace pim::game {

namespace {
std::string& configuredEndpoint() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  // All TimeFetch objects share it.
  static std::string url;
  return url;
}
constexpr std::size_t kMostDigits = 18;  // always fits a 64-bit integer
}  // namespace

const char* timeFetchStateName(TimeFetch::State state) {
  switch (state) {
    case TimeFetch::State::Idle: return "idle";
    case TimeFetch::State::Waiting: return "waiting";
    case TimeFetch::State::Done: return "done";
    case TimeFetch::State::Failed: return "failed";
  }
  return "idle";
}

TimeFetch::TimeFetch() = default;
// Defined here because the header only declares HttpClient, and unique_ptr needs the full type to
// delete it.
TimeFetch::~TimeFetch() = default;

void TimeFetch::SetConfiguredEndpoint(std::string url) { configuredEndpoint() = std::move(url); }
const std::string& TimeFetch::ConfiguredEndpoint() { return configuredEndpoint(); }

std::int64_t TimeFetch::utcNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string TimeFetch::plainSeconds(const std::string& body) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0, end = body.size();
  while (begin < end && isSpace(body[begin])) ++begin;
  while (end > begin && isSpace(body[end - 1])) --end;
  // " 1700000000\r\n" passes as "1700000000", while "-5", "12.5" and a run of 19 digits all give
  // "".
  if (end == begin || end - begin > kMostDigits) return "";
  for (std::size_t i = begin; i < end; ++i)
    if (body[i] < '0' || body[i] > '9') return "";
  return body.substr(begin, end - begin);
}

void TimeFetch::start(const std::string& url, double timeoutSeconds) {
  url_ = url;
  seconds_.clear();
  error_.clear();
  // Lets poll() report again when the same object is started a second time.
  delivered_ = false;
  if (url.empty()) {
    seconds_ = std::to_string(utcNow());
    state_ = State::Done;
    return;
  }
  state_ = State::Waiting;
  if (!client_) client_ = std::make_unique<pim::net::HttpClient>();
  client_->get(url, timeoutSeconds, [this](const pim::net::HttpResult& result) {
    if (!result.ok) {
      error_ = result.error.empty() ? "the time endpoint " + url_ + " did not answer" : result.error;
      state_ = State::Failed;
      return;
    }
    seconds_ = plainSeconds(result.body);
    if (seconds_.empty()) {
      // An answer can be a whole page, so only its first 40 bytes go into the message; "…" marks a
      // cut.
      const std::string shown = result.body.substr(0, 40);
      error_ = "the time endpoint " + url_ + " answered \"" + shown + (result.body.size() > 40 ? "…" : "") +
               "\", which is not a time in seconds";
      state_ = State::Failed;
      return;
    }
    state_ = State::Done;
  });
}

bool TimeFetch::poll() {
  if (client_ && state_ == State::Waiting) client_->poll();
  if (delivered_ || (state_ != State::Done && state_ != State::Failed)) return false;
  delivered_ = true;
  return true;
}

bool TimeFetch::wait(std::chrono::milliseconds maxWait) {
  // An idle or finished fetch returns at once. delivered_ is left alone, so poll() still reports
  // the end afterwards.
  if (state_ != State::Waiting) return true;
  if (client_) client_->waitForResults(1, maxWait);
  if (client_) client_->poll();
  return state_ != State::Waiting;
}

}  // namespace pim::game
