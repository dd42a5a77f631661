#pragma once
// The worker enumerations shared by managers, controllers, tree tasks and elevators.
// EmployeeType lives with the staff records (data/DataEnums.h).

#include <glm/vec3.hpp>

#include "core/NamedEnum.h"
#include "data/DataEnums.h"

#define SW_EMPLOYEE_STATES(X) X(Idle, 0) X(Work, 1)
DECLARE_NAMED_ENUM(EmployeeState, SW_EMPLOYEE_STATES)

// GridGraph: fixed waypoint routes from the manager; PointGraph: the worker's behaviour tree.
#define SW_AI_PATH_TYPES(X) X(GridGraph, 0) X(PointGraph, 1)
DECLARE_NAMED_ENUM(AIPathType, SW_AI_PATH_TYPES)

#define SW_ROTATE_DIRS(X) X(None, 0) X(Up, 1) X(Down, 2) X(Left, 3) X(Right, 4)
DECLARE_NAMED_ENUM(RotateDir, SW_ROTATE_DIRS)

// A range other than All limits the path search to the graph of that index.
#define SW_PATH_RANGES(X) X(All, -1) X(外围, 8) X(室内, 9)
DECLARE_NAMED_ENUM(PathRange, SW_PATH_RANGES)

#define SW_MOVE_DIRS(X) X(MoveUp, 0) X(MoveDown, 1)
DECLARE_NAMED_ENUM(MoveDir, SW_MOVE_DIRS)

// The two stops of the staff elevator; the name prefixes their path points.
#define SW_ELEVATOR_NAMES(X) X(上层电梯, 0) X(下层电梯, 1)
DECLARE_NAMED_ENUM(ElevatorName, SW_ELEVATOR_NAMES)

// Euler angles (degrees) of a standby facing. Down is the up vector read as angles, so a
// figure facing "down" stands at 1°, not 0°.
inline glm::vec3 RotateDirEuler(RotateDir dir) {
  switch (dir) {
    case RotateDir::Up: return {0, 180, 0};
    case RotateDir::Down: return {0, 1, 0};
    case RotateDir::Left: return {0, 90, 0};
    case RotateDir::Right: return {0, 270, 0};
    case RotateDir::None: break;
  }
  return {0, 0, 0};
}

// The graph mask of a path search within range.
inline int PathRangeMask(PathRange range) {
  return range == PathRange::All ? -1 : 1 << static_cast<int>(range);
}
