#pragma once
// The visitors that stand in the world while an advertisement offer is on screen: the
// helper (YunDaoStaff, fed for a money reward) and the cake visitor (DanGaoStaff). The
// main screen creates them when it slides in the offer; their page removes them on close.
//
// Scene: one "HelpYunDaoStaff" object (fields maxNumber = 1, targetName = "YunDaoPoint");
// spawn points named targetName + 0..3 and "DanGaoPoint0"; pool templates "YunDaoStaff"
// and "DanGaoStaff" (assets/Prefabs), each with an Animator that has an "idle" state.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/PoolObj.h"
#include "core/Singleton.h"

namespace engine {
class Animator;
}

class YunDaoStaff : public PoolObj {
 public:
  engine::Animator* animator = nullptr;
  void Init(const glm::vec3& position);
  // Hides the helper and returns it to its pool.
  void HelpOrUnHelp();
};

class DanGaoStaff : public PoolObj {
 public:
  engine::Animator* animator = nullptr;
  void Init(const glm::vec3& position);
  void CakeDanGao();
};

class HelpYunDaoStaff : public SingletonComponent<HelpYunDaoStaff, Component_Ex> {
 public:
  int maxNumber = 1;
  std::string targetName = "YunDaoPoint";
  std::vector<engine::WeakRef<YunDaoStaff>> yunDaolist;  // oldest first
  engine::WeakRef<DanGaoStaff> danGaoStaff;

  bool CanCreateYunDaoStaff();
  void CreateYunDaoSpirte();
  glm::vec3 RandomPoint();
  void RemoveYunDaoStaff();
  // Where the camera goes when the helper offer is pressed; the oldest helper's position
  // shifted by (-47.857, 59, 54.237).
  glm::vec3 GetHelpStaffPosition();
  bool CanCreateDanGaoStaff();
  void CreateDanGaoSpirte();
  void RemoveDanGaoStaff();

 private:
  void DropGone();
};
