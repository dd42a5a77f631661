#pragma once
// The transfer station (building 9) and its four warehouses. Workers bring full boxes in;
// when an airship orders, the warehouse announces carry tasks of 20 goods each
// (StoreCarryProductTask) for the station's order-mode workers.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "world/BuildingBase.h"
#include "world/EquipmentBase.h"

namespace engine::ui {
class Text;
}

class ProductStore : public EquipmentBase {
 public:
  static constexpr int kBatch = 20;

  ::MessageQueueID MessageQueueID = ::MessageQueueID::Null;
  engine::WeakRef<EquipmentBase> DeliverEquipment;
  int currentSendMessageNumbers = 0;
  EquipmentID currentOrderTarget = EquipmentID::None;
  int 提前分配变量 = 0;  // goods counted as available for new carry tasks
  std::map<EquipmentID, int> OrderProductsDic{
      {EquipmentID::飞艇1, 0}, {EquipmentID::飞艇2, 0}, {EquipmentID::飞艇3, 0}, {EquipmentID::飞艇4, 0}};
  std::deque<EquipmentID> orderQueue;
  engine::ui::Text* ProductNumbersTxt = nullptr;
  long long deliveredProducts = 0;  // goods brought in by box since start-up

  void AcceptOrder(EquipmentBase* targetObj, int products);
  bool CheckCanSendOrder(bool isNewOrder);
  EquipmentID GetOrderTarget();
  void HandleOrderTask(int products, ProductStore* store, EquipmentBase* airship);
  void CheckAndUpdateOrderTask();

  void AddProduct(int numbers) override;
  void AddProduct(int numbers, ::ProductID productID) override;
  void DecreaseProduct(int numbers) override;

  void Start() override;
  void OnDestroy() override;

  // Node name + "SweetProductNumber".
  std::string CountKey() const;
  void ShowCount();

 private:
  bool started_ = false;
};

class ProductStoreManager : public BuildingBase {
 public:
  std::vector<ProductStore*> productStores;

  void Init() override;
  void BuildingStartWork() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;
  bool HandlesEvent(EventID eventID) const override {
    return BuildingBase::HandlesEvent(eventID) || eventID == EventID::OrderTask || eventID == EventID::UnlockBuilding;
  }

 private:
  void ShowStoreOf(int buildingID);
};
