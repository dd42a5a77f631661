#pragma once
// The event bus: one synchronous listener table keyed by event id. A send calls, on the
// sender's stack, every listener registered for the id at the moment of the send, in
// registration order; a listener added or removed during a send takes part from the next
// send. Nothing is queued.
//
//   auto handle = GameEntry::Event()->Register(EventID::AddReward,
//       [](int, const EventArgs& args) { Show(args[0].AsEnum<AdRewardType>(), args[1].AsDouble()); });
//   GameEntry::Event()->Send(EventID::AddReward, 1, 300.0);
//   GameEntry::Event()->UnRegister(EventID::AddReward, handle);

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/EventID.h"
#include "core/Singleton.h"
#include "engine/scene/Object.h"

// One argument of an event: int, double, bool, string or a reference to a scene object.
// Enumeration values travel as int. Reading the wrong kind logs an error and answers the
// neutral value (0, false, "", null); int and double read as each other.
class EventArg {
 public:
  enum class Kind { None, Int, Double, Bool, String, Object };

  EventArg() = default;
  EventArg(bool value) : value_(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  EventArg(I value) : value_(static_cast<int>(value)) {}
  template <std::floating_point F>
  EventArg(F value) : value_(static_cast<double>(value)) {}
  template <typename E>
    requires std::is_enum_v<E>
  EventArg(E value) : value_(static_cast<int>(value)) {}
  EventArg(std::string value) : value_(std::move(value)) {}
  EventArg(std::string_view value) : value_(std::string(value)) {}
  EventArg(const char* value) : value_(std::string(value ? value : "")) {}
  EventArg(engine::Object* object) : value_(engine::WeakRef<engine::Object>(object)) {}
  template <typename T>
    requires std::derived_from<T, engine::Object>
  EventArg(T* object) : value_(engine::WeakRef<engine::Object>(static_cast<engine::Object*>(object))) {}
  template <typename T>
    requires std::derived_from<T, engine::Object>
  EventArg(const engine::WeakRef<T>& ref) : EventArg(ref.Get()) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  int AsInt() const;
  double AsDouble() const;
  bool AsBool() const;
  const std::string& AsString() const;
  // Null when the object is gone or the argument is no object.
  engine::Object* AsObject() const;
  template <typename T>
  T* As() const { return dynamic_cast<T*>(AsObject()); }
  template <typename E>
    requires std::is_enum_v<E>
  E AsEnum() const { return static_cast<E>(AsInt()); }

 private:
  std::variant<std::monostate, int, double, bool, std::string, engine::WeakRef<engine::Object>> value_;
};

// The positional arguments of one send. Reading past the end logs an error and answers an
// empty argument.
class EventArgs {
 public:
  EventArgs() = default;
  EventArgs(std::vector<EventArg> items) : items_(std::move(items)) {}
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const EventArg& operator[](std::size_t index) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<EventArg> items_;
};

using EventListener = std::function<void(int eventID, const EventArgs& args)>;

// Identifies one registration; harmless after it was removed.
struct EventHandle {
  int eventID = 0;
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(EventHandle, EventHandle) = default;
};

class EventManager : public SingletonComponent<EventManager> {
 public:
  EventHandle Register(EventID eventID, EventListener onEvent);
  EventHandle Register(int eventID, EventListener onEvent);
  // Removes that one registration; nothing happens when it is not there.
  void UnRegister(EventID eventID, EventHandle handle);
  void UnRegister(EventHandle handle);
  // Drops every listener of the id.
  void UnRegister(EventID eventID);
  void UnRegisterAll();

  template <typename... A>
  void Send(EventID eventID, A&&... args) {
    SendArgs(static_cast<int>(eventID), MakeArgs(std::forward<A>(args)...));
  }
  // The id given as decimal text (the tutorial tree stores event numbers as text). Text that
  // is no number logs an error and sends nothing.
  template <typename... A>
  void Send(std::string_view eventText, A&&... args) {
    int id = 0;
    if (ParseEventText(eventText, id)) SendArgs(id, MakeArgs(std::forward<A>(args)...));
  }
  void SendArgs(int eventID, const EventArgs& args);

  std::size_t ListenerCount(EventID eventID) const;

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<EventListener> call;
  };
  using List = std::vector<Entry>;
  template <typename... A>
  static EventArgs MakeArgs(A&&... args) {
    if constexpr (sizeof...(A) == 0) return EventArgs();
    else return EventArgs(std::vector<EventArg>{EventArg(std::forward<A>(args))...});
  }
  static bool ParseEventText(std::string_view text, int& id);
  // Copy-on-write: a send holds the list it walks, so edits during a send make a new list.
  List& Writable(int eventID);

  std::unordered_map<int, std::shared_ptr<List>> lists_;
  std::uint64_t nextId_ = 1;
};
