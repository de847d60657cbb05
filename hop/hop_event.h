#pragma once
// HopEvent: the hop game's static events. A list of handlers called in the
// order they were added; each handler is added under an owner and a name so
// that the wiring can take exactly that handler out again (removing one that
// is not there changes nothing). Raising an event without handlers does
// nothing.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace bg {

template <class... Args>
class HopEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void add(const void* owner, std::string_view name, Handler handler) {
    handlers_.push_back({owner, name, std::move(handler)});
  }
  // Takes out the last handler added under this owner and name, if any.
  void remove(const void* owner, std::string_view name) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->owner == owner && it->name == name) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  // Calls every handler in order. A handler may change the list: the call
  // goes through the handlers present when it began.
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now) e.handler(args...);
  }
  std::size_t count() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

 private:
  struct Entry {
    const void* owner;
    std::string_view name;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace bg
