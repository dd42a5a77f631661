#pragma once
// A notification with its list of subscribers. Raising walks a copy, so a subscriber may
// subscribe or unsubscribe others (or itself) while it runs.

#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class SDKEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Remove(int id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
  void Clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (auto& [id, handler] : copy)
      if (handler) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};
