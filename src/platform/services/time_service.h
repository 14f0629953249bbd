#pragma once
// The time endpoint as the game sees it: one asynchronous fetch of the current time in whole
// seconds since 1970. The answer arrives on the game thread (at a later frame, never inside
// fetch). A body that is not a plain decimal number counts as a failed fetch, as does a
// network error or a timeout.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace pim::services {

class TimeService {
public:
  /// The seconds, or nullopt when the fetch failed.
  using Answer = std::function<void(std::optional<int64_t> seconds)>;

  virtual ~TimeService() = default;
  /// Starts a fetch; `done` runs once on the game thread with the result.
  virtual void fetch(Answer done) = 0;
};

/// The seconds of an endpoint body: optional blanks around an unsigned decimal number and
/// nothing else; nullopt for anything else (signs, fractions, text, numbers past int64).
std::optional<int64_t> parseTimeBody(std::string_view body);

}  // namespace pim::services
