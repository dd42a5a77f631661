// The buildings and machines of the map act on the bus's events that name them, and only on those.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/SweetBuildingData.h"
#include "world/BuildingBase.h"
#include "world/ContainerBox.h"
#include "world/MapManager.h"
#include "world/WorkersBridge.h"
#include "world/WorldTestSupport.h"

namespace {

class BuildingEventsTest : public WorldGame {};

TEST_F(BuildingEventsTest, ABuildingAndItsMachinesActOnTheEventsThatNameThem) {
  StartFactory();
  test.Run(0.2, 0.05);
  MapManager* map = GameEntry::Map();
  ASSERT_TRUE(map);
  // A working machine, and the building its data belongs to.
  MachineBox* machine = nullptr;
  BuildingBase* building = nullptr;
  for (MachineBox* m : game().runtime().scene().FindObjectsOfType<MachineBox>())
    for (BuildingBase* b : map->allBuildingBaseList)
      if (!building && m->sweetBuildingData && b->Data == m->sweetBuildingData && !b->EmployeeManagers.empty()) {
        machine = m;
        building = b;
      }
  ASSERT_TRUE(building && machine);
  SweetBuildingData& data = *building->Data;
  EventManager* bus = GameEntry::Event();

  // The foreign name is sent first and must leave the count as it was. The building's own name
  // must then add exactly one belt to that same starting count.
  const int belts = data.CurConveyorBeltNum();
  bus->Send(EventID::AddConveyorBelt, std::string("another building"));
  EXPECT_EQ(data.CurConveyorBeltNum(), belts);
  bus->Send(EventID::AddConveyorBelt, data.Name);
  EXPECT_EQ(data.CurConveyorBeltNum(), belts + 1);

  // The staff type comes from the building's own first manager, so the event asks for a kind of
  // worker this building really employs.
  const EmployeeType type = workers_bridge::StaffType(building->EmployeeManagers.front());
  const int staff = data.GetEmployeeNumber(type);
  bus->Send(EventID::AddEmployee, data.Name, type);
  EXPECT_EQ(data.GetEmployeeNumber(type), staff + 1);

  // The -1 is a marker. It must survive the event for another building and be replaced by the
  // recomputed time, base time multiplied by the total buff, on the event that carries this
  // building's name.
  machine->ProcessingTime = -1;
  bus->Send(EventID::AddFactoryProduceSpeed, std::string("another building"));
  EXPECT_EQ(machine->ProcessingTime, -1);
  bus->Send(EventID::AddFactoryProduceSpeed, data.Name);
  EXPECT_EQ(machine->ProcessingTime, data.ProduceTime * data.TotalProduceTimeBuff());
}

}  // namespace
