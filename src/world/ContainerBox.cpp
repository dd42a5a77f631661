/*
 * Keeps the product counts of the boxes in the world and carries out what a change in them causes.
 * ContainerBox sets the count up, and the derived boxes add timed production, visible stock
 * models, queue messages or animation. The two arms pass products on to another box, either step
 * by step from animation events or at once when the animation is missing. Callbacks that may run
 * later hold weak references and look the object up again. The factories at the end attach the
 * components and fill them from scene fields.
 */
#include "world/ContainerBox.h"

#include <algorithm>
#include <cmath>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "core/UserData.h"
#include "data/SweetBuildingData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/time/Time.h"
#include "world/HeadTips.h"
#include "world/MessageQueueManager.h"
#include "world/WorldHooks.h"

namespace {
GameDataManager* Store() { return GameEntry::GameData(); }

// Delay2Do: once after delay seconds of game time; dropped with its owner.
void Delay2Do(const engine::Object* owner, float delay, std::function<void()> callback) {
  engine::Tweens::DelayedCall(delay, std::move(callback))->SetTarget(owner);
}
}  // namespace

// ---- ContainerBox -------------------------------------------------------------------------

std::string ContainerBox::CountKey() const { return std::string(UserData::RawProductBoxNum) + name(); }

// Once the guide is completed, a box starts empty and its stored count is reset; before that the
// stored count is restored. The key is built from the object's name, so boxes with equal names
// share one stored count.
void ContainerBox::Init(SweetBuildingData* data) {
  sweetBuildingData = data;
  GameDataManager* store = Store();
  if (!store) return;
  if (WorldHooks::GuideCompleted()) {
    currentProducts = 0;
    store->SetInt(CountKey(), 0);
  } else {
    currentProducts = store->GetInt(CountKey(), 0);
  }
}

void ContainerBox::AddProduct(int numbers) { currentProducts += numbers; }
// The product kind is ignored: a box keeps a single count.
void ContainerBox::AddProduct(int numbers, ::ProductID) { currentProducts += numbers; }
void ContainerBox::DecreaseProduct(int numbers) { currentProducts -= numbers; }
glm::vec3 ContainerBox::GetPosition() { return transform().position(); }

void ContainerBox::SendMessage(::MessageQueueID messageQueueID) {
  // The type is spelled out so that the message is posted for IContainer*, whichever derived box
  // sends it.
  if (auto* mq = MessageQueueManager::Instance()) mq->AddMessage<IContainer*>(messageQueueID, this);
}

// ---- RawProductBox ------------------------------------------------------------------------

void RawProductBox::AddProduct(int numbers) { currentProducts += numbers; }
// Stops at zero, unlike the base version: 3 less 5 leaves 0.
void RawProductBox::DecreaseProduct(int numbers) { currentProducts = std::max(0, currentProducts - numbers); }
bool RawProductBox::EnoughCreateOne(int value) { return currentProducts >= value; }
// Takes the full k or nothing: with 4 held, asking for 5 returns false and leaves 4.
bool RawProductBox::UseRawProduct(int k) {
  if (!EnoughCreateOne(k)) return false;
  DecreaseProduct(k);
  return true;
}

// ---- MachineBox ---------------------------------------------------------------------------

void MachineBox::Init(SweetBuildingData* data) {
  RawProductBox::Init(data);
  headTips = GetComponentInChildren<HeadTips>(true);
  WakeHook(engine::FrameHookId::FixedUpdate);  // what it waits for may have changed with the tip
  // The base time is multiplied by the buff, so 10 with a buff of 0.5 gives 5. Without data the
  // previous ProcessingTime stays.
  if (data) ProcessingTime = data->ProduceTime * data->TotalProduceTimeBuff();
}

// Stock alone is not enough; a processing run must also have finished and set canCreateProduct.
bool MachineBox::EnoughCreateOne(int value) { return canCreateProduct && currentProducts >= value; }

// Runs the machine as a small state machine. While isTipsComplete is false a run is under way,
// timed by the tip's bar or, without a tip, by progressLeft_. Its end sets canCreateProduct. The
// next run starts only when that flag is down again and there is stock. The run itself takes
// nothing from currentProducts.
void MachineBox::FixedUpdate() {
  if (!isTipsComplete) {
    if (!headTips) {
      // Without a tip the time is counted here: a ProcessingTime of 1 at steps of 0.02 takes about
      // 50 calls.
      progressLeft_ -= engine::Time::fixedDeltaTime();
      if (progressLeft_ <= 0) {
        isTipsComplete = true;
        canCreateProduct = true;
      }
    } else {
      // Nothing to do until the tip's bar completes, which wakes the hook.
      SleepHook(engine::FrameHookId::FixedUpdate);
    }
    return;
  }
  // Nothing starts with an empty box, or while an earlier run's result is still available.
  if (currentProducts <= 0 || canCreateProduct) return;
  // Cleared before the bar starts, so that a completion reported at once is not overwritten.
  isTipsComplete = false;
  if (headTips) {
    engine::WeakRef<MachineBox> self(this);
    headTips->ShowProgress(ProcessingTime, [self] {
      if (MachineBox* box = self.Get()) {
        box->isTipsComplete = true;
        box->canCreateProduct = true;
        // The hook was put to sleep while the bar ran; without this wake no further run would
        // start.
        box->WakeHook(engine::FrameHookId::FixedUpdate);
      }
    });
  } else {
    progressLeft_ = ProcessingTime;
  }
}

// Reacts only when the event names this box's building. The time is worked out afresh from the
// data, so repeated events do not compound. A countdown already in progressLeft_ keeps its length.
void MachineBox::DoEvent(EventID eventID, const EventArgs& param) {
  if (eventID != EventID::AddFactoryProduceSpeed || !sweetBuildingData || param.empty()) return;
  if (param[0].AsString() != sweetBuildingData->Name) return;
  ProcessingTime = sweetBuildingData->ProduceTime * sweetBuildingData->TotalProduceTimeBuff();
}

void MachineBox::OnDestroy() {
  RawProductBox::OnDestroy();
  if (WorldHooks::GuideKey("CompleteGuide"))
    if (GameDataManager* store = Store()) store->SetInt(CountKey(), currentProducts);
}

// ---- ChickenBox ---------------------------------------------------------------------------

void ChickenBox::SendMessage() {
  // Null as the box's message means that it posts none.
  if (messageQueueID != ::MessageQueueID::Null) ContainerBox::SendMessage(messageQueueID);
}

bool ChickenBox::UseRawProduct(int number) {
  // Compared before the decrease, while the count still shows whether this take empties the box.
  // With 5 held, taking 5 posts the message and taking 3 does not.
  if (number == currentProducts) SendMessage();
  if (!EnoughCreateOne(number)) return false;
  DecreaseProduct(number);
  return true;
}

// ---- StorageBox ---------------------------------------------------------------------------

void StorageBox::Init(SweetBuildingData* data) {
  ContainerBox::Init(data);
  visibleProducts = transform().childCount();
  // A box without children has no models to show. It leaves here before MaxProducts is taken from
  // the data, so the value from the scene field stays.
  if (visibleProducts == 0) return;
  childProductObjs.clear();
  for (engine::Transform* child : transform().children()) childProductObjs.push_back(&child->gameObject());
  preProducts = currentProducts;
  // With no data, -1 turns off both the messages and the model updates, which need a positive
  // maximum.
  MaxProducts = data ? data->RawProductMax : -1;
  UpdateDessertModles(currentProducts);
}

// Stock already held at the start posts its messages here, without waiting for AddProduct.
void StorageBox::Start() { CheckAndUpdateMessageQueue(); }

void StorageBox::AddProduct(int numbers) {
  currentProducts += numbers;
  UpdateDessertModles(currentProducts);
  CheckAndUpdateMessageQueue();
}

void StorageBox::CheckAndUpdateMessageQueue() {
  // Also keeps the division below from having a zero divisor.
  if (MaxProducts <= 0) return;
  // One message goes out for each full load held: 25 products with a maximum of 10 give 2.
  const int times = static_cast<int>(std::floor(static_cast<double>(currentProducts) / MaxProducts));
  for (int i = 0; i < times; ++i) SendMessage(MessageQueueID);
}

void StorageBox::DecreaseProduct(int numbers) {
  // Must come before currentProducts changes, because it subtracts what was really taken: with 3
  // held and 5 asked for, preProducts drops by 3.
  preProducts -= std::min(numbers, currentProducts);
  currentProducts = std::max(0, currentProducts - numbers);
  UpdateDessertModles(currentProducts);
}

void StorageBox::IncreaseProduct(int) { engine::Log::Info("StorageBox IncreaseProduct"); }

void StorageBox::UpdateDessertModles(int n) {
  if (!isVisibaleMode) return;
  // Only warns; the negative count computed below then hides the models.
  if (n < 0) engine::Log::Warning("数量不能为负数");
  if (visibleProducts <= 0 || MaxProducts <= 0) return;
  // Shows models in proportion to the fill, rounded down. With 8 models and a maximum of 20, 10
  // products show 4 and 2 products show none. Above the maximum the count passes the number of
  // models, so the whole set is shown.
  const int count = static_cast<int>(std::floor(static_cast<double>(n) * visibleProducts / MaxProducts));
  for (std::size_t i = 0; i < childProductObjs.size(); ++i)
    childProductObjs[i]->SetActive(static_cast<int>(i) < count);
}

// ---- BingDui, FengChao, KeKeShu -----------------------------------------------------------

void BingDui::Start() {
  SendMessage(messageQueueID);
  actionAudio = GetComponentInChildren<engine::AudioSource>(true);
}

// The count is left untouched: a take only posts the message again.
void BingDui::DecreaseProduct(int) { SendMessage(messageQueueID); }

// The returned action may be kept longer than the box lives; it then does nothing.
std::function<void()> BingDui::InteractiveAction() {
  engine::WeakRef<BingDui> self(this);
  return [self] {
    if (BingDui* b = self.Get(); b && b->actionAudio) b->actionAudio->Play();
  };
}

void FengChao::Init(SweetBuildingData* data) {
  ContainerBox::Init(data);
  // Posted once at setup and again after each DecreaseProduct, so the queue hears from the box
  // whenever something has been taken.
  SendMessage(::MessageQueueID::TJC_GetFengMi);
}

void FengChao::DecreaseProduct(int numbers) {
  currentProducts -= numbers;
  SendMessage(::MessageQueueID::TJC_GetFengMi);
}

// Prepares what the shake needs: the animator, the sound, and a pooled leaf effect under the tree.
// Each may be missing, and the later steps check for that.
void KeKeShu::Init(SweetBuildingData* data) {
  ContainerBox::Init(data);
  treeAnimator = GetComponentInChildren<engine::Animator>(true);
  audioSource = GetComponent<engine::AudioSource>();
  SendMessage(::MessageQueueID::KKS_ShakeTree);
  if (PoolManager* pool = GameEntry::Pool()) {
    if (engine::GameObject* leaf = pool->CreateObject("TX_Pr_Leaf", &transform())) {
      // Sets the full local pose, since a pooled object may still carry the one from its last use.
      // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
      leaf->transform().SetLocalPosition({0, 0, 0.24f});
      leaf->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      leaf->transform().SetLocalScale(glm::vec3(1));
      Leaf = leaf->GetComponentInChildren<engine::ParticleSystem>(true);
    }
  }
  if (treeAnimator) {
    engine::WeakRef<KeKeShu> self(this);
    // The clip itself reports its end, which stops the leaves that InteractiveAction started.
    treeAnimator->AddEventListener("ShakeEnd", [self](const engine::AnimationEvent&) {
      if (KeKeShu* t = self.Get()) t->ShakeEnd();
    }, this);
  }
}

void KeKeShu::DecreaseProduct(int numbers) {
  currentProducts -= numbers;
  SendMessage(::MessageQueueID::KKS_ShakeTree);
}

// Plays the sound at once, then the leaves and the shake 0.25 seconds later.
std::function<void()> KeKeShu::InteractiveAction() {
  engine::WeakRef<KeKeShu> self(this);
  return [self] {
    KeKeShu* t = self.Get();
    if (!t) return;
    if (t->audioSource) t->audioSource->Play();
    Delay2Do(t, 0.25f, [self] {
      // Looked up a second time, because the tree may have been destroyed during the delay.
      KeKeShu* tree = self.Get();
      if (!tree) return;
      if (tree->Leaf) tree->Leaf->Play();
      if (tree->treeAnimator) tree->treeAnimator->Play("Shake");
    });
  };
}

void KeKeShu::ShakeEnd() {
  if (Leaf) Leaf->Stop();
}

// ---- DGC_JiXieBi --------------------------------------------------------------------------

void DGC_JiXieBi::Init(SweetBuildingData* data) {
  ContainerBox::Init(data);
  animator = GetComponentInChildren<engine::Animator>(true);
  // Both box models stay hidden until a delivery shows them.
  if (auto* g = JixieBi_JiDanBoxPre.Get()) g->SetActive(false);
  if (auto* g = Ground_JiDanBoxPre.Get()) g->SetActive(false);
  if (animator) {
    engine::WeakRef<DGC_JiXieBi> self(this);
    // The clip's events time the hand-over: the first moves the visible box from the ground to the
    // arm, the second hides it and fills the machine.
    animator->AddEventListener("GetJiDan", [self](const engine::AnimationEvent&) {
      if (auto* a = self.Get()) a->GetJiDan();
    }, this);
    animator->AddEventListener("PutJiDan", [self](const engine::AnimationEvent&) {
      if (auto* a = self.Get()) a->PutJiDan();
    }, this);
  }
}

void DGC_JiXieBi::AddProduct(int numbers) {
  currentProducts += numbers;
  // Without this state no events would arrive, so the other branch runs both steps directly and
  // the product still reaches the machine.
  if (animator && animator->HasState("GetJiDanBox")) {
    animator->Play("GetJiDanBox");
  } else {
    // No arm animation in this scene: the box goes straight into the machine.
    GetJiDan();
    PutJiDan();
    return;
  }
  if (auto* g = Ground_JiDanBoxPre.Get()) g->SetActive(true);
}

void DGC_JiXieBi::GetJiDan() {
  if (auto* g = Ground_JiDanBoxPre.Get()) g->SetActive(false);
  if (auto* g = JixieBi_JiDanBoxPre.Get()) g->SetActive(true);
}

void DGC_JiXieBi::PutJiDan() {
  if (auto* g = JixieBi_JiDanBoxPre.Get()) g->SetActive(false);
  // A delivery adds a fixed 20 to the machine, whatever number AddProduct was given.
  if (MachineBox* m = JiDanMachineBox.Get()) m->AddProduct(20);
}

// ---- JiXieBiAuto --------------------------------------------------------------------------

void JiXieBiAuto::Start() {
  // An animator that is already set is kept; the search only fills a gap.
  if (!JiXieBiAnimator) JiXieBiAnimator = GetComponentInChildren<engine::Animator>(true);
  if (JiXieBiAnimator) {
    engine::WeakRef<JiXieBiAuto> self(this);
    JiXieBiAnimator->AddEventListener("GetBingShaBox", [self](const engine::AnimationEvent&) {
      if (auto* a = self.Get()) a->GetBingShaBox();
    }, this);
    JiXieBiAnimator->AddEventListener("PutBingShaBox", [self](const engine::AnimationEvent&) {
      if (auto* a = self.Get()) a->PutBingShaBox();
    }, this);
  }
  EventManager* bus = GameEntry::Event();
  if (!bus) return;
  engine::WeakRef<JiXieBiAuto> self(this);
  handle_ = bus->Register(EventID::GetBingShaProduct, [self](int, const EventArgs& args) {
    JiXieBiAuto* arm = self.Get();
    if (!arm || args.empty()) return;
    // The amount is stored because delivery happens later, when the clip's put event reaches
    // PutBingShaBox.
    arm->GetBingsNumbers = args[0].AsInt();
    if (arm->JiXieBiAnimator && arm->JiXieBiAnimator->HasState("GetBingShaBox")) {
      arm->JiXieBiAnimator->Play("GetBingShaBox");
    } else {
      // Without the animation both steps run at once, so the amount is still delivered.
      arm->GetBingShaBox();
      arm->PutBingShaBox();
    }
  });
}

void JiXieBiAuto::OnDestroy() {
  if (EventManager* bus = GameEntry::Event()) bus->UnRegister(handle_);
}

void JiXieBiAuto::GetBingShaBox() {
  if (auto* g = BingShaXiangPre.Get()) g->SetActive(true);
}

void JiXieBiAuto::PutBingShaBox() {
  if (auto* g = BingShaXiangPre.Get()) g->SetActive(false);
  MoveBingShaBox();
}

// Sends the stored amount to BingShaProductBox with a box model sliding between two points. Where
// the pool, either point or the model is missing, the amount is added directly, so no product is
// lost for want of a visual.
void JiXieBiAuto::MoveBingShaBox() {
  PoolManager* pool = GameEntry::Pool();
  if (!pool || BingShaBoxMovePos.size() < 2 || !BingShaBoxMovePos[0] || !BingShaBoxMovePos[1]) {
    if (RawProductBox* box = BingShaProductBox.Get()) box->AddProduct(GetBingsNumbers);
    return;
  }
  engine::GameObject* model = pool->CreateObject("BingShaBoxModel", &transform());
  // Copied, because another event may change GetBingsNumbers during the 3 seconds of the slide.
  const int amount = GetBingsNumbers;
  engine::WeakRef<RawProductBox> target = BingShaProductBox;
  if (!model) {
    if (RawProductBox* box = target.Get()) box->AddProduct(amount);
    return;
  }
  // The model is a child of the arm but takes the points' local positions, so the path matches the
  // points only if they share that parent space.
  model->transform().SetLocalPosition(BingShaBoxMovePos[0]->transform().localPosition());
  model->transform().SetLocalEulerAngles({0, 0, 53});
  model->transform().SetLocalScale(glm::vec3(1));
  engine::WeakRef<engine::GameObject> m(model);
  engine::DoLocalMove(model->transform(), BingShaBoxMovePos[1]->transform().localPosition(), 3)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([m, target, amount] {
        // The amount counts on arrival, not at departure. The model goes back to the pool under
        // the name it was created with.
        if (RawProductBox* box = target.Get()) box->AddProduct(amount);
        if (engine::GameObject* g = m.Get())
          if (PoolManager* pool = GameEntry::Pool()) pool->Recycle("BingShaBoxModel", g);
      });
}

// ---- registration -------------------------------------------------------------------------

#include <nlohmann/json.hpp>

#include "engine/res/Fields.h"
#include "world/EquipmentBase.h"
#include "world/WorldFields.h"

namespace container_fields {
// Takes the base type, so the factories for derived boxes can share it for the common fields.
void Read(ContainerBox& c, const nlohmann::json& f, engine::FieldContext& ctx) {
  world_fields::ReadEnum(f, "TID", c.TID, ctx);
  world_fields::ReadEnum(f, "ProductID", c.ProductID, ctx);
  engine::ReadField(f, "MaxProducts", c.MaxProducts, ctx);
}
void ReadEquipment(EquipmentBase& e, const nlohmann::json& f, engine::FieldContext& ctx) {
  Read(e, f, ctx);
  world_fields::ReadEnum(f, "EID", e.EID, ctx);
  engine::ReadField(f, "QueuePoints", e.QueuePoints, ctx);
}
}  // namespace container_fields

namespace {
using container_fields::Read;
using world_fields::ReadEnum;

// For boxes that have no scene fields beyond the common ones.
template <typename T>
engine::Component* MakePlain(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<T>();
  Read(*c, f, ctx);
  return c;
}
// T must also have a messageQueueID member.
template <typename T>
engine::Component* MakeRaw(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<T>();
  Read(*c, f, ctx);
  ReadEnum(f, "messageQueueID", c->messageQueueID, ctx);
  return c;
}
engine::Component* MakeStorageBox(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<StorageBox>();
  Read(*c, f, ctx);
  // This member bears the same name as the enum type, which is why code elsewhere writes
  // ::MessageQueueID for the type.
  ReadEnum(f, "MessageQueueID", c->MessageQueueID, ctx);
  // When this is off, UpdateDessertModles returns early and leaves the children as the scene set
  // them.
  engine::ReadField(f, "isVisibaleMode", c->isVisibaleMode, ctx);
  return c;
}
engine::Component* MakeDGC_JiXieBi(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<DGC_JiXieBi>();
  Read(*c, f, ctx);
  engine::ReadField(f, "ID", c->ID, ctx);
  engine::ReadRef(f, "JixieBi_JiDanBoxPre", c->JixieBi_JiDanBoxPre, ctx);
  engine::ReadRef(f, "Ground_JiDanBoxPre", c->Ground_JiDanBoxPre, ctx);
  engine::ReadRef(f, "JiDanMachineBox", c->JiDanMachineBox, ctx);
  return c;
}
engine::Component* MakeJiXieBiAuto(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<JiXieBiAuto>();
  engine::ReadRef(f, "BingShaXiangPre", c->BingShaXiangPre, ctx);
  engine::ReadRef(f, "BingShaProductBox", c->BingShaProductBox, ctx);
  // The slide needs the first two entries, as start and end; with fewer, the product is added
  // without a model.
  engine::ReadRefs(f, "BingShaBoxMovePos", c->BingShaBoxMovePos, ctx);
  return c;
}
}  // namespace
SW_REGISTER_COMPONENT(ContainerBox, MakePlain<ContainerBox>);
SW_REGISTER_COMPONENT(RawProductBox, MakeRaw<RawProductBox>);
SW_REGISTER_COMPONENT(MachineBox, MakeRaw<MachineBox>);
SW_REGISTER_COMPONENT(ChickenBox, MakeRaw<ChickenBox>);
SW_REGISTER_COMPONENT(BingDui, MakeRaw<BingDui>);
SW_REGISTER_COMPONENT(StorageBox, MakeStorageBox);
SW_REGISTER_COMPONENT(FengChao, MakePlain<FengChao>);
SW_REGISTER_COMPONENT(KeKeShu, MakePlain<KeKeShu>);
SW_REGISTER_COMPONENT(DGC_JiXieBi, MakeDGC_JiXieBi);
SW_REGISTER_COMPONENT(JiXieBiAuto, MakeJiXieBiAuto);
