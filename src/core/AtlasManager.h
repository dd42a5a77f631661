#pragma once
// The sprite atlases, one per AtlasType, loaded by the member's name at creation
// (assets/Atlases/UIAtlas.json, IconAtlas.json, RewardAtlas.json).

#include <string_view>
#include <vector>

#include "core/NamedEnum.h"
#include "core/Singleton.h"
#include "engine/ui/Sprite.h"

#define SW_ATLAS_TYPES(X) X(UIAtlas, 0) X(IconAtlas, 1) X(RewardAtlas, 2)
DECLARE_NAMED_ENUM(AtlasType, SW_ATLAS_TYPES)

struct AtlasData {
  AtlasType Type = AtlasType::UIAtlas;
  std::string Atlas;  // the loaded atlas's name in the sprite library
};

class AtlasManager : public SingletonComponent<AtlasManager> {
 public:
  std::vector<AtlasData> AtlasDatas;

  // The sprite from the first loaded atlas of that type; logs "找不到图集:..." and answers
  // null when no atlas of that type is loaded.
  engine::ui::SpritePtr LoadSprite(AtlasType atlas, std::string_view name);

 protected:
  void OnSingletonInit() override;
};
