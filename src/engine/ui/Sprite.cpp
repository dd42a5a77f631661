/*
 * Serves sprites by atlas and name from a cache, reading an atlas's JSON file the first time that
 * atlas is asked for. A lookup goes through Load, which makes the atlas entry before it tries the
 * file, so a failed read stays behind as an empty atlas and is not tried again. Add puts sprites
 * made in code into the same maps. A second map remembers the names already reported, and sprites
 * go out as shared pointers, so a holder keeps its sprite when Add replaces the entry.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/JsonText.h"
#include "engine/res/Resources.h"

namespace engine::ui {

using nlohmann::json;

namespace {

// Demands exactly n numbers. A bad element can leave the earlier ones written to out, so callers
// must drop the result on false.
bool ReadFloats(const json& v, float* out, int n) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace

SpriteAtlases::Atlas& SpriteAtlases::Load(std::string_view name) {
  auto it = atlases_.find(name);
  if (it != atlases_.end()) return it->second;
  // The reference stays valid while other atlases are added, since std::map does not move its
  // elements.
  Atlas& atlas = atlases_[std::string(name)];
  const std::string file = "Atlases/" + std::string(name) + ".json";
  if (!Resources::IsSafeName(name)) {
    Log::Error("atlas name \"" + std::string(name) + "\" is refused: it must not leave assets/Atlases");
    return atlas;
  }
  std::string error;
  auto text = Resources::Get().ReadText(file, &error);
  if (!text) return atlas;  // reported by Find, once per sprite name
  json doc;
  JsonError bad;
  if (!ParseJson(*text, doc, bad) || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    Log::Error(file + ": an atlas is { \"texture\": ..., \"sprites\": { name: { ... } } }");
    return atlas;
  }
  atlas.loaded = true;
  std::string texture = doc.value("texture", "");
  for (auto& [spriteName, node] : doc["sprites"].items()) {
    auto s = std::make_shared<Sprite>();
    s->atlas = std::string(name);
    s->name = spriteName;
    bool ok = node.is_object();
    if (ok && node.contains("shape")) {
      std::string shape = node.value("shape", "");
      s->shape = shape == "circle"    ? SpriteShape::Circle
                 : shape == "rounded" ? SpriteShape::RoundedRect
                 : shape == "rect"    ? SpriteShape::Rect
                                      : SpriteShape::None;
      // An unknown shape name ends as None and rejects the sprite.
      ok = s->shape != SpriteShape::None;
      float size[2] = {96, 96};
      if (node.contains("size")) ok = ok && ReadFloats(node["size"], size, 2);
      s->size = {size[0], size[1]};
      if (auto c = ParseColor(node.value("color", "#FFFFFF"))) s->shapeColor = *c; else ok = false;
      if (auto c = ParseColor(node.value("glyphColor", "#FFFFFF"))) s->glyphColor = *c; else ok = false;
      s->glyph = node.value("glyph", "");
      if (node.contains("radius") && node["radius"].is_number()) s->radius = node["radius"].get<float>();
    } else if (ok) {
      float r[4];
      ok = node.contains("rect") && ReadFloats(node["rect"], r, 4);
      // A sprite's own texture wins over the one named for the whole atlas.
      s->texture = node.value("texture", texture);
      s->source = {r[0], r[1], r[2], r[3]};
      // The native size is the region's: [0, 0, 96, 64] gives 96 by 64.
      s->size = {r[2], r[3]};
      if (ok && node.contains("border")) ok = ReadFloats(node["border"], s->border, 4);
      ok = ok && !s->texture.empty();
    }
    if (!ok) {
      Log::Error(file + ": sprite \"" + spriteName +
                 "\" needs \"rect\": [x, y, w, h] of a texture, or a \"shape\" (rect, rounded, circle)"
                 " with \"size\", \"color\" and an optional \"glyph\"");
      // One bad sprite is left out and the rest of the atlas still loads.
      continue;
    }
    atlas.sprites[spriteName] = std::move(s);
  }
  return atlas;
}

// An atlas made by Add has loaded false, so having sprites counts as well.
bool SpriteAtlases::HasAtlas(std::string_view atlas) { return Load(atlas).loaded || !Load(atlas).sprites.empty(); }

SpritePtr SpriteAtlases::Find(std::string_view atlasAndSprite) {
  // Splits at the first slash: "Common/Icons/Star" asks atlas "Common" for "Icons/Star".
  auto slash = atlasAndSprite.find('/');
  if (slash == std::string_view::npos) {
    if (!reported_[std::string(atlasAndSprite)]) {
      reported_[std::string(atlasAndSprite)] = true;
      Log::Error("sprite \"" + std::string(atlasAndSprite) + "\" is named without its atlas (\"Atlas/Sprite\")");
    }
    return nullptr;
  }
  return Find(atlasAndSprite.substr(0, slash), atlasAndSprite.substr(slash + 1));
}

SpritePtr SpriteAtlases::Find(std::string_view atlasName, std::string_view sprite) {
  Atlas& atlas = Load(atlasName);
  auto it = atlas.sprites.find(sprite);
  if (it != atlas.sprites.end()) return it->second;
  std::string key = std::string(atlasName) + "/" + std::string(sprite);
  if (!reported_[key]) {
    reported_[key] = true;
    Log::Error(atlas.loaded || !atlas.sprites.empty()
                   ? "sprite \"" + key + "\" is missing from assets/Atlases/" + std::string(atlasName) + ".json"
                   : "sprite \"" + key + "\": the atlas assets/Atlases/" + std::string(atlasName) +
                         ".json is missing or unreadable");
  }
  return nullptr;
}

void SpriteAtlases::Add(Sprite sprite) {
  Atlas& atlas = atlases_[sprite.atlas];
  // Copied before the move below, which empties sprite and is evaluated before the map key.
  std::string name = sprite.name;
  atlas.sprites[name] = std::make_shared<Sprite>(std::move(sprite));
}

}  // namespace engine::ui
