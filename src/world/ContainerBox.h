#pragma once
// Containers: everything in the factory world that holds goods. A container counts its
// goods, says where it stands and what it holds, and posts itself into a work-message queue
// when it needs a worker. Equipment (EquipmentBase.h) adds a line of workers.

#include <functional>
#include <string>
#include <vector>

#include "core/Component_Ex.h"
#include "world/IContainer.h"
#include "world/WorldIDs.h"

struct SweetBuildingData;
class HeadTips;
namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;
class Tween;
}  // namespace engine

class ContainerBox : public Component_Ex, public IContainer {
 public:
  SweetBuildingData* sweetBuildingData = nullptr;
  TargetID TID = TargetID::First;
  ::ProductID ProductID = ::ProductID::Null;
  int MaxProducts = -1;  // -1: not set
  int currentProducts = 0;

  // By the owning factory, once at start-up. Restores the stored count only while the
  // tutorial is not complete; afterwards every container starts empty.
  virtual void Init(SweetBuildingData* data);
  void AddProduct(int numbers) override;
  void AddProduct(int numbers, ::ProductID productID) override;
  void DecreaseProduct(int numbers) override;
  glm::vec3 GetPosition() override;
  ::ProductID GetProductID() override { return ProductID; }
  TargetID GetTargetID() override { return TID; }
  std::function<void()> InteractiveAction() override { return {}; }
  void SendMessage(::MessageQueueID messageQueueID) override;
  engine::Object* AsObject() override { return this; }

  // "RawProductBoxNum" + node name.
  std::string CountKey() const;

  // Containers do nothing with events; one that does overrides this together with DoEvent.
  bool HandlesEvent(EventID) const override { return false; }
};

// Raw goods in front of a machine.
class RawProductBox : public ContainerBox {
 public:
  ::MessageQueueID messageQueueID = ::MessageQueueID::Null;

  void AddProduct(int numbers) override;
  using ContainerBox::AddProduct;
  void DecreaseProduct(int numbers) override;
  virtual bool EnoughCreateOne(int value);
  virtual bool UseRawProduct(int onceCreateUserRawProuct);
};

// A raw-goods box with a processing cycle: goods start the bar, the finished bar arms the
// machine, the production routine consumes goods and disarms it.
class MachineBox : public RawProductBox {
 public:
  HeadTips* headTips = nullptr;
  float ProcessingTime = 0;
  bool isTipsComplete = true;
  bool canCreateProduct = false;

  void Init(SweetBuildingData* data) override;
  bool EnoughCreateOne(int value) override;
  virtual bool CanCreateProduct() { return canCreateProduct; }
  virtual void ChickenSendMessage() {}
  void CompleteOnceProduct() { canCreateProduct = false; }

  void FixedUpdate() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;
  bool HandlesEvent(EventID eventID) const override { return eventID == EventID::AddFactoryProduceSpeed; }
  void OnDestroy() override;

 private:
  float progressLeft_ = 0;  // the running bar when there is no head tip to show it
};

// The chicken coop: asks for feed when a production empties it.
class ChickenBox : public MachineBox {
 public:
  void ChickenSendMessage() override { SendMessage(); }
  void SendMessage();
  using MachineBox::SendMessage;
  bool UseRawProduct(int number) override;
};

// The output box at the end of a production line; its child models show how full it is.
class StorageBox : public ContainerBox {
 public:
  ::MessageQueueID MessageQueueID = ::MessageQueueID::Null;
  bool isVisibaleMode = true;
  int preProducts = 0;  // goods in the box plus goods on their way to it
  int visibleProducts = 0;
  std::vector<engine::GameObject*> childProductObjs;

  void Init(SweetBuildingData* data) override;
  void AddProduct(int numbers) override;
  using ContainerBox::AddProduct;
  void DecreaseProduct(int numbers) override;
  virtual void CheckAndUpdateMessageQueue();
  virtual void IncreaseProduct(int numbers);
  bool IsFull() const { return preProducts >= MaxProducts; }
  void OnCreate(::ProductID productID) { ProductID = productID; }
  void PreAddProduct(int number) { preProducts += number; }
  void UpdateDessertModles(int numbers);

  void Start() override;
};

// The ice pile: inexhaustible, always asking for the next worker.
class BingDui : public ContainerBox {
 public:
  ::MessageQueueID messageQueueID = ::MessageQueueID::Null;
  engine::AudioSource* actionAudio = nullptr;

  void DecreaseProduct(int numbers) override;
  std::function<void()> InteractiveAction() override;
  void Start() override;
};

// The beehive.
class FengChao : public ContainerBox {
 public:
  void Init(SweetBuildingData* data) override;
  void DecreaseProduct(int numbers) override;
};

// The cocoa tree: shaken by a worker, it asks to be shaken again.
class KeKeShu : public ContainerBox {
 public:
  engine::Animator* treeAnimator = nullptr;
  engine::AudioSource* audioSource = nullptr;
  engine::ParticleSystem* Leaf = nullptr;

  void Init(SweetBuildingData* data) override;
  void DecreaseProduct(int numbers) override;
  std::function<void()> InteractiveAction() override;
  void ShakeEnd();
};

// The cake factory's robot arm: every delivered egg box puts 20 eggs into the machine.
class DGC_JiXieBi : public ContainerBox {
 public:
  int ID = 0;
  engine::Animator* animator = nullptr;
  engine::WeakRef<engine::GameObject> JixieBi_JiDanBoxPre;
  engine::WeakRef<engine::GameObject> Ground_JiDanBoxPre;
  engine::WeakRef<MachineBox> JiDanMachineBox;

  void Init(SweetBuildingData* data) override;
  void AddProduct(int numbers) override;
  using ContainerBox::AddProduct;
  void GetJiDan();
  void PutJiDan();
};

// The ice factory's robot arm: takes shaved ice from the lift and sets the box on the belt.
class JiXieBiAuto : public engine::Component {
 public:
  engine::Animator* JiXieBiAnimator = nullptr;
  engine::WeakRef<engine::GameObject> BingShaXiangPre;
  engine::WeakRef<RawProductBox> BingShaProductBox;
  std::vector<engine::WeakRef<engine::GameObject>> BingShaBoxMovePos;
  int GetBingsNumbers = 0;

  void Start() override;
  void OnDestroy() override;
  void GetBingShaBox();
  void PutBingShaBox();
  void MoveBingShaBox();
  void JixieBiAnimatorEvent() {}

 private:
  EventHandle handle_;
};
