/*
 * Keeps listeners in one list per event id and calls them directly from the send. Register appends
 * under a growing number, and the handle carries that number back to UnRegister. Sends and edits
 * share the lists through reference counts: a send holds the list it walks, and Writable copies a
 * held list before it is changed. The argument readers log a mismatch and return a neutral value,
 * so a bad argument does not stop the send.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"

namespace {

const char* KindName(EventArg::Kind kind) {
  switch (kind) {
    case EventArg::Kind::None: return "none";
    case EventArg::Kind::Int: return "int";
    case EventArg::Kind::Double: return "double";
    case EventArg::Kind::Bool: return "bool";
    case EventArg::Kind::String: return "string";
    case EventArg::Kind::Object: return "object";
  }
  return "?";
}

void WrongKind(const char* wanted, EventArg::Kind got) {
  engine::Log::Error(std::string("event argument: expected ") + wanted + ", got " + KindName(got));
}

}  // namespace

int EventArg::AsInt() const {
  if (auto* i = std::get_if<int>(&value_)) return *i;
  // The fraction is cut toward zero: 2.9 reads as 2 and -2.9 as -2.
  if (auto* d = std::get_if<double>(&value_)) return static_cast<int>(*d);
  WrongKind("int", kind());
  return 0;
}

double EventArg::AsDouble() const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* i = std::get_if<int>(&value_)) return *i;
  WrongKind("double", kind());
  return 0;
}

bool EventArg::AsBool() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  WrongKind("bool", kind());
  return false;
}

const std::string& EventArg::AsString() const {
  // Static because the caller receives a reference, which must outlive this call.
  static const std::string empty;
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  WrongKind("string", kind());
  return empty;
}

engine::Object* EventArg::AsObject() const {
  // An object that has since gone gives null without a log entry; only an argument of another kind
  // is reported.
  if (auto* o = std::get_if<engine::WeakRef<engine::Object>>(&value_)) return o->Get();
  WrongKind("object", kind());
  return nullptr;
}

const EventArg& EventArgs::operator[](std::size_t index) const {
  static const EventArg none;
  if (index < items_.size()) return items_[index];
  engine::Log::Error("event argument " + std::to_string(index) + " missing (the event carries " +
                     std::to_string(items_.size()) + ")");
  return none;
}

EventHandle EventManager::Register(EventID eventID, EventListener onEvent) {
  return Register(static_cast<int>(eventID), std::move(onEvent));
}

EventHandle EventManager::Register(int eventID, EventListener onEvent) {
  // An empty function would throw when called, so it is refused with a handle whose id is 0, which
  // tests false. Real ids start at 1.
  if (!onEvent) return {};
  const std::uint64_t id = nextId_++;
  // The callable sits behind a shared pointer, so copying a list copies pointers, not the captured
  // state.
  Writable(eventID).push_back({id, std::make_shared<EventListener>(std::move(onEvent))});
  return {eventID, id};
}

void EventManager::UnRegister(EventID eventID, EventHandle handle) {
  // A handle from another event is ignored, although the overload below would remove it by the
  // handle's own id.
  if (!handle || handle.eventID != static_cast<int>(eventID)) return;
  UnRegister(handle);
}

void EventManager::UnRegister(EventHandle handle) {
  if (!handle) return;
  auto it = lists_.find(handle.eventID);
  if (it == lists_.end()) return;
  // Ids grow with each registration, so a list is sorted by id.
  const List& list = *it->second;
  auto pos = std::lower_bound(list.begin(), list.end(), handle.id,
                              [](const Entry& e, std::uint64_t id) { return e.id < id; });
  if (pos == list.end() || pos->id != handle.id) return;
  // Writable may replace the list with a copy, which would leave the iterator pointing into the
  // old one. The index is valid in both.
  const auto index = pos - list.begin();
  List& writable = Writable(handle.eventID);
  writable.erase(writable.begin() + index);
}

// A send already under way holds its own reference and finishes its list.
void EventManager::UnRegister(EventID eventID) { lists_.erase(static_cast<int>(eventID)); }

void EventManager::UnRegisterAll() { lists_.clear(); }

void EventManager::SendArgs(int eventID, const EventArgs& args) {
  auto it = lists_.find(eventID);
  if (it == lists_.end()) return;
  // Holding the list makes it the snapshot: edits during the send copy it.
  std::shared_ptr<List> snapshot = it->second;
  for (const Entry& entry : *snapshot) (*entry.call)(eventID, args);
}

std::size_t EventManager::ListenerCount(EventID eventID) const {
  auto it = lists_.find(static_cast<int>(eventID));
  return it == lists_.end() ? 0 : it->second->size();
}

bool EventManager::ParseEventText(std::string_view text, int& id) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not accept a leading plus, so "+17" is read from the 1 onward.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, id);
  // The whole text must be used up: "17a", "+" and empty text are refused.
  if (ec != std::errc() || end != last || first == last) {
    engine::Log::Error("事件ID不是数字:" + std::string(text));
    return false;
  }
  return true;
}

EventManager::List& EventManager::Writable(int eventID) {
  auto& slot = lists_[eventID];
  if (!slot) slot = std::make_shared<List>();
  else if (slot.use_count() > 1) slot = std::make_shared<List>(*slot);
  return *slot;
}
