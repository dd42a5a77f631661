#pragma once
// The listener list behind a widget's events (a button's onClick, a toggle's onValueChanged).
// AddListener answers an id; RemoveListener(id) takes that one listener away again, so a page
// that binds its buttons on every open can remove what it added before. Invoke runs the
// listeners present when it starts: one added during the call runs from the next call, one
// removed during the call is skipped (and stays alive until the call ends).

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id AddListener(Listener fn) {
    entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(fn))});
    return lastId_;
  }
  // False when the id is not (or no longer) registered.
  bool RemoveListener(Id id) {
    for (auto& e : entries_)
      if (e.id == id && e.fn) {
        Drop(e);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    if (depth_ == 0) {
      entries_.clear();
      return;
    }
    for (auto& e : entries_)
      if (e.fn) e.fn.reset(), ++dead_;
  }
  int listenerCount() const {
    int n = 0;
    for (auto& e : entries_) n += e.fn ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      std::shared_ptr<Listener> fn = entries_[i].fn;  // keeps it alive if removed meanwhile
      if (fn && *fn) (*fn)(args...);
    }
    if (--depth_ == 0 && dead_ > 0) {
      std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
      dead_ = 0;
    }
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Listener> fn;
  };
  void Drop(Entry& e) {
    if (!e.fn) return;
    e.fn.reset();
    if (depth_ > 0) {
      ++dead_;
    } else {
      std::erase_if(entries_, [](const Entry& x) { return !x.fn; });
    }
  }

  std::vector<Entry> entries_;
  Id lastId_ = 0;
  int depth_ = 0;
  int dead_ = 0;
};

}  // namespace engine::ui
