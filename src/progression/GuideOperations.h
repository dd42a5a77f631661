#pragma once
// What a tutorial finger may do when tapped: (class name, operation name) -> a call on a
// component of that class found on the finger's target or one of its ancestors. The tree
// names both ("className": "BuildingBase", "apiName": "OnClickBuilding"); only what the
// tutorial tree uses is registered (GuideOperations.cpp).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

class GuideOperations {
 public:
  using Finder = std::function<engine::Component*(engine::GameObject&)>;
  using Operation = std::function<void(engine::Component&)>;

  static GuideOperations& Global();

  template <typename T>
  void AddClass(std::string_view className) {
    classes_[std::string(className)].find = [](engine::GameObject& go) -> engine::Component* {
      return go.GetComponentInParent<T>();
    };
  }
  template <typename T>
  void AddOperation(std::string_view className, std::string_view apiName, void (*call)(T&)) {
    classes_[std::string(className)].operations[std::string(apiName)] = [call](engine::Component& c) {
      call(static_cast<T&>(c));
    };
  }

  bool HasClass(std::string_view className) const;
  // Null when the class or the operation is unknown.
  const Operation* FindOperation(std::string_view className, std::string_view apiName) const;
  // The class's component on go or its nearest ancestor; null when none carries it.
  engine::Component* FindComponent(std::string_view className, engine::GameObject& go) const;

 private:
  struct Class {
    Finder find;
    std::map<std::string, Operation, std::less<>> operations;
  };
  std::map<std::string, Class, std::less<>> classes_;
};
