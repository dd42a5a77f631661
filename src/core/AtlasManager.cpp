/*
 * Lists the atlases that the sprite library holds for the AtlasType members, then finds sprites
 * through that list by type and name.
 */
#include "core/AtlasManager.h"

#include "core/GameEntry.h"
#include "engine/log/Log.h"

SW_REGISTER_SERVICE(Atlas, AtlasManager);

void AtlasManager::OnSingletonInit() {
  AtlasDatas.clear();
  auto& atlases = engine::ui::SpriteAtlases::Get();
  for (const auto& entry : EnumEntries<AtlasType>()) {
    const std::string name(entry.name);
    if (atlases.HasAtlas(name)) {
      AtlasDatas.push_back({static_cast<AtlasType>(entry.value), name});
    } else {
      // A missing atlas is logged and left out of the list, so the others stay usable and
      // LoadSprite later answers null for that type.
      engine::Log::Error("图集加载失败: Atlases/" + name + ".json");
    }
  }
}

engine::ui::SpritePtr AtlasManager::LoadSprite(AtlasType atlas, std::string_view name) {
  for (const AtlasData& data : AtlasDatas)
    if (data.Type == atlas) return engine::ui::SpriteAtlases::Get().Find(data.Atlas, name);
  engine::Log::Error("找不到图集:" + std::string(EnumName(atlas)) + "或者名为:" + std::string(name) + "的图片");
  return nullptr;
}
