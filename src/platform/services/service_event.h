#pragma once
// An event that one thread raises while another subscribes and unsubscribes: the ad service
// raises its ad events on its own thread, the game subscribes on the game thread.
//
// Handlers run on the raising thread, in subscription order, while the event's lock is held.
// That gives the one guarantee callers need: once unsubscribe() has returned, the handler is
// never called again (an unsubscribe from another thread waits for a running raise to end).
// Handlers may subscribe or unsubscribe (themselves or others) from inside a raise; a handler
// added during a raise is first called by the next raise. Handlers must stay short and must not
// wait for the thread that unsubscribes (they hand work over to a queue instead).

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace pim::services {

template <class... Args>
class ServiceEvent {
public:
  using Handler = std::function<void(Args...)>;

  ServiceEvent() = default;
  ServiceEvent(const ServiceEvent&) = delete;
  ServiceEvent& operator=(const ServiceEvent&) = delete;

  /// Adds a handler; returns its id (never 0) for unsubscribe. Thread-safe.
  int subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  /// Removes a handler; unknown ids and 0 are ignored. Thread-safe; see the class comment.
  void unsubscribe(int id) {
    if (id == 0) return;
    std::lock_guard lock(mutex_);
    for (auto& h : handlers_)
      if (h.id == id) h.id = 0;
    if (raising_ == 0) compact();
  }

  /// Removes every handler.
  void clear() {
    std::lock_guard lock(mutex_);
    for (auto& h : handlers_) h.id = 0;
    if (raising_ == 0) compact();
  }

  /// Calls every handler subscribed before this call, in order.
  void invoke(Args... args) {
    std::lock_guard lock(mutex_);
    ++raising_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0 || !handlers_[i].fn) continue;
      Handler copy = handlers_[i].fn;  // the vector may grow while the handler runs
      copy(args...);
    }
    if (--raising_ == 0) compact();
  }

  /// Number of live handlers.
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& h : handlers_)
      if (h.id != 0) ++n;
    return n;
  }

private:
  struct Entry {
    int id;
    Handler fn;
  };
  void compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }

  mutable std::recursive_mutex mutex_;
  std::vector<Entry> handlers_;
  int nextId_ = 1;
  int raising_ = 0;
};

}  // namespace pim::services
