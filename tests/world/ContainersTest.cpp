/*
 * Checks how containers count goods and when they call for workers. The first group builds single
 * boxes in a world without the factory map and compares their counts with the length of the
 * message queue they post to. The second group gives a warehouse and an airship to each test and
 * records the batch numbers the warehouse announces on the event bus. Goods move in loads of 20
 * there, so most of the expected numbers follow from how many whole loads fit.
 */
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/DataManager.h"
#include "world/ContainerBox.h"
#include "world/EquipmentBase.h"
#include "world/MessageQueueManager.h"
#include "world/ProductStore.h"
#include "world/WorldTestSupport.h"

namespace {

class ContainersTest : public WorldGame {
 protected:
  SweetBuildingData* Chocolate() { return GameEntry::Data()->GetSweetBuildingData(SweetBuildingID::巧克力工厂); }
  std::size_t Queued(MessageQueueID id) { return MessageQueueManager::Instance()->Count(id); }
};

TEST_F(ContainersTest, StorageBoxShowsItsFillAndAsksForACarrierOncePerFullLoad) {
  StartBare();
  GameEntry::GameData()->SetBool(std::string(UserData::GuideID) + "新手引导", true);
  auto* box = Make<StorageBox>("BoxA");
  // The models must exist before Init, which sets up the box's capacity; a box without children
  // stays full, as the next test shows.
  for (int i = 0; i < 10; ++i) engine::GameObject::Create("Item", &box->transform());
  box->MessageQueueID = MessageQueueID::QKL_CarryBox;
  box->Init(Chocolate());
  ASSERT_EQ(box->MaxProducts, 20);
  auto shown = [&] {
    int n = 0;
    for (auto* c : box->childProductObjs) n += c->activeSelf();
    return n;
  };
  struct Step {
    int add;
    int models;
    // The expected messages are running totals, since nothing takes any off the queue. The box
    // isn't emptied between steps either, so it holds 10, 20 and then 40: no full load, then one,
    // then two more messages for 40, which makes 3. Models go by share of the capacity, 10 of 20
    // showing 5 of 10, and stop at all ten.
    std::size_t messages;
  } steps[] = {{10, 5, 0}, {10, 10, 1}, {20, 10, 3}};
  for (const Step& s : steps) {
    box->AddProduct(s.add);
    EXPECT_EQ(shown(), s.models) << "after adding " << s.add;
    EXPECT_EQ(Queued(MessageQueueID::QKL_CarryBox), s.messages) << "after adding " << s.add;
  }
}

TEST_F(ContainersTest, ReservationsMakeAStorageBoxFullBeforeTheGoodsArrive) {
  StartBare();
  auto* box = Make<StorageBox>("BoxB");
  engine::GameObject::Create("Item", &box->transform());
  box->Init(Chocolate());
  EXPECT_FALSE(box->IsFull());
  // A reservation counts towards being full but not towards the goods in the box.
  box->PreAddProduct(20);
  EXPECT_TRUE(box->IsFull());
  EXPECT_EQ(box->currentProducts, 0);
  // The arrival has to use up the reservation. If it stayed, the box would still read full after
  // the 20 pieces are taken out again.
  box->AddProduct(20);
  box->DecreaseProduct(20);
  EXPECT_FALSE(box->IsFull());
  // Without child models the box never gets a capacity and stays full.
  auto* bare = Make<StorageBox>("BoxC");
  bare->Init(Chocolate());
  EXPECT_TRUE(bare->IsFull());
}

TEST_F(ContainersTest, CountsOfRawBoxesStopAtZeroWhileOtherContainersMayGoBelow) {
  StartBare();
  auto* raw = Make<RawProductBox>("Raw");
  auto* plain = Make<ContainerBox>("Plain");
  raw->AddProduct(5);
  // Taking 20 from 5 stops at 0 in the raw box, while the plain one goes from 0 to -20.
  raw->DecreaseProduct(20);
  plain->DecreaseProduct(20);
  EXPECT_EQ(raw->currentProducts, 0);
  EXPECT_EQ(plain->currentProducts, -20);
  EXPECT_FALSE(raw->UseRawProduct(1));
}

TEST_F(ContainersTest, ChickenBoxAsksForFeedBeforeTheUseThatEmptiesIt) {
  StartBare();
  auto* coop = Make<ChickenBox>("Coop");
  coop->messageQueueID = MessageQueueID::YJC_FeedChicken;
  coop->AddProduct(2);
  coop->canCreateProduct = true;
  EXPECT_TRUE(coop->UseRawProduct(1));
  EXPECT_EQ(Queued(MessageQueueID::YJC_FeedChicken), 0u);
  // Set again before the second use, so that the use doesn't depend on what the first one left in
  // the flag.
  coop->canCreateProduct = true;
  EXPECT_TRUE(coop->UseRawProduct(1));
  // With 2 in stock, the first use leaves 1 and posts nothing; the second takes the last one and
  // posts the single request.
  EXPECT_EQ(Queued(MessageQueueID::YJC_FeedChicken), 1u);
  EXPECT_EQ(coop->currentProducts, 0);
}

TEST_F(ContainersTest, TheIcePileNeverRunsOutAndAsksAgainAfterEveryUse) {
  StartBare();
  auto* pile = Make<BingDui>("Pile");
  pile->messageQueueID = MessageQueueID::ZBC_PutIce;
  game().Step(0.02);  // Start posts it once
  EXPECT_EQ(Queued(MessageQueueID::ZBC_PutIce), 1u);
  // Each use posts one more request on top of the one from Start, 1 + 1 + 1 = 3, and the count
  // stays at 0 though 40 were taken.
  pile->DecreaseProduct(20);
  pile->DecreaseProduct(20);
  EXPECT_EQ(pile->currentProducts, 0);
  EXPECT_EQ(Queued(MessageQueueID::ZBC_PutIce), 3u);
}

TEST_F(ContainersTest, QueueSpotsFillFromTheFrontAndRunOut) {
  StartBare();
  auto* eq = Make<EquipmentBase>("Eq");
  eq->EID = EquipmentID::巧克力仓库;
  // The number of spots has to be set before InitEquipment, which prepares the queue from it.
  eq->QueuePoints = 2;
  eq->InitEquipment();
  // No path points were made in this world, so the missing interaction point is expected and only
  // logged as information.
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "巧克力仓库交互点未查找到"));
  auto* w1 = engine::GameObject::Create("W1");
  auto* w2 = engine::GameObject::Create("W2");
  auto* w3 = engine::GameObject::Create("W3");
  EmployeeQueueData* s1 = eq->SetAndGetQueueData(w1);
  EmployeeQueueData* s2 = eq->SetAndGetQueueData(w2);
  ASSERT_TRUE(s1 && s2);
  EXPECT_EQ(s1->Index, 1);
  EXPECT_EQ(s2->Index, 2);
  // Both spots are held, so a third worker gets null; callers must be ready for that.
  EXPECT_EQ(eq->SetAndGetQueueData(w3), nullptr);
  EXPECT_FALSE(s2->CanMoveNextPoint());
  s1->Release();
  EXPECT_TRUE(s2->CanMoveNextPoint());
  // Moving up hands w2 the spot in front, so a look-up by worker must now answer s1 and not s2,
  // where it stood before.
  EXPECT_EQ(s2->GetNext2Point(w2), s1);
  EXPECT_EQ(eq->GetQueueData(w2), s1);  // the first spot held by w2
}

// ---- warehouses ------------------------------------------------------------------------

class WarehouseTest : public WorldGame {
 protected:
  void SetUp() override {
    StartBare();
    // Registered before the warehouse exists, so that no announcement can be missed.
    handle = GameEntry::Event()->Register(EventID::StoreCarryProductTask, [this](int, const EventArgs& a) {
      announced.push_back(a[0].AsInt());
    });
    store = Make<ProductStore>("仓库");
    store->EID = EquipmentID::巧克力仓库;
    store->ProductID = ProductID::QiaoKeLi;
    airship = Make<EquipmentBase>("飞艇");
    airship->EID = EquipmentID::飞艇1;
    game().Step(0.02);  // the store's Start
  }
  // The handler writes to this fixture's list, so it must be gone before the fixture is destroyed.
  void TearDown() override { GameEntry::Event()->UnRegister(handle); }

  ProductStore* store = nullptr;
  EquipmentBase* airship = nullptr;
  std::vector<int> announced;
  EventHandle handle;
};

TEST_F(WarehouseTest, OrdersAreSplitIntoBatchesAgainstWhatTheWarehouseHolds) {
  struct Case {
    int stock, order;
    std::vector<int> batches;
    // With 45 in stock and 60 ordered, two whole loads of 20 go out as one announcement of 2; 5
    // pieces stay unassigned and 60 - 40 = 20 are still owed. Stock of 19 or an order of 10 makes
    // no whole load, so nothing is announced and both numbers stay as they were.
    int nAfter, leftToAssign;
  } cases[] = {
      {45, 60, {2}, 5, 20},
      {100, 60, {3}, 100, 0},
      {19, 40, {}, 19, 40},
      {100, 10, {}, 100, 10},
  };
  for (const Case& c : cases) {
    // One warehouse serves all the cases, so its state is cleared by hand. This comes before
    // AddProduct, because a delivery would otherwise go to the order left by the previous case.
    store->currentProducts = 0;
    store->提前分配变量 = 0;
    store->currentOrderTarget = EquipmentID::None;
    store->orderQueue.clear();
    announced.clear();
    store->AddProduct(c.stock);
    store->AcceptOrder(airship, c.order);
    EXPECT_EQ(announced, c.batches) << c.stock << " against " << c.order;
    EXPECT_EQ(store->提前分配变量, c.nAfter) << c.stock << " against " << c.order;
    EXPECT_EQ(store->OrderProductsDic[EquipmentID::飞艇1], c.leftToAssign) << c.stock << " against " << c.order;
  }
}

TEST_F(WarehouseTest, ADeliveryAnnouncesWhatAnEarlierOrderStillNeeds) {
  store->AddProduct(19);
  store->AcceptOrder(airship, 20);
  EXPECT_TRUE(announced.empty());
  // The 20th piece completes a load, so the waiting order is announced by the delivery itself.
  store->AddProduct(1);
  EXPECT_EQ(announced, std::vector<int>{1});
}

TEST_F(WarehouseTest, TwoAirshipsOrderingTheSameSweetAreServedOneAfterTheOther) {
  auto* second = Make<EquipmentBase>("飞艇B");
  second->EID = EquipmentID::飞艇2;
  store->AddProduct(40);
  store->AcceptOrder(airship, 20);
  store->AcceptOrder(second, 20);
  // The stock of 40 would cover both orders, yet only the first is announced: the second waits
  // while the first airship is the target.
  EXPECT_EQ(announced, std::vector<int>{1});
  EXPECT_EQ(store->currentOrderTarget, EquipmentID::飞艇1);
  store->DecreaseProduct(20);  // the carrier takes the first batch: the first airship is done
  EXPECT_EQ(store->currentOrderTarget, EquipmentID::None);
  // Finishing the first order only clears the target. The second is taken up at the next delivery,
  // even though 20 pieces were already left.
  store->AddProduct(20);
  EXPECT_EQ(announced, (std::vector<int>{1, 1}));
  EXPECT_EQ(store->currentOrderTarget, EquipmentID::飞艇2);
}

}  // namespace
