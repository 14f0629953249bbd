/*
 * Queues each time request with a due time and a copy of the current settings, then hands out the
 * due answers when dispatch() runs, parsing the stored body into seconds or reporting none.
 */
#include "platform/services/time_local.h"

#include <charconv>

namespace pim::services {

std::optional<int64_t> parseTimeBody(std::string_view body) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!body.empty() && blank(body.front())) body.remove_prefix(1);
  while (!body.empty() && blank(body.back())) body.remove_suffix(1);
  // from_chars() accepts a leading minus, so "-5" has to be refused here.
  if (body.empty() || body.front() < '0' || body.front() > '9') return std::nullopt;
  int64_t seconds = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), seconds);
  // Catches overflow and trailing text: "17x" stops at the x.
  if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return seconds;
}

void LocalTimeEndpoint::fetch(Answer done) {
  recorder_.add("time", "fetch");
  pending_.push_back({clock_.now() + settings_.delaySeconds, settings_.fail, settings_.body, std::move(done)});
}

void LocalTimeEndpoint::dispatch() {
  // Answers in the order of their fetches; an answer may start another fetch.
  std::vector<Pending> due;
  const double now = clock_.now();
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Ten manual steps of 0.1 sum to just under 1.0; the tolerance lets a one-second delay end on
    // the tenth.
    if (it->due <= now + 1e-9) {
      // Moved out before any callback runs, so a fetch from a callback can grow pending_ without
      // disturbing this loop; it waits for the next dispatch().
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    std::optional<int64_t> seconds = p.fail ? std::nullopt : parseTimeBody(p.body);
    if (seconds) {
      recorder_.add("time", "answer", {{"seconds", *seconds}});
    } else {
      recorder_.add("time", "failed",
                    {{"reason", p.fail ? "no answer" : "the body is not a decimal number"},
                     {"body", p.fail ? std::string() : p.body}});
    }
    if (p.done) p.done(seconds);
  }
}

}  // namespace pim::services
