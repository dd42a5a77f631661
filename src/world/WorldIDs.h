#pragma once
// The identifiers of the factory world: goods, equipment at which workers queue, the slots
// of a worker route, the lines of a factory and the work-message queues.

#include "core/NamedEnum.h"

// The member name is also the stem of the pooled models: + "Model" loose, + "BoxModel" boxed.
#define SW_PRODUCT_IDS(X)                                                                     \
  X(Null, -1) X(FengMi, 0) X(KeKeFen, 1) X(KeKeGuo, 2) X(QiaoKeLi, 3) X(DanGao, 4) X(BingSha, 5) \
  X(BingKuai, 6) X(JiDan, 7) X(SiLiao, 8) X(BingJiLing, 9) X(KeLe, 10) X(Money, 11)
DECLARE_NAMED_ENUM(ProductID, SW_PRODUCT_IDS)

// The member name + "交互点" / "排队点" + n / "检测点" / "出口" names the equipment's path points.
#define SW_EQUIPMENT_IDS(X)                                                                   \
  X(None, -1) X(巧克力仓库, 0) X(蛋糕仓库, 1) X(可乐仓库, 2) X(冰淇凌仓库, 3) X(电梯, 4)          \
  X(飞艇1, 5) X(飞艇2, 6) X(飞艇3, 7) X(飞艇4, 8) X(钞票飞艇, 9)
DECLARE_NAMED_ENUM(EquipmentID, SW_EQUIPMENT_IDS)

// Which prepared route of a worker manager leads to a container. There is no 0.
#define SW_TARGET_IDS(X) X(None, -1) X(First, 1) X(Second, 2) X(Third, 3) X(Fourth, 4)
DECLARE_NAMED_ENUM(TargetID, SW_TARGET_IDS)

// The production lines of one factory.
#define SW_CONVEYOR_BELT_IDS(X) X(First, 0) X(Second, 1) X(Third, 2)
DECLARE_NAMED_ENUM(ConveyorBeltID, SW_CONVEYOR_BELT_IDS)

// Work-message queues, named after the workplace in pinyin initials.
#define SW_MESSAGE_QUEUE_IDS(X)                                                                \
  X(Null, 0) X(TJC_CarryBox, 1) X(KKS_ShakeTree, 2) X(KKS_CarryBox, 3) X(QKL_CarryBox, 4)        \
  X(DGC_CarryBox, 5) X(ZBC_PutIce, 6) X(ZBC_CarryBox, 7) X(YJC_CarryBox, 8) X(YJC_FeedChicken, 9) \
  X(BQL_CarryBox, 10) X(KLC_CarryBox, 11) X(TJC_GetFengMi, 12) X(QKL_order, 13) X(DG_order, 14)  \
  X(KL_order, 15) X(BQL_order, 16)
DECLARE_NAMED_ENUM(MessageQueueID, SW_MESSAGE_QUEUE_IDS)

#define SW_FACTORY_PRODUCTION_MODES(X) X(ConveyorMode, 0) X(ParticlePackMode, 1)
DECLARE_NAMED_ENUM(FactoryProductionMode, SW_FACTORY_PRODUCTION_MODES)

#define SW_CAMERA_MOVE_TYPES(X) X(Unlock, 0) X(LevelUp, 1) X(JustMove, 2)
DECLARE_NAMED_ENUM(CameraMoveType, SW_CAMERA_MOVE_TYPES)
