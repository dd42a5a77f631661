#pragma once
// Work-message queues: one first-in-first-out list per MessageQueueID. Containers post
// themselves when they need a worker; worker managers take the oldest out. In the game a
// message is always an IContainer*; a container may be queued several times.
//
//   MessageQueueManager::Instance()->AddMessage<IContainer*>(MessageQueueID::KKS_ShakeTree, tree);
//   if (!mq->IsMessageQueueEmpty<IContainer*>(id)) IContainer* c = mq->GetMessage<IContainer*>(id);

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/Singleton.h"
#include "world/WorldIDs.h"

template <typename T>
class MessageQueue {
 public:
  std::deque<T> queue;
  void Enqueue(T message) { queue.push_back(std::move(message)); }
  // Throws on an empty queue; MessageQueueManager never lets it come to that.
  T Dequeue() {
    if (queue.empty()) throw std::logic_error("The queue is empty.");
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
  }
  std::size_t Count() const { return queue.size(); }
};

class MessageQueueManager : public SingletonComponent<MessageQueueManager> {
 public:
  template <typename T>
  void CreateMessageQueue(::MessageQueueID messageID) {
    if (!messageQueues.count(messageID)) messageQueues.emplace(messageID, std::make_unique<Holder<T>>());
  }

  template <typename T>
  void AddMessage(::MessageQueueID messageID, T message) {
    CreateMessageQueue<T>(messageID);
    if (auto* q = Typed<T>(messageID)) {
      q->Enqueue(std::move(message));
    } else {
      LogWrongType(messageID, typeid(T));
    }
  }

  // The oldest message, or T{} (logged) when the queue is missing, empty or of another type.
  template <typename T>
  T GetMessage(::MessageQueueID messageID) {
    auto it = messageQueues.find(messageID);
    if (it == messageQueues.end()) {
      LogMissing(messageID);
      return T{};
    }
    auto* q = Typed<T>(messageID);
    if (!q) {
      LogWrongType(messageID, typeid(T));
      return T{};
    }
    if (q->Count() == 0) {
      LogEmpty(messageID);
      return T{};
    }
    return q->Dequeue();
  }

  // True when the queue holds nothing; a missing or wrongly typed queue is logged and empty.
  template <typename T>
  bool IsMessageQueueEmpty(::MessageQueueID messageID) {
    auto* q = Typed<T>(messageID);
    if (!q) {
      LogInvalid(messageID);
      return true;
    }
    return q->Count() == 0;
  }

  // Messages waiting in one queue (0 when it does not exist) and in all of them.
  std::size_t Count(::MessageQueueID messageID) const;
  std::size_t TotalCount() const;

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual std::size_t Count() const = 0;
    virtual const std::type_info& Type() const = 0;
  };
  template <typename T>
  struct Holder final : HolderBase {
    MessageQueue<T> queue;
    std::size_t Count() const override { return queue.Count(); }
    const std::type_info& Type() const override { return typeid(T); }
  };

  template <typename T>
  MessageQueue<T>* Typed(::MessageQueueID messageID) {
    auto it = messageQueues.find(messageID);
    if (it == messageQueues.end()) return nullptr;
    auto* h = dynamic_cast<Holder<T>*>(it->second.get());
    return h ? &h->queue : nullptr;
  }
  static void LogMissing(::MessageQueueID id);
  static void LogEmpty(::MessageQueueID id);
  static void LogWrongType(::MessageQueueID id, const std::type_info& type);
  static void LogInvalid(::MessageQueueID id);

  std::map<::MessageQueueID, std::unique_ptr<HolderBase>> messageQueues;
};
