/*
 * Exercises the typed message queues that are looked up by id through the MessageQueueManager
 * singleton. Each test starts a bare game first, then judges calls by their return value, by the
 * remaining count and, for failed calls, by the error recorded in logs.
 */
#include "world/MessageQueueManager.h"

#include "world/ContainerBox.h"
#include "world/WorldTestSupport.h"

namespace {

class MessageQueueTest : public WorldGame {};

TEST_F(MessageQueueTest, MissingEmptyAndWronglyTypedQueuesAnswerNeutrallyAndLog) {
  StartBare();
  auto* mq = MessageQueueManager::Instance();
  EXPECT_EQ(mq->GetMessage<IContainer*>(MessageQueueID::KKS_ShakeTree), nullptr);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "Queue KKS_ShakeTree does not exist."));

  // A missing queue also answers true, so only the logged error tells it apart from a queue that
  // exists and holds nothing.
  EXPECT_TRUE(mq->IsMessageQueueEmpty<IContainer*>(MessageQueueID::QKL_order));
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error,
                       "Queue QKL_order does not exist or is not a valid message queue of type T."));

  mq->CreateMessageQueue<IContainer*>(MessageQueueID::TJC_CarryBox);
  EXPECT_TRUE(mq->IsMessageQueueEmpty<IContainer*>(MessageQueueID::TJC_CarryBox));
  EXPECT_EQ(mq->GetMessage<IContainer*>(MessageQueueID::TJC_CarryBox), nullptr);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "Queue TJC_CarryBox is empty."));

  // The queue was created for IContainer*, so an int is turned away: the count stays 0 and exactly
  // one error is logged.
  mq->AddMessage<int>(MessageQueueID::TJC_CarryBox, 3);
  EXPECT_EQ(mq->Count(MessageQueueID::TJC_CarryBox), 0u);
  EXPECT_EQ(logs.Starting(engine::LogLevel::Error, "Queue TJC_CarryBox is not of type").size(), 1u);
}

TEST_F(MessageQueueTest, AContainerPostedTwiceIsTakenTwiceInPostingOrder) {
  StartBare();
  auto* a = Make<ContainerBox>("A");
  auto* b = Make<ContainerBox>("B");
  a->SendMessage(MessageQueueID::DGC_CarryBox);
  b->SendMessage(MessageQueueID::DGC_CarryBox);
  // Posting a again adds a second entry instead of replacing or moving the first, so the count is
  // 3 and the takes give a, b, a.
  a->SendMessage(MessageQueueID::DGC_CarryBox);
  auto* mq = MessageQueueManager::Instance();
  EXPECT_EQ(mq->Count(MessageQueueID::DGC_CarryBox), 3u);
  EXPECT_EQ(mq->GetMessage<IContainer*>(MessageQueueID::DGC_CarryBox), a);
  EXPECT_EQ(mq->GetMessage<IContainer*>(MessageQueueID::DGC_CarryBox), b);
  EXPECT_EQ(mq->GetMessage<IContainer*>(MessageQueueID::DGC_CarryBox), a);
  EXPECT_TRUE(mq->IsMessageQueueEmpty<IContainer*>(MessageQueueID::DGC_CarryBox));
}

}  // namespace
