#pragma once
// TimeFetch: the current time in whole seconds for the daily income test, taken once per visit
// of the main menu.
//
// The time endpoint is a setting (`SetConfiguredEndpoint`, from the player's settings file, or
// the menu's `url` field). With no endpoint the device's UTC clock is the time source and the
// answer is there at once. With one, a GET goes out over the network layer; the answer counts
// only when its body is plain decimal digits (surrounding spaces and line breaks aside). An
// error page, an empty body, a failed transfer or an HTTP error all count as a failed fetch.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace pim::net {
class HttpClient;
}

namespace pim::game {

class TimeFetch {
public:
  enum class State { Idle, Waiting, Done, Failed };

  TimeFetch();
  ~TimeFetch();

  /// Starts a fetch from `url`, or takes the device's UTC clock when `url` is empty.
  void start(const std::string& url, double timeoutSeconds = 10.0);
  /// Hands out a finished answer; call once per frame. True on the frame the fetch ends.
  bool poll();
  /// Blocks up to `maxWait` for the answer (headless runs and tests); true when it is in.
  bool wait(std::chrono::milliseconds maxWait);

  State state() const { return state_; }
  /// The time in seconds as decimal text once Done; empty otherwise.
  const std::string& seconds() const { return seconds_; }
  /// Why the fetch failed, naming the endpoint.
  const std::string& error() const { return error_; }

  /// `body` without surrounding spaces and line breaks when the rest is 1 … 18 decimal digits,
  /// else "".
  static std::string plainSeconds(const std::string& body);
  /// The device's UTC clock in whole seconds.
  static std::int64_t utcNow();

  /// The endpoint the menus use when their scene gives none ("" = the device's clock).
  static void SetConfiguredEndpoint(std::string url);
  static const std::string& ConfiguredEndpoint();

private:
  std::unique_ptr<pim::net::HttpClient> client_;
  State state_ = State::Idle;
  std::string url_;
  std::string seconds_;
  std::string error_;
  bool delivered_ = false;
};

const char* timeFetchStateName(TimeFetch::State state);

}  // namespace pim::game
