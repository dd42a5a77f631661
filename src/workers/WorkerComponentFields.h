/*
 * Copies JSON values into the public members of a worker component, each under a key spelled like
 * its member. The keys are therefore part of the scene format: renaming one here cuts off the data
 * already saved under it.
 */
#pragma once
// The scene fields shared by every worker type (AIComponent, EmployeeContorl and the
// chicken feeder), read in one place. Include only from .cpp files.

#include "engine/res/Fields.h"
#include "workers/AIComponent.h"
#include "workers/EmployeeContorl.h"
#include "world/WorldFields.h"

inline void ReadAIComponentFields(AIComponent& c, const nlohmann::json& f, engine::FieldContext& ctx) {
  engine::ReadField(f, "MoveSpeed", c.MoveSpeed, ctx);
  engine::ReadField(f, "Walk", c.Walk, ctx);
  engine::ReadField(f, "NormalWalk", c.NormalWalk, ctx);
  engine::ReadField(f, "WorkWalk", c.WorkWalk, ctx);
  engine::ReadField(f, "Pack", c.Pack, ctx);
  engine::ReadField(f, "Idle", c.Idle, ctx);
}

// Reads the base part first through ReadAIComponentFields, so an employee needs only this one
// call. Enumerations go through world_fields::ReadEnum and the VisibleModel reference through
// ReadRef, not through ReadField.
inline void ReadEmployeeFields(EmployeeContorl& c, const nlohmann::json& f, engine::FieldContext& ctx) {
  ReadAIComponentFields(c, f, ctx);
  world_fields::ReadEnum(f, "aiPathType", c.aiPathType, ctx);
  engine::ReadField(f, "workMove", c.workMove, ctx);
  engine::ReadField(f, "action1Name", c.action1Name, ctx);
  engine::ReadField(f, "action2Name", c.action2Name, ctx);
  engine::ReadField(f, "action1_WaitTime", c.action1_WaitTime, ctx);
  engine::ReadField(f, "action2_WaitTime", c.action2_WaitTime, ctx);
  engine::ReadRef(f, "VisibleModel", c.VisibleModel, ctx);
  world_fields::ReadEnum(f, "IdleFaceDir", c.IdleFaceDir, ctx);
}
