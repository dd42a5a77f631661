/*
 * Keeps each warehouse's stock and splits airship orders into carry tasks of kBatch goods.
 * ProductStoreManager receives the order event and passes it to the store of that product, where
 * AcceptOrder queues it. One order is current at a time: HandleOrderTask announces as many whole
 * batches as it can, AddProduct tries again when goods arrive, and DecreaseProduct lets the order
 * go once nothing of it is left to announce. Stock is shown and saved through ShowCount, which has
 * to run after each change.
 */
#include "world/ProductStore.h"

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "data/SweetBuildingData.h"
#include "engine/log/Log.h"
#include "engine/render/SceneShapes.h"
#include "engine/res/Fields.h"
#include "engine/ui/Graphic.h"
#include "world/MapManager.h"
#include "world/WorkersBridge.h"
#include "world/WorldFields.h"
#include "world/WorldHooks.h"

// ---- ProductStore -------------------------------------------------------------------------

std::string ProductStore::CountKey() const { return name() + UserData::SweetProductNumber; }

void ProductStore::Start() {
  InitEquipment();
  ProductNumbersTxt = GetComponentInChildren<engine::ui::Text>(true);
  GameDataManager* store = GameEntry::GameData();
  if (store) {
    // During the guide the saved count is zeroed before it is read, so the store starts empty.
    if (WorldHooks::IsInGuide()) store->SetInt(CountKey(), 0);
    currentProducts = store->GetInt(CountKey(), 0);
  }
  // No carry task exists yet, so the whole stock counts as available.
  提前分配变量 = currentProducts;
  // Set before ShowCount, which saves only for a started store.
  started_ = true;
  ShowCount();
}

void ProductStore::OnDestroy() {
  EquipmentBase::OnDestroy();
  // A store that never started still holds its default count, and writing that would overwrite the
  // saved one. Outside a completed guide nothing is saved either.
  if (started_ && WorldHooks::GuideKey("CompleteGuide"))
    if (GameDataManager* store = GameEntry::GameData()) store->SetInt(CountKey(), currentProducts);
}

void ProductStore::ShowCount() {
  if (ProductNumbersTxt) ProductNumbersTxt->text = std::to_string(currentProducts);
  if (auto* label = GetComponentInChildren<engine::BillboardRenderer>(true))
    label->SetLabel(std::to_string(currentProducts), {120, 60}, engine::Color::White(),
                    engine::Color::Black().WithAlpha(0.5f));
  // Stored as it changes, so that a crash loses no goods.
  if (started_ && WorldHooks::GuideKey("CompleteGuide"))
    if (GameDataManager* store = GameEntry::GameData()) store->SetInt(CountKey(), currentProducts);
}

// At least one batch must be available in both cases. A new order may begin only while no order is
// current. Otherwise the current order needs goods still to be announced or, without a current
// order, the queue must hold one.
bool ProductStore::CheckCanSendOrder(bool isNewOrder) {
  if (提前分配变量 < kBatch) return false;
  if (isNewOrder) return currentOrderTarget == EquipmentID::None;
  if (currentOrderTarget == EquipmentID::None) return !orderQueue.empty();
  auto it = OrderProductsDic.find(currentOrderTarget);
  return it != OrderProductsDic.end() && it->second > 0;
}

// Removes the oldest order from the queue and returns its airship; None means that the queue was
// empty. Making it the current order is left to the caller.
EquipmentID ProductStore::GetOrderTarget() {
  if (orderQueue.empty()) return EquipmentID::None;
  currentSendMessageNumbers = 0;
  EquipmentID next = orderQueue.front();
  orderQueue.pop_front();
  return next;
}

void ProductStore::AcceptOrder(EquipmentBase* targetObj, int products) {
  if (!targetObj) return;
  // What is stored here is the amount still to be announced, and HandleOrderTask counts it down. A
  // further order from the same airship replaces the figure.
  OrderProductsDic[targetObj->EID] = products;
  orderQueue.push_back(targetObj->EID);
  if (CheckCanSendOrder(true) && !orderQueue.empty()) {
    // This takes the front of the queue, which may be an older order than the one just added.
    currentOrderTarget = GetOrderTarget();
    MapManager* map = GameEntry::Map();
    HandleOrderTask(OrderProductsDic[currentOrderTarget], this, map ? map->GetEquipment(currentOrderTarget) : nullptr);
  }
}

void ProductStore::HandleOrderTask(int products, ProductStore* store, EquipmentBase* airship) {
  int batches = 0;
  // Too little stock for the whole order: send what full batches there are. With 45 goods and 60
  // wanted, 45 / 20 gives 2 batches, the available count drops by 40 and 20 goods stay open for a
  // later call.
  if (currentProducts < products) {
    if (currentProducts < kBatch) return;
    batches = currentProducts / kBatch;
    提前分配变量 -= kBatch * batches;
  } else {
    // Enough stock: 60 wanted gives 3 batches. Less than one batch announces nothing.
    batches = products / kBatch;
    if (batches == 0) return;
  }
  // Lowered before the event goes out, so that a handler calling back into this store sees the new
  // remainder.
  OrderProductsDic[currentOrderTarget] -= kBatch * batches;
  if (EventManager* bus = GameEntry::Event())
    bus->Send(EventID::StoreCarryProductTask, batches, static_cast<engine::Object*>(store),
              static_cast<engine::Object*>(airship));
}

// Goes on with the current order, or takes the next one from the queue when there is none.
void ProductStore::CheckAndUpdateOrderTask() {
  if (!CheckCanSendOrder(false)) return;
  if (currentOrderTarget == EquipmentID::None) {
    currentOrderTarget = GetOrderTarget();
    if (currentOrderTarget == EquipmentID::None) return;
  }
  MapManager* map = GameEntry::Map();
  HandleOrderTask(OrderProductsDic[currentOrderTarget], this, map ? map->GetEquipment(currentOrderTarget) : nullptr);
}

void ProductStore::AddProduct(int numbers) {
  deliveredProducts += numbers;
  currentProducts += numbers;
  // The available count has to rise before the order check, which would otherwise judge by the old
  // amount.
  提前分配变量 += numbers;
  CheckAndUpdateOrderTask();
  ShowCount();
}

void ProductStore::AddProduct(int numbers, ::ProductID productID) {
  // A wrong product is only logged; the goods are still added.
  if (productID != ProductID) engine::Log::Warning("Product ID Mismatch");
  currentProducts += numbers;
  CheckAndUpdateOrderTask();
  ShowCount();
}

void ProductStore::DecreaseProduct(int numbers) {
  currentProducts -= numbers;
  // All batches of the current order have been announced, so the place becomes free. The next
  // order is not started here; that happens in a later AcceptOrder or CheckAndUpdateOrderTask.
  if (auto it = OrderProductsDic.find(currentOrderTarget); it != OrderProductsDic.end() && it->second <= 0)
    currentOrderTarget = EquipmentID::None;
  ShowCount();
}

// ---- ProductStoreManager ------------------------------------------------------------------

void ProductStoreManager::Init() {
  BuildingBase::Init();
  productStores = GetComponentsInChildren<ProductStore>(true);
  // All stores are hidden first, after they have been collected, and then those of unlocked
  // buildings are shown again.
  for (ProductStore* s : productStores) s->gameObject().SetActive(false);
  for (int id : {2, 6, 4, 8}) {
    MapManager* map = GameEntry::Map();
    BuildingBase* b = map ? map->GetBuildingBase(id) : nullptr;
    // A missing building or one without data counts as locked.
    const bool unlocked = b && b->Data ? b->Data->IsUnlock() : false;
    if (id == 2) engine::Log::Info(std::string("巧克力仓库 ") + (unlocked ? "已解锁" : "未解锁"));
    if (unlocked) ShowStoreOf(id);
  }
  if (productStores.empty())
    engine::Log::Warning("请检查" + gameObject().name() + "地下的脚本ProductStoreManager子节点中不存在ProductStore对象");
}

void ProductStoreManager::ShowStoreOf(int buildingID) {
  EquipmentID eid = buildingID == 2   ? EquipmentID::巧克力仓库
                    : buildingID == 4 ? EquipmentID::可乐仓库
                    : buildingID == 6 ? EquipmentID::蛋糕仓库
                    : buildingID == 8 ? EquipmentID::冰淇凌仓库
                                      : EquipmentID::None;
  // Other buildings have no warehouse, so unlock events for them end here.
  if (eid == EquipmentID::None) return;
  for (ProductStore* s : productStores)
    if (s->EID == eid) s->gameObject().SetActive(true);
}

void ProductStoreManager::BuildingStartWork() {
  for (EmployeeManager* m : EmployeeManagers) workers_bridge::StartEmployeeWork(m);
}

void ProductStoreManager::DoEvent(EventID eventID, const EventArgs& param) {
  BuildingBase::DoEvent(eventID, param);
  // The order event carries the airship, the product and the amount, in this order. The first
  // store with that product takes it, and AcceptOrder ignores a null airship.
  if (eventID == EventID::OrderTask && param.size() >= 3) {
    auto* airship = param[0].As<EquipmentBase>();
    const auto product = param[1].AsEnum<::ProductID>();
    for (ProductStore* s : productStores) {
      if (s->ProductID != product) continue;
      s->AcceptOrder(airship, param[2].AsInt());
      break;
    }
  } else if (eventID == EventID::UnlockBuilding && !param.empty()) {
    ShowStoreOf(param[0].AsInt());
  }
}

// ---- registration -------------------------------------------------------------------------

namespace building_fields {
void Read(BuildingBase& b, const nlohmann::json& f, engine::FieldContext& ctx);
}
namespace container_fields {
void ReadEquipment(EquipmentBase& e, const nlohmann::json& f, engine::FieldContext& ctx);
}

namespace {
engine::Component* MakeProductStore(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* s = go.AddComponent<ProductStore>();
  container_fields::ReadEquipment(*s, f, ctx);
  world_fields::ReadEnum(f, "MessageQueueID", s->MessageQueueID, ctx);
  engine::ReadRef(f, "DeliverEquipment", s->DeliverEquipment, ctx);
  return s;
}
engine::Component* MakeProductStoreManager(engine::GameObject& go, const nlohmann::json& f,
                                           engine::FieldContext& ctx) {
  auto* b = go.AddComponent<ProductStoreManager>();
  building_fields::Read(*b, f, ctx);
  return b;
}
}  // namespace
SW_REGISTER_COMPONENT(ProductStore, MakeProductStore);
SW_REGISTER_COMPONENT(ProductStoreManager, MakeProductStoreManager);
