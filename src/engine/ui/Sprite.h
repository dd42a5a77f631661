#pragma once
// Sprites and the atlases that name them. An atlas is assets/Atlases/<Name>.json:
//
//   { "texture": "Atlases/Common.png",                 // optional: the art the regions cut
//     "sprites": {
//       "Icon_Money": { "rect": [0, 0, 96, 96], "border": [8, 8, 8, 8] },
//       "Icon_Star":  { "shape": "circle", "size": [96, 96], "color": "#FFC83D",
//                       "glyph": "★", "glyphColor": "#FFFFFF" } } }
//
// A sprite is either a region of the texture or a described shape ("rect", "rounded",
// "circle") with a colour and an optional glyph drawn over it, so that every icon the game
// names exists before its art does. A sprite is named "Atlas/Sprite".

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

enum class SpriteShape { None, Rect, RoundedRect, Circle };

struct Sprite {
  std::string atlas;
  std::string name;
  std::string texture;     // the renderer's texture name; empty for a shape
  Rect source;             // region of the texture, pixels, y down
  glm::vec2 size{0.0f};    // native size in canvas units
  float border[4] = {0, 0, 0, 0};  // nine-slice borders: left, top, right, bottom
  SpriteShape shape = SpriteShape::None;
  Color shapeColor = Color::White();
  float radius = 16.0f;    // corner radius of a rounded shape
  std::string glyph;       // UTF-8 text drawn centred over a shape
  Color glyphColor = Color::White();
};

using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteAtlases : public FrameSystem {
 public:
  static SpriteAtlases& Get() { return Runtime::Current().System<SpriteAtlases>(); }

  // "Atlas/Sprite", or the atlas and sprite apart. Null (with one error log per missing name)
  // when the atlas or the sprite does not exist.
  SpritePtr Find(std::string_view atlasAndSprite);
  SpritePtr Find(std::string_view atlas, std::string_view sprite);
  // Sprites made in code (tests, generated icons) join an atlas as if loaded.
  void Add(Sprite sprite);
  bool HasAtlas(std::string_view atlas);

 private:
  struct Atlas {
    bool loaded = false;
    std::map<std::string, SpritePtr, std::less<>> sprites;
  };
  Atlas& Load(std::string_view atlas);

  std::map<std::string, Atlas, std::less<>> atlases_;
  std::map<std::string, bool, std::less<>> reported_;
};

}  // namespace engine::ui
