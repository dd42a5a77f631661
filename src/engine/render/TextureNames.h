#pragma once
// How the window renderers find textures by name: by default "<root>/<name>" (".png" added when
// the name has no extension). Names with ".." or an absolute path are refused, so an asset name
// never leaves the assets.

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

// Loads the named image into `out`; false when there is none.
using TextureSource = std::function<bool(std::string_view name, Image& out)>;

TextureSource TextureFolderSource(std::string root);

// The image of a name through the source; false, with the reason logged, when it is refused or
// missing (the renderer then remembers it as missing and logs once).
bool LoadNamedTexture(const TextureSource& source, const std::string& name, Image& out);

// A greyscale copy (the disabled look).
Image Greyscale(const Image& src);

}  // namespace engine
