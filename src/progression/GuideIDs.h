#pragma once
// The guides and the tutorial's milestone flags. A guide's name is also its tree asset and
// part of its completion key ("GuideID" + name); a GuideKey is stored under its own name (1/0,
// a count for CompleteAircaftOrders).

#include "core/NamedEnum.h"

#define SW_GUIDE_IDS(X) X(新手引导, 0)
DECLARE_NAMED_ENUM(GuideID, SW_GUIDE_IDS)

#define SW_GUIDE_KEYS(X)                                                                     \
  X(AirShipReach, 0) X(PutKeKeGuo, 1) X(PoduceKeKeFen, 2) X(PutKeKeFenBox, 3)                 \
  X(KeKeBoxEnterJiaoBanQi, 4) X(ProduceQiaoKeLi, 5) X(PutQiaoKeLiBox, 6) X(CompleteAircaftOrders, 7) \
  X(CompleteGuide, 8)
DECLARE_NAMED_ENUM(GuideKey, SW_GUIDE_KEYS)

// UIFinger's looks: finger only; dimming mask with a focus ring; dimming mask with the target
// drawn above it.
#define SW_UI_FINGER_TYPES(X) X(None, 0) X(Mask, 1) X(UIItem, 2)
DECLARE_NAMED_ENUM(UIFingerType, SW_UI_FINGER_TYPES)
