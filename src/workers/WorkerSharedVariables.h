#pragma once
// The game's behaviour-tree shared-variable types. SharedQueueData and
// SharedEmployeeQueueData hold the same value, so either name binds to the other.

#include "engine/bt/SharedVariable.h"
#include "engine/scene/Object.h"

class AIComponent;
class BuildingBase;
class EmployeeContorl;
class EmployeeQueueData;
class EquipmentBase;

using SharedEmployeeData = engine::bt::Shared<engine::WeakRef<EmployeeContorl>>;
using SharedEquipmentBase = engine::bt::Shared<engine::WeakRef<EquipmentBase>>;
using SharedBuildingBase = engine::bt::Shared<engine::WeakRef<BuildingBase>>;
using SharedAI = engine::bt::Shared<engine::WeakRef<AIComponent>>;
// A queue spot lives as long as its equipment (the scene).
using SharedQueueData = engine::bt::Shared<EmployeeQueueData*>;
using SharedEmployeeQueueData = SharedQueueData;
