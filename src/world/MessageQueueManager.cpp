/*
 * Counts waiting messages and words the errors for failed queue operations. Queues are found by ID
 * in messageQueues, and each error line names the queue through EnumName.
 */
#include "world/MessageQueueManager.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"

// A missing queue and an empty one both give 0, so the result cannot tell them apart. The lookup
// never creates a queue.
std::size_t MessageQueueManager::Count(::MessageQueueID messageID) const {
  auto it = messageQueues.find(messageID);
  return it == messageQueues.end() ? 0 : it->second->Count();
}

std::size_t MessageQueueManager::TotalCount() const {
  std::size_t n = 0;
  for (const auto& [id, q] : messageQueues) n += q->Count();
  return n;
}

void MessageQueueManager::LogMissing(::MessageQueueID id) {
  engine::Log::Error("Queue " + EnumName(id) + " does not exist.");
}
void MessageQueueManager::LogEmpty(::MessageQueueID id) {
  engine::Log::Error("Queue " + EnumName(id) + " is empty.");
}
// Takes the type as run-time type information, so one non-template function can name whichever
// type was asked for.
void MessageQueueManager::LogWrongType(::MessageQueueID id, const std::type_info& type) {
  engine::Log::Error("Queue " + EnumName(id) + " is not of type " + SingletonTypeName(type) + ".");
}
void MessageQueueManager::LogInvalid(::MessageQueueID id) {
  engine::Log::Error("Queue " + EnumName(id) + " does not exist or is not a valid message queue of type T.");
}

namespace {
engine::Component* MakeMessageQueueManager(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<MessageQueueManager>();
}
}  // namespace
SW_REGISTER_COMPONENT(MessageQueueManager, MakeMessageQueueManager);
