/*
 * Runs the airship loading area, from choosing an order to collecting its pay. AircraftManager
 * checks on a timer whether an order may go out, builds its lines and gives them to an idle
 * airship. The airship flies in, shows its board, announces the lines on the event bus and counts
 * deliveries through AddProduct; the last one sends the price to the money box with the same EID,
 * and the airship leaves. IsCompeleted and the box's isGet together decide when an airship can be
 * used again. The money airship shares the flight code but carries no order.
 */
#include "world/Aircraft.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/UserData.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/ServiceCalls.h"
#include "data/SweetBuildingData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SceneShapes.h"
#include "engine/res/Fields.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "progression/TaskManager.h"
#include "world/DrawnLooks.h"
#include "world/Factory.h"
#include "world/HeadTips.h"
#include "world/MapManager.h"
#include "world/OrderBoardDrawing.h"
#include "world/PathData.h"
#include "world/WorldFields.h"
#include "world/WorldHooks.h"

namespace {
// A trigger that is already set is left alone, so repeated requests do not pile up.
void SetTrigger(engine::Animator* a, const std::string& name) {
  if (a && a->GetTrigger(name) == false) a->SetTrigger(name);
}
}  // namespace

// Falls back to 0 when the data or the area is missing, which makes an order worth nothing but
// still valid.
double OrderData::GetPrice() {
  DataManager* data = GameEntry::Data();
  SweetBuildingData* area = data ? data->GetSweetBuildingData(SweetBuildingID::飞艇装货区) : nullptr;
  return area ? area->CarryBoxMoney() : 0.0;
}

// ---- Aircraft -----------------------------------------------------------------------------

const char* Aircraft::PhaseName(Phase p) {
  switch (p) {
    case Phase::Away: return "away";
    case Phase::Arriving: return "arriving";
    case Phase::Loading: return "loading";
    case Phase::Leaving: return "leaving";
  }
  // Reached only by a value outside the enum.
  return "away";
}

void Aircraft::Init(std::vector<glm::vec3> path, std::function<void(double)> onComplete) {
  IsCompeleted = true;
  animator = GetComponent<engine::Animator>();
  aircraftAudio = GetComponent<engine::AudioSource>();
  uiAircaftOrder = GetComponentInChildren<UI_AircaftOrder>(true);
  // An empty path or callback keeps the earlier value. This matters for Path, whose three default
  // points let the flight code index it without finding it empty.
  if (!path.empty()) Path = std::move(path);
  if (onComplete) aircraftAction = std::move(onComplete);
  if (uiAircaftOrder) uiAircaftOrder->Init();
  InitEquipment();
}

// Resets everything the last order left behind, paid_ included; without that the new order could
// never pay. The dictionary is keyed by product, so two lines for one product would share a
// counter.
void Aircraft::InitOrderData(const std::vector<OrderData>& orders) {
  IsCompeleted = false;
  paid_ = false;
  compeletOrderDic.clear();
  for (const OrderData& o : orders) compeletOrderDic[o.productID] = 0;
  currentOrders = orders;
  OrderPrice = 0;
  // Priced by line, not by quantity: with a GetPrice of 50, two lines give 100 however many pieces
  // each one asks for.
  for (std::size_t i = 0; i < orders.size(); ++i) OrderPrice += OrderData::GetPrice();
  if (uiAircaftOrder) uiAircaftOrder->InitItem(orders, OrderPrice);
}

// Puts the airship at the start of its path, facing along x: a path from x = 10 to x = 2 turns it
// by 180 degrees, one from 2 to 10 leaves it unrotated. With fewer than two points neither
// rotation nor position changes.
void Aircraft::FacePath() {
  if (Path.size() < 2) return;
  if (Path[0].x > Path[1].x) {
    transform().SetRotation(engine::EulerToQuat({0, -180, 0}));
  } else {
    transform().SetRotation(glm::quat(1, 0, 0, 0));
  }
  transform().SetPosition(Path[0]);
}

// Flies to the second path point in 6 seconds, or to the only one if there is no second. The order
// must already be set, because arrival reads currentOrders.
void Aircraft::EnterPort(std::function<void()> callback) {
  if (aircraftAudio) {
    aircraftAudio->SetLoop(true);
    aircraftAudio->Play();
  }
  FacePath();
  phase = Phase::Arriving;
  // The flight can outlast the airship, so the callback holds a weak reference and does nothing
  // once the object is gone.
  engine::WeakRef<Aircraft> self(this);
  SetPosMove(Path.size() > 1 ? Path[1] : Path[0], 6, [self, callback = std::move(callback)] {
    Aircraft* a = self.Get();
    if (!a) return;
    // Runs while phase is still Arriving and before the board is shown or the order is announced.
    if (callback) callback();
    a->phase = Phase::Loading;
    if (a->uiAircaftOrder) a->uiAircaftOrder->ShowOrderUI();
    a->SenderOrders(a->currentOrders);
    if (a->aircraftAudio) a->aircraftAudio->Stop();
    if (WorldHooks::IsInGuide()) WorldHooks::SetGuideKey("AirShipReach");
  });
}

// Sends one event for each line, with the full number of pieces wanted. Without an event bus
// nobody is told, though the order itself stays in place.
void Aircraft::SenderOrders(const std::vector<OrderData>& orders) {
  EventManager* bus = GameEntry::Event();
  if (!bus) return;
  for (const OrderData& o : orders)
    bus->Send(EventID::OrderTask, static_cast<engine::Object*>(this), o.productID, o.productNums);
}

void Aircraft::SetPosMove(const glm::vec3& endPos, float time, std::function<void()> action) {
  // Ends an earlier tween on this transform first, so two moves cannot pull the airship to
  // different places.
  engine::Tweens::Kill(&transform());
  engine::WeakRef<Aircraft> self(this);
  engine::DoMove(transform(), endPos, time)
      ->SetEase(engine::Ease::Linear)
      ->OnStart([self] {
        if (Aircraft* a = self.Get()) SetTrigger(a->animator, a->Move);
      })
      ->OnComplete([self, action = std::move(action)] {
        if (Aircraft* a = self.Get()) SetTrigger(a->animator, a->Idle);
        // Called even when the airship no longer exists, so an action that needs it must check for
        // itself, as the callers here do with weak references.
        if (action) action();
      });
}

// Adds a delivery to the product's counter, then tests whether the whole order is filled. A
// product that is not in the order is logged and not counted, and the test below still runs.
void Aircraft::AddProduct(int numbers, ::ProductID productID) {
  auto it = compeletOrderDic.find(productID);
  if (it != compeletOrderDic.end()) {
    it->second += numbers;
    if (uiAircaftOrder) uiAircaftOrder->RefreshUI(productID, it->second);
  } else {
    engine::Log::Warning("订单中不存在该产品，请检查错误");
  }
  if (paid_ || currentOrders.empty()) return;
  // Each line must reach its own number: with 40 and 60 wanted, 40 and 59 delivered returns here.
  // Surplus of one product does not make up for another.
  for (const OrderData& o : currentOrders) {
    auto got = compeletOrderDic.find(o.productID);
    if (got == compeletOrderDic.end() || got->second < o.productNums) return;
  }
  // Paid once: a late delivery after completion must not pay the order twice.
  paid_ = true;
  data_services::PlaySound("TX_Sn_orderFinish");
  if (aircraftAction) aircraftAction(OrderPrice);
  engine::WeakRef<Aircraft> self(this);
  // Leaves the full board visible for 0.85 s before hiding it. The airship stays on its order
  // during this wait and the flight out, about 10.35 s in all (0.85 + 1.5 + 8).
  engine::Tweens::DelayedCall(0.85f, [self] {
    Aircraft* a = self.Get();
    if (!a) return;
    if (a->uiAircaftOrder) a->uiAircaftOrder->CompleteOrderTask();
    a->LeavePort(nullptr);
  })->SetTarget(this);
}

void Aircraft::LeavePort(std::function<void()> reachEndAction) {
  phase = Phase::Leaving;
  engine::DoLocalRotate(transform(), {0, -90, 0}, 1.6f);
  engine::WeakRef<Aircraft> self(this);
  engine::Tweens::DelayedCall(1.5f, [self, reachEndAction = std::move(reachEndAction)] {
    Aircraft* a = self.Get();
    if (!a) return;
    // Heads for the third path point, or for the last one on a shorter path. IsCompeleted turns
    // true only at the end of this flight, so no new order can be given to an airship still in the
    // air.
    a->SetPosMove(a->Path.size() > 2 ? a->Path[2] : a->Path.back(), 8, [self, reachEndAction] {
      if (Aircraft* b = self.Get()) {
        b->IsCompeleted = true;
        b->phase = Phase::Away;
      }
      if (reachEndAction) reachEndAction();
    });
  })->SetTarget(this);
}

// ---- Money_Aircraft -----------------------------------------------------------------------

void Money_Aircraft::Init(std::vector<glm::vec3> path, std::function<void(double)>) {
  animator = GetComponent<engine::Animator>();
  AircraftCollider = GetComponent<engine::BoxCollider>();
  if (AircraftCollider) AircraftCollider->SetEnabled(false);
  IsReached = false;
  IsCompeleted = true;
  if (!path.empty()) Path = std::move(path);
}

void Money_Aircraft::EnterPort(std::function<void()> callback) {
  if (auto* m = MoneyModel.Get()) m->SetActive(true);
  // Set at take-off, not on arrival, so CanCreated refuses a second visit while the first is still
  // flying in.
  IsCreated = true;
  FacePath();
  phase = Phase::Arriving;
  engine::WeakRef<Money_Aircraft> self(this);
  SetPosMove(Path.size() > 1 ? Path[1] : Path[0], 6, [self, callback = std::move(callback)] {
    Money_Aircraft* a = self.Get();
    if (!a) return;
    a->IsCompeleted = false;
    a->phase = Phase::Loading;
    // Comes before IsReached is set, so CanShowAircraftUI is still false inside the callback.
    if (callback) callback();
    a->IsReached = true;
    if (a->AircraftCollider) a->AircraftCollider->SetEnabled(true);
  });
}

// Turns the collider off at once, but keeps IsCreated true until the flight out has ended. The
// base class runs the lambda below at that point.
void Money_Aircraft::LeavePort(std::function<void()> reachEndAction) {
  if (AircraftCollider) AircraftCollider->SetEnabled(false);
  engine::WeakRef<Money_Aircraft> self(this);
  Aircraft::LeavePort([self, reachEndAction = std::move(reachEndAction)] {
    // Runs before the flags are cleared, so CanCreateMoneyAircraft still answers false from within
    // this action.
    if (reachEndAction) reachEndAction();
    if (Money_Aircraft* a = self.Get()) {
      a->IsReached = false;
      a->IsCreated = false;
      a->IsCompeleted = true;
    }
  });
}

// Passing true shows the model and false hides it, since the value goes straight to SetActive.
void Money_Aircraft::SetMoneyModel(bool hide) {
  if (auto* m = MoneyModel.Get()) m->SetActive(hide);
}

// ---- AircraftMoneyBox ---------------------------------------------------------------------

void AircraftMoneyBox::Awake() {
  Component_Ex::Awake();
  // Identifies this box in the tips-bubble events, so that the refresh and complete messages refer
  // to the same bubble.
  InstanceID = gameObject().GetInstanceID();
  if (!headTips) headTips = GetComponentInChildren<HeadTips>(true);
}

void AircraftMoneyBox::Start() {
  if (isGet)
    if (auto* m = MoneyBoxModel.Get()) m->SetActive(false);
}

// Puts a reward up for collection. Money is replaced, not added to, so an earlier reward has to be
// collected first; RandomAircraft sees to this by passing over airships whose box is still
// waiting.
void AircraftMoneyBox::SetMoneyBox(double money) {
  isGet = false;
  std::string text = "有订单的报酬可以领取！";
  if (LocalizationManager* loc = GameEntry::Localization()) text = loc->GetValue(text);
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTipsBubbleUI, InstanceID, text);
  // Drops the reminder of an earlier reward, which would otherwise fire at its own time and show
  // spineAni too soon for this one.
  dealyTween.Kill();
  engine::WeakRef<AircraftMoneyBox> self(this);
  dealyTween = engine::Tweens::DelayedCall(10, [self] {
    if (AircraftMoneyBox* b = self.Get())
      if (auto* s = b->spineAni.Get()) s->SetActive(true);
  }, true)->SetTarget(this);
  Money = money;
  if (auto* m = MoneyBoxModel.Get()) m->SetActive(true);
}

// Repeats the bubble message about every half second while a reward waits. The text is looked up
// afresh each time, so it follows a change of language.
void AircraftMoneyBox::Update() {
  timer += engine::Time::deltaTime();
  if (timer < 0.5f) return;
  timer = 0;
  if (isGet) return;
  std::string text = "有订单的报酬可以领取！";
  if (LocalizationManager* loc = GameEntry::Localization()) text = loc->GetValue(text);
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTipsBubbleUI, InstanceID, text);
}

void AircraftMoneyBox::GetMoneyBox() {
  // Pays once per reward: a second tap finds isGet already true and stops here.
  if (isGet) return;
  isGet = true;
  // Without this, collecting within 10 s would still let the delayed call show spineAni over an
  // empty box.
  dealyTween.Kill();
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::CompleteTipsBubbleUI, InstanceID);
  if (auto* s = spineAni.Get()) s->SetActive(false);
  data_services::PlaySound("TX_Sn_rewardGet");
  // The amount takes one route only: to headTips if there is one, otherwise straight to the
  // player's data.
  if (headTips) {
    headTips->ShowPay(Money);
  } else if (DataManager* data = GameEntry::Data()) {
    data->AddMoney(Money, true, false);
  }
  if (auto* ps = GetMoney_PS.Get()) ps->Play();
  if (auto* m = MoneyBoxModel.Get()) m->SetActive(false);
}

// ---- AircraftStation ----------------------------------------------------------------------

void AircraftStation::OnEnable() {
  GameDataManager* store = GameEntry::GameData();
  if (!store) return;
  const std::string key = std::string(UserData::CreateAirState) + gameObject().name();
  if (store->GetBool(key)) return;
  store->SetBool(key, true);
  if (auto* ps = Smoke_PS.Get()) ps->Play();
}

// ---- order board --------------------------------------------------------------------------

void UI_AircaftOrderItem::Init(const OrderData& orderData) {
  // Items start hidden; ShowOrderUI turns on those in use once the board has partly opened.
  gameObject().SetActive(false);
  _productID = orderData.productID;
  _orderNumbers = orderData.productNums;
  if (auto* s = _orderSlider.Get()) {
    s->SetWholeNumbers(true);
    // The maximum is the number of pieces wanted, so the slider shows delivered pieces directly,
    // with no conversion to a fraction.
    s->SetMaxValue(static_cast<float>(_orderNumbers));
    s->SetValue(0);
  }
  sliderValue = 0;
  if (auto* t = txtSweetNumbers.Get()) t->text = std::to_string(_orderNumbers);
  switch (_productID) {
    case ::ProductID::QiaoKeLi: iconName = "Img_cj_巧克力"; break;
    case ::ProductID::DanGao: iconName = "Img_cj_蛋糕"; break;
    case ::ProductID::BingJiLing: iconName = "Img_cj_冰淇淋"; break;
    case ::ProductID::KeLe: iconName = "Img_cj_可乐"; break;
    default: iconName.clear(); break;
  }
  // The icon itself is drawn by the atlas lookup of the pages; the board keeps its name.
}

void UI_AircaftOrderItem::SetValue(int value) {
  // Draw reads this copy and not the slider, so the board on the map works without one.
  sliderValue = value;
  if (auto* s = _orderSlider.Get()) s->SetValue(static_cast<float>(value));
}

// Must run before InitItem, which fills the items collected here. The y scale of 0 gives the
// opening tween a flat board to start from.
void UI_AircaftOrder::Init() {
  gameObject().SetActive(false);
  aircaftOrderItemDatas = GetComponentsInChildren<UI_AircaftOrderItem>(true);
  transform().SetLocalScale({1, 0, 1});
}

// Hands order lines to item slots in sequence. Lines without a positive number use no slot, and
// lines beyond the last slot are left off the board, although the airship still needs them.
void UI_AircaftOrder::InitItem(const std::vector<OrderData>& orders, double orderPrice) {
  std::size_t next = 0;
  for (const OrderData& o : orders) {
    if (o.productNums <= 0 || next >= aircaftOrderItemDatas.size()) continue;
    aircaftOrderItemDatas[next++]->Init(o);
  }
  // A number of 0 marks a slot as unused; ShowOrderUI and Draw both skip such slots, so nothing
  // from an earlier order shows.
  for (; next < aircaftOrderItemDatas.size(); ++next) aircaftOrderItemDatas[next]->_orderNumbers = 0;
  priceText = Util::Num2String(orderPrice);
  if (auto* t = Text_OrderPrice.Get()) t->text = priceText;
}

void UI_AircaftOrder::ShowOrderUI() {
  gameObject().SetActive(true);
  engine::DoScale(transform(), glm::vec3(1), duration)->SetEase(engine::Ease::OutBounce);
  engine::WeakRef<UI_AircaftOrder> self(this);
  // Items appear at 62% of the opening, which is 0.31 s with the default duration of 0.5 s.
  engine::Tweens::DelayedCall(duration * 0.62f, [self] {
    if (UI_AircaftOrder* b = self.Get())
      for (UI_AircaftOrderItem* item : b->aircaftOrderItemDatas)
        if (item->_orderNumbers > 0) item->gameObject().SetActive(true);
  }, true)->SetTarget(this);
}

void UI_AircaftOrder::RefreshUI(::ProductID productID, int products) {
  for (UI_AircaftOrderItem* item : aircaftOrderItemDatas)
    if (item->_productID == productID) item->SetValue(products);
}

void UI_AircaftOrder::CompleteOrderTask() { gameObject().SetActive(false); }

// The list gets a raw pointer, so OnDisable has to take it out again.
void UI_AircaftOrder::OnEnable() { DrawnLooks<UI_AircaftOrder>::Get().Add(this); }
void UI_AircaftOrder::OnDisable() { DrawnLooks<UI_AircaftOrder>::Get().Remove(this); }

void UI_AircaftOrder::LateUpdate() {
  // The board is made here, in the frame's order; its items are built only when a frame is drawn.
  if (!GetComponent<engine::BillboardRenderer>()) {
    gameObject().AddComponent<engine::BillboardRenderer>();
    // Makes the next Draw fill the new billboard even if the order looks the same as the one drawn
    // last.
    boardFresh_ = true;
  }
}

// Gathers what the board should show and rebuilds its items only if that differs from drawnLook_.
// The scale is set before this test, so the opening animation moves even while the lines stay the
// same.
void UI_AircaftOrder::Draw() {
  auto* board = GetComponent<engine::BillboardRenderer>();
  if (!board) return;
  // The board's opening bounce scales it up from nothing.
  board->scale = kOrderBoardScale * std::max(transform().localScale().y, 0.0f);
  OrderBoardLook look;
  look.price = priceText;
  for (const UI_AircaftOrderItem* item : aircaftOrderItemDatas)
    if (item->_orderNumbers > 0 && item->gameObject().activeSelf())
      look.lines.push_back({item->iconName, item->sliderValue, item->_orderNumbers});
  // Its lines change only as goods are loaded: most frames show the last frame's board.
  if (!boardFresh_ && look == drawnLook_) return;
  boardFresh_ = false;
  board->items = OrderBoardItems(look);
  // Moved last, because OrderBoardItems above still needs look.
  drawnLook_ = std::move(look);
}

// ---- AircraftManager ----------------------------------------------------------------------

int AircraftManager::CurAircraftParkNum() const { return Data ? Data->CurConveyorBeltNum() : 1; }

// Both child lists must be filled before InitAircaft, which walks the airships and whose pay
// callback later searches the boxes.
void AircraftManager::Init() {
  BuildingBase::Init();
  aircrafts = GetComponentsInChildren<Aircraft>(true);
  AircraftMoneyBoxes = GetComponentsInChildren<AircraftMoneyBox>(true);
  InitAircaft();
  UpdateAirParkStationMode(CurAircraftParkNum());
}

AircraftMoneyBox* AircraftManager::MoneyBoxOf(EquipmentID eid) const {
  for (AircraftMoneyBox* b : AircraftMoneyBoxes)
    if (b->EID == eid) return b;
  return nullptr;
}

// Gives each airship the first path entry with its EID and a callback that puts the pay into the
// matching box. An airship without an entry is not initialised here; an entry whose node is
// missing passes an empty path, which keeps the airship's own.
void AircraftManager::InitAircaft() {
  for (Aircraft* a : aircrafts) {
    AircraftDic[a->EID] = a;
    for (const AirshipPathData& p : airshipPathDatas) {
      if (p.equipmentID != a->EID) continue;
      std::vector<glm::vec3> path;
      if (engine::GameObject* node = p.airshipPath.Get()) path = GeneratingV3Points(node->transform());
      engine::WeakRef<AircraftManager> self(this);
      const EquipmentID eid = a->EID;
      a->Init(std::move(path), [self, eid](double money) {
        // Manager and box are looked up when the pay arrives, not now; if either is missing, the
        // money is not put up for collection.
        AircraftManager* m = self.Get();
        AircraftMoneyBox* box = m ? m->MoneyBoxOf(eid) : nullptr;
        if (!box) return;
        box->gameObject().SetActive(true);
        box->SetMoneyBox(money);
      });
      break;
    }
    if (auto* money = dynamic_cast<Money_Aircraft*>(a)) MoneyAircraft = money;
  }
  if (GameDataManager* store = GameEntry::GameData())
    store->SetDouble(UserData::AircraftOrderSendDate, engine::Clock::Now().ToOADate() - 60.0);
}

// Switches all models off and then the first ones on: with 4 models and a number of 2, indices 0
// and 1 show. A number above the model count shows them all.
void AircraftManager::UpdateAirParkStationMode(int number) {
  engine::Log::Info("飞艇数量" + std::to_string(number));
  for (auto& m : AirParkModels)
    if (auto* g = m.Get()) g->SetActive(false);
  for (int i = 0; i < number && i < static_cast<int>(AirParkModels.size()); ++i) {
    if (auto* g = AirParkModels[static_cast<std::size_t>(i)].Get()) g->SetActive(true);
    engine::Log::Info("飞艇--number" + std::to_string(i));
  }
}

void AircraftManager::AddConveyorBelt() {
  BuildingBase::AddConveyorBelt();
  // The count is read after the base call, so that a change made there is included.
  UpdateAirParkStationMode(CurAircraftParkNum());
}

// Looks for a chance to send an order about every 3 s; since orderTimer starts at 1, the first
// look comes after 2 s.
void AircraftManager::Update() {
  orderTimer += engine::Time::deltaTime();
  if (orderTimer < 3) return;
  GameDataManager* store = GameEntry::GameData();
  // Returns without resetting the timer, so the check happens on the first frame after loading or
  // the guide has ended.
  if (!store || !store->GetBool(UserData::GameLoading) || WorldHooks::IsInGuide()) return;
  orderTimer = 0;
  if (CheckCanSendOrder()) SendOrder();
}

bool AircraftManager::CheckCanSendOrder() {
  int busy = 0, unpaid = 0;
  for (Aircraft* a : aircrafts) {
    if (a->EID == EquipmentID::钞票飞艇 || a->IsCompeleted) continue;
    ++busy;
    if (AircraftMoneyBox* box = MoneyBoxOf(a->EID); box && !box->isGet) ++unpaid;
  }
  if (busy + unpaid >= CurAircraftParkNum()) return false;
  GameDataManager* store = GameEntry::GameData();
  DataManager* data = GameEntry::Data();
  if (!store || !data) return false;
  const double sent = store->GetDouble(UserData::AircraftOrderSendDate, 0);
  const double seconds = engine::Clock::Now().SecondsSince(engine::DateTime::FromOADate(sent));
  // The cast drops the fraction: with a wait of 60, 59.9 s counts as 59 and is still too early. A
  // missing date reads as 0, which lies far enough back to pass.
  return static_cast<long long>(seconds) >= data->OrderAircarft;
}

// Builds the order first, then looks for an airship. The date is stored only on success, so a
// failed attempt does not restart the wait and is tried again at the next check.
bool AircraftManager::SendOrder() {
  orderDatas = LoadOrders(false);
  if (orderDatas.empty()) return false;
  Aircraft* a = RandomAircraft();
  if (!a) return false;
  CreateOneOrder(a, orderDatas);
  if (GameDataManager* store = GameEntry::GameData())
    store->SetDouble(UserData::AircraftOrderSendDate, engine::Clock::Now().ToOADate());
  return true;
}

// Chooses the lines of the next order; an empty result means that none can be made. The argument
// is not used.
std::vector<OrderData> AircraftManager::LoadOrders(bool) {
  std::vector<OrderData> out;
  DataManager* data = GameEntry::Data();
  TaskManager* task = GameEntry::Task();
  MapManager* map = GameEntry::Map();
  if (!data || !map) return out;
  const int step = task ? task->curSteptID : 1;
  // The record for this step, or the last one below it (the table may end before the tasks).
  const SweetOrderData* record = nullptr;
  for (const SweetOrderData& r : data->GetAllSweetOrderData())
    if (r.level <= step && (!record || r.level > record->level)) record = &r;
  const int n = record ? record->SweetNumber : 0;
  std::vector<BuildingBase*> factories = map->GetLockSencondFactory();
  auto productOf = [](BuildingBase* b) {
    auto* f = dynamic_cast<Factory*>(b);
    return f ? f->productID : ::ProductID::Null;
  };
  if (factories.empty() || n <= 0) return out;
  if (factories.size() == 1) {
    out.emplace_back(n, productOf(factories[0]));
    return out;
  }
  // One unit cannot be split between two products, so a single factory is drawn.
  if (n == 1) {
    auto one = map->GetRandomLockSencondFactory(1);
    if (!one.empty()) out.emplace_back(1, productOf(one[0]));
    return out;
  }
  auto two = map->GetRandomLockSencondFactory(2);
  if (two.size() < 2) return out;
  // Splits n between two products: for n = 5 and a draw of 2, the lines get 2 and 3 units, which
  // OrderData turns into 40 and 60 pieces.
  const int a = engine::Runtime::Current().random().Range(1, n);
  out.emplace_back(a, productOf(two[0]));
  out.emplace_back(n - a, productOf(two[1]));
  return out;
}

// Picks among the airships in the first places of the list that are off duty and have no reward
// waiting in their box. An airship without a box counts as having nothing to collect.
Aircraft* AircraftManager::RandomAircraft() {
  std::vector<Aircraft*> candidates;
  const int places = CurAircraftParkNum();
  for (int i = 0; i < places && i < static_cast<int>(aircrafts.size()); ++i) {
    Aircraft* a = aircrafts[static_cast<std::size_t>(i)];
    AircraftMoneyBox* box = MoneyBoxOf(a->EID);
    if (a->IsCompeleted && (!box || box->isGet)) candidates.push_back(a);
  }
  if (candidates.empty()) return nullptr;
  // The index is valid because Range is used with its upper bound left out; the empty list has
  // already been handled above.
  return candidates[static_cast<std::size_t>(
      engine::Runtime::Current().random().Range(0, static_cast<int>(candidates.size())))];
}

// The order goes in first: InitOrderData fills the board and the lines that EnterPort shows and
// announces on arrival.
void AircraftManager::CreateOneOrder(Aircraft* aircraft, const std::vector<OrderData>& orders) {
  aircraft->InitOrderData(orders);
  aircraft->EnterPort(nullptr);
}

// Sends one unit, which OrderData makes 20 pieces, with the first airship. It neither waits for
// the timer nor stores a send date, so the normal wait is unaffected.
bool AircraftManager::GuideSendOrder() {
  if (aircrafts.empty()) return false;
  CreateOneOrder(aircrafts[0], {OrderData(1, ::ProductID::QiaoKeLi)});
  return true;
}

engine::GameObject* AircraftManager::GetGuideAirShip() const {
  return aircrafts.empty() ? nullptr : &aircrafts[0]->gameObject();
}

bool AircraftManager::CheckAircraftEnterGuidePoint(const glm::vec3& GuidePoint) const {
  if (aircrafts.empty()) return false;
  // Compares x only, within 0.1: an airship at 4.95 has reached a point at 5, whatever its height
  // or depth.
  return std::abs(aircrafts[0]->transform().position().x - GuidePoint.x) <= 0.1f;
}

void AircraftManager::CreateMoneyAircraft(std::function<void()> action) {
  // Without a money airship the action is dropped and never called.
  if (MoneyAircraft) MoneyAircraft->EnterPort(std::move(action));
}
bool AircraftManager::CanShowMoneyAircraftUI() const { return MoneyAircraft && MoneyAircraft->CanShowAircraftUI(); }
bool AircraftManager::CanCreateMoneyAircraft() const { return MoneyAircraft && MoneyAircraft->CanCreated(); }
void AircraftManager::LeaveMoneyAircraft(bool isSuccess) {
  if (!MoneyAircraft) return;
  MoneyAircraft->LeavePort(nullptr);
  // After a success the money disappears at once while the airship is still leaving; otherwise it
  // flies away with its load.
  MoneyAircraft->SetMoneyModel(!isSuccess);
}

// ---- registration -------------------------------------------------------------------------

namespace building_fields {
void Read(BuildingBase& b, const nlohmann::json& f, engine::FieldContext& ctx);
}
namespace container_fields {
void ReadEquipment(EquipmentBase& e, const nlohmann::json& f, engine::FieldContext& ctx);
}

namespace {
using world_fields::ReadEnum;
engine::Component* MakeAircraft(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* a = go.AddComponent<Aircraft>();
  container_fields::ReadEquipment(*a, f, ctx);
  return a;
}
engine::Component* MakeMoneyAircraft(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* a = go.AddComponent<Money_Aircraft>();
  container_fields::ReadEquipment(*a, f, ctx);
  engine::ReadRef(f, "MoneyModel", a->MoneyModel, ctx);
  return a;
}
engine::Component* MakeMoneyBox(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<AircraftMoneyBox>();
  // Ties the box to its airship: MoneyBoxOf compares this id with the airship's own to decide
  // where the pay goes.
  ReadEnum(f, "EID", b->EID, ctx);
  engine::ReadRef(f, "MoneyBoxModel", b->MoneyBoxModel, ctx);
  engine::ReadRef(f, "GetMoney_PS", b->GetMoney_PS, ctx);
  engine::ReadRef(f, "spineAni", b->spineAni, ctx);
  return b;
}
engine::Component* MakeStation(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* s = go.AddComponent<AircraftStation>();
  engine::ReadRef(f, "Smoke_PS", s->Smoke_PS, ctx);
  return s;
}
engine::Component* MakeOrderItem(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* i = go.AddComponent<UI_AircaftOrderItem>();
  engine::ReadRef(f, "imgSweetIcon", i->imgSweetIcon, ctx);
  engine::ReadRef(f, "txtSweetNumbers", i->txtSweetNumbers, ctx);
  engine::ReadRef(f, "_orderSlider", i->_orderSlider, ctx);
  return i;
}
// The items are not read from the scene fields; UI_AircaftOrder::Init collects them from the
// children.
engine::Component* MakeOrderBoard(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<UI_AircaftOrder>();
  engine::ReadField(f, "duration", b->duration, ctx);
  engine::ReadRef(f, "Text_OrderPrice", b->Text_OrderPrice, ctx);
  return b;
}
engine::Component* MakeAircraftManager(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* m = go.AddComponent<AircraftManager>();
  building_fields::Read(*m, f, ctx);
  engine::ReadRefs(f, "AirParkModels", m->AirParkModels, ctx);
  if (auto it = f.find("airshipPathDatas"); it != f.end() && it->is_array()) {
    // Sized once before the loop, so elements stay at the same address while references to them
    // are handed to the readers. If the field is absent or not an array, the list stays empty and
    // InitAircaft initialises no airship.
    m->airshipPathDatas.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      ReadEnum((*it)[i], "equipmentID", m->airshipPathDatas[i].equipmentID, ctx);
      engine::ReadRef((*it)[i], "airshipPath", m->airshipPathDatas[i].airshipPath, ctx);
    }
  }
  return m;
}
}  // namespace
// Pairs each scene component with the function that creates it and reads its fields; a new field
// needs a read in that function to be loaded.
SW_REGISTER_COMPONENT(Aircraft, MakeAircraft);
SW_REGISTER_COMPONENT(Money_Aircraft, MakeMoneyAircraft);
SW_REGISTER_COMPONENT(AircraftMoneyBox, MakeMoneyBox);
SW_REGISTER_COMPONENT(AircraftStation, MakeStation);
SW_REGISTER_COMPONENT(UI_AircaftOrderItem, MakeOrderItem);
SW_REGISTER_COMPONENT(UI_AircaftOrder, MakeOrderBoard);
SW_REGISTER_COMPONENT(AircraftManager, MakeAircraftManager);
