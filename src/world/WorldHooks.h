#pragma once
// Calls from the world into systems that set themselves up later (the page manager, the
// guide). Unset, a page open is logged; the guide is asked through the running game.
// The page opener is a connection of the running game (the page manager makes it).

#include <functional>
#include <string>

#include "engine/scene/RuntimeHook.h"

class BuildingBase;

struct WorldHooks {
  // Opens the page by class name ("UIPage_Build") at the pop-up level; building may be null.
  using OpenPage = void(const std::string& pageName, BuildingBase* building);
  static inline engine::RuntimeHook<OpenPage> openPage;

  static void Open(const std::string& pageName, BuildingBase* building);
  // GuideManager.IsInGuide of the running game (false without one).
  static bool IsInGuide();
  // The tutorial-complete flag: the bool "GuideID" + "新手引导".
  static bool GuideCompleted();
  // The milestone flag GuideKey member name ("CompleteGuide"), stored as 1/0.
  static bool GuideKey(const char* key);
  static void SetGuideKey(const char* key, bool value = true);
};
