#pragma once
// Small enumerations shared by the records, the economy and the pages.

#include "core/NamedEnum.h"

// The kinds of worker a building employs; the member name is part of the worker-count key.
#define SW_EMPLOYEE_TYPES(X) X(采集员工, 0) X(搬运员工, 1)
DECLARE_NAMED_ENUM(EmployeeType, SW_EMPLOYEE_TYPES)

// Selects one of a staff record's three skill lists; the name is also the skill's text key.
#define SW_STAFF_SKILL_TYPES(X) X(收费增加, 0) X(加快工作速度, 1) X(减少升级时间, 2)
DECLARE_NAMED_ENUM(StaffSkillType, SW_STAFF_SKILL_TYPES)

#define SW_RESEARCH_ITEM_STATES(X) \
  X(CantResearch, 0) X(CanResearch, 1) X(Researching, 2) X(Researched, 3)
DECLARE_NAMED_ENUM(ResearchItemState, SW_RESEARCH_ITEM_STATES)

// The kind of a gain, as the AddReward event carries it.
#define SW_AD_REWARD_TYPES(X) X(None, 0) X(Money, 1) X(Diamond, 2)
DECLARE_NAMED_ENUM(AdRewardType, SW_AD_REWARD_TYPES)
