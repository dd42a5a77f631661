#pragma once
// The airship loading area (building 10): cargo airships arrive with orders sized by the
// task step, workers load them, each finished order leaves a money box that the player taps;
// and the money airship that visits on the main screen's offer.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "world/BuildingBase.h"
#include "world/EquipmentBase.h"
#include "world/OrderBoardDrawing.h"

class UI_AircaftOrder;
class HeadTips;
class AircraftMoneyBox;
namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class ParticleSystem;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

struct OrderData {
  OrderData() = default;
  OrderData(int sweetNum, ::ProductID id) : productID(id), productNums(sweetNum * 20) {}
  ::ProductID productID = ::ProductID::Null;
  int productNums = 0;
  int price = 0;  // not used
  // CarryBoxMoney of the loading area, the same for every line.
  static double GetPrice();
};

struct AirshipPathData {
  EquipmentID equipmentID = EquipmentID::None;
  engine::WeakRef<engine::GameObject> airshipPath;
};

class Aircraft : public EquipmentBase {
 public:
  engine::Animator* animator = nullptr;
  UI_AircaftOrder* uiAircaftOrder = nullptr;
  std::vector<OrderData> currentOrders;
  std::map<::ProductID, int> compeletOrderDic;
  std::vector<glm::vec3> Path{glm::vec3(0), glm::vec3(0), glm::vec3(0)};
  std::string Move = "Move";
  std::string Idle = "Idle";
  bool IsCompeleted = true;  // idle and not on an order
  std::function<void(double)> aircraftAction;
  engine::AudioSource* aircraftAudio = nullptr;
  double OrderPrice = 0;

  virtual void Init(std::vector<glm::vec3> path, std::function<void(double)> onComplete);
  virtual void EnterPort(std::function<void()> callback);
  virtual void LeavePort(std::function<void()> reachEndAction);
  void InitOrderData(const std::vector<OrderData>& orders);
  void SetPosMove(const glm::vec3& endPos, float time, std::function<void()> action);
  void SenderOrders(const std::vector<OrderData>& orders);
  void AddProduct(int numbers, ::ProductID productID) override;
  using EquipmentBase::AddProduct;

  // Where the airship is in its visit (for the state dump).
  enum class Phase { Away, Arriving, Loading, Leaving };
  Phase phase = Phase::Away;
  static const char* PhaseName(Phase p);

 protected:
  void FacePath();
  bool paid_ = false;
};

class Money_Aircraft : public Aircraft {
 public:
  bool IsReached = false;
  bool IsCreated = false;
  engine::WeakRef<engine::GameObject> MoneyModel;
  engine::BoxCollider* AircraftCollider = nullptr;

  bool CanShowAircraftUI() const { return IsReached && IsCreated; }
  bool CanCreated() const { return !IsCreated; }
  void Init(std::vector<glm::vec3> path, std::function<void(double)> onComplete) override;
  void EnterPort(std::function<void()> callback) override;
  void LeavePort(std::function<void()> reachEndAction) override;
  void SetMoneyModel(bool hide);
};

class AircraftMoneyBox : public Component_Ex {
 public:
  EquipmentID EID = EquipmentID::None;
  double Money = 0;
  bool isGet = true;  // nothing waiting to be collected
  HeadTips* headTips = nullptr;
  engine::WeakRef<engine::GameObject> MoneyBoxModel;
  engine::WeakRef<engine::ParticleSystem> GetMoney_PS;
  engine::WeakRef<engine::GameObject> spineAni;
  engine::TweenHandle dealyTween;
  int InstanceID = 0;
  float timer = 0;

  bool IsGetOrderReward() const { return isGet; }
  void SetMoneyBox(double money);
  void GetMoneyBox();
  void Awake() override;
  void Start() override;
  void Update() override;
};

class AircraftStation : public engine::Component {
 public:
  engine::WeakRef<engine::ParticleSystem> Smoke_PS;
  void OnEnable() override;
};

class UI_AircaftOrderItem : public engine::Component {
 public:
  ::ProductID _productID = ::ProductID::Null;
  int _orderNumbers = 0;
  engine::WeakRef<engine::ui::Image> imgSweetIcon;
  engine::WeakRef<engine::ui::Text> txtSweetNumbers;
  engine::WeakRef<engine::ui::Slider> _orderSlider;
  int sliderValue = 0;  // the slider's whole-number value, also without a slider
  std::string iconName;

  void Init(const OrderData& orderData);
  void SetValue(int value);
};

class UI_AircaftOrder : public engine::Component {
 public:
  float duration = 0.5f;
  engine::WeakRef<engine::ui::Text> Text_OrderPrice;
  std::vector<UI_AircaftOrderItem*> aircaftOrderItemDatas;
  bool canCompleteOrder = false;
  std::string priceText;

  void Init();
  void InitItem(const std::vector<OrderData>& orders, double orderPrice);
  void ShowOrderUI();
  void RefreshUI(::ProductID productID, int products);
  void CompleteOrderTask();
  void OnEnable() override;
  void OnDisable() override;
  // Makes the board on the map (a billboard on its object) while it is shown.
  void LateUpdate() override;
  // Builds the board's items when its look changed (when a frame is drawn).
  void Draw();

 private:
  OrderBoardLook drawnLook_;  // what the billboard's items show
  bool boardFresh_ = false;   // made since it was last drawn
};

class AircraftManager : public BuildingBase {
 public:
  std::vector<Aircraft*> aircrafts;
  std::vector<OrderData> orderDatas;
  std::vector<AirshipPathData> airshipPathDatas;
  std::map<EquipmentID, Aircraft*> AircraftDic;
  Money_Aircraft* MoneyAircraft = nullptr;
  std::vector<engine::WeakRef<engine::GameObject>> AirParkModels;
  std::vector<AircraftMoneyBox*> AircraftMoneyBoxes;
  float orderTimer = 1;
  bool isFirst = true;

  void Init() override;
  void AddConveyorBelt() override;
  int CurAircraftParkNum() const;
  void Update() override;

  bool CheckCanSendOrder();
  bool SendOrder();
  std::vector<OrderData> LoadOrders(bool isGuide);
  Aircraft* RandomAircraft();
  void CreateOneOrder(Aircraft* aircraft, const std::vector<OrderData>& orders);
  void UpdateAirParkStationMode(int number);
  AircraftMoneyBox* MoneyBoxOf(EquipmentID eid) const;

  bool GuideSendOrder();
  engine::GameObject* GetGuideAirShip() const;
  bool CheckAircraftEnterGuidePoint(const glm::vec3& GuidePoint) const;

  void CreateMoneyAircraft(std::function<void()> action);
  bool CanShowMoneyAircraftUI() const;
  bool CanCreateMoneyAircraft() const;
  void LeaveMoneyAircraft(bool isSuccess);

 private:
  void InitAircaft();
};
