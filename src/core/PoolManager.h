#pragma once
// One pool per template, keyed by the template's name. Instances are never destroyed: they
// are active somewhere in the scene (handed out) or inactive below their pool's parking
// node (idle), a child of the pool manager's object named like the pool.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component_Ex.h"
#include "core/Singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PoolObj;

struct PoolData {
  std::string PoolName;  // the template's name
  int DefauleCount = 0;  // instances made in advance
};

class PoolManager : public SingletonComponent<PoolManager, Component_Ex> {
 public:
  std::vector<PoolData> m_PoolDatas;

  // An active instance of pool PoolName below transParent (world position kept), named like
  // its template, at local scale 1, after OnCreate. The pool is made on first use. Null
  // (logged) when the template cannot be built or has no T.
  template <typename T>
  T* CreateObj(std::string_view PoolName, engine::Transform* transParent = nullptr) {
    engine::GameObject* object = CreateObject(PoolName, transParent);
    if (!object) return nullptr;
    T* t = object->template GetComponent<T>();
    if (!t) LogMissingComponent(PoolName);
    return t;
  }
  engine::GameObject* CreateObject(std::string_view PoolName, engine::Transform* transParent = nullptr);
  // Logs "不存在对象池:" + PoolName and leaves the object alone when there is no such pool.
  void Recycle(std::string_view PoolName, engine::GameObject* obj);
  void CreateNewPool(std::string_view poolName, int DefauleCount);

  bool HasPool(std::string_view poolName) const;
  int IdleCount(std::string_view poolName) const;
  engine::Transform* RecycleNode(std::string_view poolName) const;

  // How a pool makes an instance: the template by name through the resource loader. Tests
  // and tools may put another maker in.
  using Maker = std::function<engine::GameObject*(std::string_view poolName, engine::Transform* parent)>;
  void SetMaker(Maker maker) { maker_ = std::move(maker); }

 protected:
  void OnSingletonInit() override;

 private:
  // A pool and its parking node, found together by one look-up of the name.
  struct Pool {
    std::vector<engine::WeakRef<PoolObj>> idle;
    engine::WeakRef<engine::GameObject> node;
    engine::Transform* Node() const;
  };
  PoolObj* MakeInstance(std::string_view poolName, const Pool& pool);
  PoolObj* TakeInstance(std::string_view poolName, Pool& pool);
  static void LogMissingComponent(std::string_view poolName);

  std::map<std::string, Pool, std::less<>> m_Pools;
  Maker maker_;
};
