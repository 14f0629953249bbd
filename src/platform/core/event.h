#pragma once
// A simple multicast event: subscribe returns an id, unsubscribe removes it. Handlers may
// subscribe or unsubscribe (themselves or others) while the event is being raised; removed
// handlers are not called afterwards, added ones are called from the next raise.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace pim {

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  int subscribe(Handler handler) {
    int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  void unsubscribe(int id) {
    for (auto& h : handlers_)
      if (h.id == id) h.id = 0;
    if (raising_ == 0) compact();
  }

  void clear() {
    for (auto& h : handlers_) h.id = 0;
    if (raising_ == 0) compact();
  }

  void invoke(Args... args) {
    ++raising_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      Handler copy = handlers_[i].fn;  // the vector may grow while the handler runs
      copy(args...);
    }
    if (--raising_ == 0) compact();
  }

  size_t size() const {
    return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.id != 0; }));
  }

private:
  struct Entry {
    int id;
    Handler fn;
  };
  void compact() { std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; }); }

  std::vector<Entry> handlers_;
  int nextId_ = 1;
  int raising_ = 0;
};

}  // namespace pim
