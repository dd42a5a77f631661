// The OpenGL backend: the only code besides SdlWindow.cpp that talks to the GPU. Draw lists
// become one instanced draw per unit shape and a few textured triangle batches.
#include <epoxy/gl.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlTextAtlas.h"
#include "engine/render/SdlWindowImpl.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/WorldRasterizer.h"

namespace engine {

namespace {

// Quad has to stay the last enumerator: the per-kind arrays have this length and are indexed by
// the enum's value, so a kind added after it would index past their ends.
constexpr int kShapeKinds = static_cast<int>(ShapeKind::Quad) + 1;

// The normal goes through the cofactor of the model's linear part (the inverse transpose up to
// a factor, which the flip towards the camera makes irrelevant): faces are lit as the software
// rasteriser lights them, front faces and double-sided ones alike.
const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;  // a = 1 lit, 0 flat
uniform mat4 uViewProjection;
uniform vec3 uForward;
uniform vec3 uToSun;
uniform float uAmbient;
flat out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
  vec3 c0 = iModel0.xyz, c1 = iModel1.xyz, c2 = iModel2.xyz;
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  vec3 n = cofactor * aNormal;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  if (dot(n, uForward) > 0.0) n = -n;
  float shade = iColor.a > 0.5 ? uAmbient + (1.0 - uAmbient) * max(0.0, dot(n, uToSun)) : 1.0;
  vColor = vec4(clamp(iColor.rgb * shade, 0.0, 1.0), 1.0);
}
)";

// `flat` takes one vertex's colour for the whole triangle. UploadMesh gives the three corners the
// same normal, so it makes no difference which one is taken.
const char* kWorldFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Maps output pixels, counted from the top left with y down, to clip space with y up. On an
// 800x600 target, (200, 150) gives x = 200/800*2-1 = -0.5 and y = 1-150/600*2 = 0.5.
const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uTarget;
out vec4 vColor;
out vec2 vUv;
void main() {
  gl_Position = vec4(aPosition.x / uTarget.x * 2.0 - 1.0, 1.0 - aPosition.y / uTarget.y * 2.0, 0.0, 1.0);
  vColor = aColor;
  vUv = aUv;
}
)";

// One formula serves pictures, texts and plain fills. A white texel leaves the vertex colour as it
// is, and the text atlas reads as white with its coverage in alpha, so the vertex colour tints the
// glyphs.
const char* kCanvasFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

// A failure is logged and the shader's name is returned all the same, so Program still attaches
// and links it and then logs the failed link too.
GLuint Compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("a shader does not compile: ") + log);
  }
  return s;
}

GLuint Program(const char* vertex, const char* fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here; it goes when the program that holds it is
  // deleted, so the destructor needs to delete only the programs.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("a shader program does not link: ") + log);
  }
  return p;
}

// The layout is the vertex format of attributes 2 to 6: four matrix columns at bytes 0, 16, 32 and
// 48, then the colour at 64, 80 bytes in all. A change here needs the same change in DrawWorld's
// pointers and in the world vertex shader.
struct Instance {
  float model[16];
  float color[4];
};

// A texture on the GPU; `handle` for the painter points at the entry itself.
struct GlTexture {
  // 0 means no texture. glDeleteTextures ignores 0, so entries can be deleted without a check.
  GLuint id = 0;
  int width = 0, height = 0;
};

// Text runs are drawn at the pixel size they were rasterised at: nearest keeps them crisp.
GlTexture UploadRgba(const void* pixels, int width, int height, int rowPixels, GLint filter = GL_LINEAR) {
  GlTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The length of a source row in pixels, which may exceed `width` when the image is part of a
  // wider buffer.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Unpack state belongs to the context, not to the texture. GlTextAtlas uploads without setting a
  // row length, so a value left here would skew its glyph rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The default minifying filter wants mipmaps. None are uploaded, so without this line the
  // texture would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Keeps linear filtering at an edge from blending in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

// Holds the GL objects and the frame's CPU-side buffers. It is also the device that the painter
// calls back: the painter's triangles are only gathered in DrawTriangles and reach the GPU later,
// through UploadFrame and FlushCanvas. The methods that issue GL calls rely on the window's
// context being current, which the constructor, destructor, Render and ReadPixels see to
// themselves.
struct GlRenderer::Impl final : CanvasDevice {
  struct TextureEntry {
    GlTexture texture, grey;
    Image image;  // kept to make the grey copy on first use
    // Remembers a failed load, so that a name without a picture is not looked up again each frame.
    bool missing = false;
  };
  // One canvas draw: a texture, a scissor rect, a range of the frame's indices.
  struct CanvasDraw {
    // A borrowed GL name; it has to stay alive until FlushCanvas has run.
    GLuint texture;
    PixelRect clip;
    // Both count indices, not bytes or triangles.
    int firstIndex, count;
  };

  Window::Impl& window;
  FontLibrary& fonts;
  GlRendererOptions options;
  TextureSource source;
  std::unordered_map<std::string, TextureEntry> textures;
  std::unique_ptr<GlTextAtlas> atlas;
  CanvasPainter painter;
  RenderStats stats;

  GLuint worldProgram = 0, canvasProgram = 0;
  GLint uViewProjection = -1, uForward = -1, uToSun = -1, uAmbient = -1, uTarget = -1, uTexture = -1;
  std::array<GLuint, kShapeKinds> meshVao{}, meshVbo{};
  std::array<int, kShapeKinds> meshVertices{};
  GLuint instanceVbo = 0;
  GLuint canvasVao = 0, canvasVbo = 0, canvasIbo = 0;
  GlTexture white;

  // These vectors are members so that their capacity carries over from frame to frame.
  std::vector<Instance> packed;
  std::array<std::size_t, kShapeKinds> first{}, count{};
  std::vector<CanvasVertex> canvasVertices;
  std::vector<GLuint> canvasIndices;
  std::vector<CanvasDraw> canvasDraws;
  // The clip now in force; DrawTriangles copies it into each draw.
  PixelRect clip;
  // The output size in pixels, at least 1x1, because the canvas shader divides by it.
  glm::ivec2 target{1, 1};

  Impl(Window& w, FontLibrary& f, const GlRendererOptions& o)
      : window(*w.impl_), fonts(f), options(o), source(TextureFolderSource(o.textureRoot)), painter(*this, f) {
    SDL_GL_MakeCurrent(window.window, window.gl);
    worldProgram = Program(kWorldVertex, kWorldFragment);
    uViewProjection = glGetUniformLocation(worldProgram, "uViewProjection");
    uForward = glGetUniformLocation(worldProgram, "uForward");
    uToSun = glGetUniformLocation(worldProgram, "uToSun");
    uAmbient = glGetUniformLocation(worldProgram, "uAmbient");
    canvasProgram = Program(kCanvasVertex, kCanvasFragment);
    uTarget = glGetUniformLocation(canvasProgram, "uTarget");
    uTexture = glGetUniformLocation(canvasProgram, "uTexture");

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(kShapeKinds, meshVao.data());
    glGenBuffers(kShapeKinds, meshVbo.data());
    for (int k = 0; k < kShapeKinds; ++k) UploadMesh(k);

    glGenVertexArrays(1, &canvasVao);
    glGenBuffers(1, &canvasVbo);
    glGenBuffers(1, &canvasIbo);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // canvasVao is bound. FlushCanvas then binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo);
    const GLsizei stride = sizeof(CanvasVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised: colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glBindVertexArray(0);

    // A single white texel, which DrawTriangles uses when it is handed a null texture.
    const std::uint8_t px[4] = {255, 255, 255, 255};
    white = UploadRgba(px, 1, 1, 1);
    // The atlas creates its texture in its constructor, so it is made here, with the context
    // current, and not in the initialiser list.
    atlas = std::make_unique<GlTextAtlas>(fonts, options.textAtlasSize);
  }

  ~Impl() override {
    SDL_GL_MakeCurrent(window.window, window.gl);
    for (auto& [name, t] : textures) {
      glDeleteTextures(1, &t.texture.id);
      glDeleteTextures(1, &t.grey.id);
    }
    // The atlas deletes its own textures, so it has to go while the context is still there.
    atlas.reset();
    glDeleteTextures(1, &white.id);
    glDeleteBuffers(kShapeKinds, meshVbo.data());
    glDeleteVertexArrays(kShapeKinds, meshVao.data());
    glDeleteBuffers(1, &instanceVbo);
    glDeleteBuffers(1, &canvasVbo);
    glDeleteBuffers(1, &canvasIbo);
    glDeleteVertexArrays(1, &canvasVao);
    glDeleteProgram(worldProgram);
    glDeleteProgram(canvasProgram);
  }

  // A unit mesh as separate triangles, each vertex carrying its face's normal (flat shading).
  void UploadMesh(int kind) {
    // Shared corners are split up, since a corner needs a different normal for each face it
    // touches. A mesh of 6 indices becomes 2 triangles, 6 vertices and 36 floats.
    const ShapeMesh& mesh = UnitShapeMesh(static_cast<ShapeKind>(kind));
    std::vector<float> data;
    data.reserve(mesh.indices.size() * 6);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                      c = mesh.positions[mesh.indices[t + 2]];
      // Left at its raw length, as the vertex shader normalises it after applying the cofactor. A
      // triangle without area gives a zero vector, for which the shader falls back to straight up.
      const glm::vec3 n = glm::cross(b - a, c - a);
      for (const glm::vec3& p : {a, b, c}) data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    meshVertices[kind] = static_cast<int>(data.size() / 6);
    glBindVertexArray(meshVao[kind]);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo[kind]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Attributes 2 to 6 advance once per instance instead of once per vertex. Their pointers are
    // left to DrawWorld, because the offset depends on where the kind's run starts in that frame.
    for (int i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(2 + i);
      glVertexAttribDivisor(2 + i, 1);
    }
    glBindVertexArray(0);
  }

  // ---- textures

  TextureEntry* FindEntry(const std::string& name) {
    // Loads on the first request and then answers from the map, failures included. The returned
    // pointer survives later insertions, since unordered_map does not move its elements, but not
    // RegisterTexture replacing the same name.
    auto it = textures.find(name);
    if (it == textures.end()) {
      TextureEntry entry;
      Image image;
      if (LoadNamedTexture(source, name, image)) {
        entry.texture = UploadRgba(image.rgba.data(), image.width, image.height, image.width);
        entry.image = std::move(image);
      }
      entry.missing = entry.texture.id == 0;
      it = textures.emplace(name, std::move(entry)).first;
    }
    return it->second.missing ? nullptr : &it->second;
  }

  bool FindTexture(const std::string& name, bool grey, Texture& out) override {
    TextureEntry* entry = FindEntry(name);
    if (!entry) return false;
    GlTexture* t = &entry->texture;
    if (grey) {
      // The grey copy is made on the first grey request, from the CPU image kept in the entry, so
      // pictures never shown grey cost no second texture.
      if (!entry->grey.id) {
        Image g = Greyscale(entry->image);
        entry->grey = UploadRgba(g.rgba.data(), g.width, g.height, g.width);
      }
      t = &entry->grey;
    }
    // The handle is the GL name itself cast to a pointer, not an address. It must not be
    // dereferenced; DrawTriangles casts it back.
    out = {reinterpret_cast<const void*>(static_cast<std::uintptr_t>(t->id)), t->width, t->height};
    return true;
  }

  bool TextTexture(int pixelSize, const std::string& text, Texture& out) override {
    // Finding a run may rasterise it and, when the atlas is full, start a new atlas texture.
    // Handles given out earlier in the frame stay valid, since the old texture is deleted only in
    // EndFrame.
    GlTextAtlas::Run run;
    if (!atlas->Find(pixelSize, text, run)) return false;
    out = {reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.texture)), run.width, run.height, run.uv};
    return true;
  }

  // Untextured triangles sample the atlas's white corner, so they batch with the texts.
  const void* Untextured() const override {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(atlas->texture()));
  }

  // ---- canvas batches: gathered for the whole frame, uploaded once

  void DrawTriangles(const void* texture, const std::vector<CanvasVertex>& vertices,
                     const std::vector<int>& indices) override {
    // The painter's indices count from 0 within each call, so they are shifted to the call's place
    // in the frame's array: with 4 vertices already gathered, 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<GLuint>(canvasVertices.size());
    canvasVertices.insert(canvasVertices.end(), vertices.begin(), vertices.end());
    const int first = static_cast<int>(canvasIndices.size());
    for (int i : indices) canvasIndices.push_back(base + static_cast<GLuint>(i));
    GLuint id = texture ? static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture)) : white.id;
    canvasDraws.push_back({id, clip, first, static_cast<int>(indices.size())});
  }

  // Affects only triangles that come after it; draws already gathered keep their own copy.
  void SetClip(const PixelRect& rc) override { clip = rc; }

  void FlushCanvas() {
    // UploadFrame leaves the canvas buffers alone in the same case, so they may still hold an
    // earlier frame's data.
    if (canvasDraws.empty()) return;
    glUseProgram(canvasProgram);
    glUniform2f(uTarget, static_cast<float>(target.x), static_cast<float>(target.y));
    glUniform1i(uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(canvasVao);
    // Without a depth test the order of submission decides what lies on top, so the draws must not
    // be sorted by texture.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1. With the colour factors it would drop to 0.75, and ReadPixels would return
    // see-through pixels.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    GLuint bound = 0;
    for (const CanvasDraw& d : canvasDraws) {
      // Nothing would show, and glScissor raises an error on a negative size.
      if (d.clip.w <= 0 || d.clip.h <= 0) continue;
      // GL counts scissor rows from the bottom. On a target 600 high, a clip at y = 100 with
      // height 50 starts at 600 - 150 = 450.
      glScissor(d.clip.x, target.y - (d.clip.y + d.clip.h), d.clip.w, d.clip.h);
      if (d.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = d.texture);
      // With an index buffer bound, the last argument is a byte offset into it: first index 6
      // starts at byte 24.
      glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.firstIndex) * sizeof(GLuint)));
      ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }

  // ---- the world

  // The frame's shapes grouped by kind, in one array: kind k's run is count[k] long from first[k].
  void PackInstances(const DrawList& list) {
    // A counting sort: count each kind, turn the counts into starts, then place the shapes. Counts
    // 2, 0, 3 give starts 0, 2, 2 and a total of 5. Both passes must skip the same shapes, or the
    // runs would overlap or leave gaps.
    count.fill(0);
    for (const WorldShape& s : list.shapes)
      if (s.color.a > 0.0f) ++count[static_cast<int>(s.kind)];
    std::size_t total = 0;
    for (int k = 0; k < kShapeKinds; ++k) {
      first[k] = total;
      total += count[k];
    }
    packed.resize(total);
    // The write positions advance in a copy, because DrawWorld still needs the starts in `first`.
    std::array<std::size_t, kShapeKinds> next = first;
    for (const WorldShape& s : list.shapes) {
      if (s.color.a <= 0.0f) continue;
      Instance& in = packed[next[static_cast<int>(s.kind)]++];
      // glm stores matrices by column, which is the order of iModel0 to iModel3 in the shader.
      std::memcpy(in.model, glm::value_ptr(s.model), sizeof in.model);
      in.color[0] = s.color.r;
      in.color[1] = s.color.g;
      in.color[2] = s.color.b;
      // The shape's own alpha ends here: it only decides whether the shape is drawn, and those
      // that are come out opaque.
      in.color[3] = s.lit ? 1.0f : 0.0f;
    }
  }

  // All of the frame's vertex data goes up before its first draw. Mesa's glthread runs a large
  // upload on the calling thread after finishing what is queued; queued draws would then run
  // (vertex shading, binning) on the game's thread instead of the driver's.
  void UploadFrame() {
    // glBufferData gives the buffer new storage each frame, so the driver need not wait for draws
    // that still read the old contents.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(Instance)), packed.data(),
                 GL_STREAM_DRAW);
    if (canvasDraws.empty()) return;
    // Binding the index buffer changes the bound vertex array, so canvasVao has to be the one
    // bound here.
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasVertices.size() * sizeof(CanvasVertex)),
                 canvasVertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasIndices.size() * sizeof(GLuint)),
                 canvasIndices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
  }

  void DrawWorld(const Camera& cameraIn, const DrawList& list, const PixelRect& vp) {
    // glClear ignores the viewport but obeys the scissor; this keeps the world's background off
    // the letterbox bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, target.y - (vp.y + vp.h), vp.w, vp.h);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    glClearDepth(1.0);
    // The depth clear has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Comes after the clear, so an empty world still shows its background behind the canvas.
    if (list.shapes.empty() || vp.w <= 0 || vp.h <= 0) return;

    Camera camera = cameraIn;
    // The aspect comes from the viewport in whole pixels, so that shapes are not stretched:
    // 1280x720 gives about 1.78. It is set on a copy, leaving the caller's camera alone.
    camera.aspect = static_cast<float>(vp.w) / static_cast<float>(vp.h);
    glViewport(vp.x, target.y - (vp.y + vp.h), vp.w, vp.h);
    glUseProgram(worldProgram);
    const glm::mat4 vpm = camera.ViewProjection();
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(vpm));
    const glm::vec3 forward = camera.forward();
    // kLightDirection is the way the light travels; the shader wants the way back to the sun.
    const glm::vec3 toSun = -glm::normalize(WorldRasterizer::kLightDirection);
    glUniform3f(uForward, forward.x, forward.y, forward.z);
    glUniform3f(uToSun, toSun.x, toSun.y, toSun.z);
    glUniform1f(uAmbient, WorldRasterizer::kAmbient);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides of a face are drawn; the vertex shader turns the normal towards the camera.
    glDisable(GL_CULL_FACE);
    if (window.msaaSamples > 0) glEnable(GL_MULTISAMPLE);
    for (int k = 0; k < kShapeKinds; ++k) {
      if (count[k] == 0) continue;
      glBindVertexArray(meshVao[k]);
      // glVertexAttribPointer records the buffer bound at the time of the call, so this has to
      // precede the pointers below.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      // OpenGL 3.3 has no draw call with a first instance, so the pointers themselves are moved to
      // the kind's run. With first[k] = 2 the base is byte 160: the columns start at 160, 176, 192
      // and 208, the colour at 224.
      const std::uintptr_t base = first[k] * sizeof(Instance);
      for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + static_cast<std::uintptr_t>(i) * 4 * sizeof(float)));
      glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, color)));
      glDrawArraysInstanced(GL_TRIANGLES, 0, meshVertices[k], static_cast<GLsizei>(count[k]));
      stats.worldTriangles += meshVertices[k] / 3 * static_cast<int>(count[k]);
      ++stats.drawCalls;
    }
    glBindVertexArray(0);
    // FlushCanvas maps to the whole target, so the full viewport has to be back before it runs.
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, target.x, target.y);
  }

  void Render(const Camera& camera, const DrawList& list) {
    SDL_GL_MakeCurrent(window.window, window.gl);
    stats.worldTriangles = 0;
    stats.textRunsRasterised = 0;
    stats.drawCalls = 0;
    // A window without area still gets a 1x1 target, which keeps the canvas shader from dividing
    // by zero.
    target = glm::max(window.OutputSize(), glm::ivec2(1));
    const Letterbox& lb = window.letterbox;
    const Rect& v = lb.viewport();
    const PixelRect vp{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                       static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    // Packing and painting come first because they only fill the CPU arrays that UploadFrame then
    // sends.
    PackInstances(list);
    canvasVertices.clear();
    canvasIndices.clear();
    canvasDraws.clear();
    painter.Begin(v);
    // Billboards go before the canvas, and draws keep their order, so the canvas covers them.
    painter.DrawBillboards(camera, list.billboards);
    painter.DrawCanvas(list.canvas, lb.scale());
    painter.End();
    UploadFrame();

    glViewport(0, 0, target.x, target.y);
    // The bar colour has to reach the whole target; DrawWorld then clears the viewport's part
    // again in its own colour.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(list.barColor.r, list.barColor.g, list.barColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawWorld(camera, list, vp);
    FlushCanvas();
    // Read before EndFrame, which sets the atlas's counter back to 0.
    stats.textRunsRasterised = atlas->rasterisedThisFrame();
    // Has to follow FlushCanvas: it deletes the textures the atlas retired during this frame,
    // which gathered draws may still name.
    atlas->EndFrame();
    // Hands the queued calls to the driver's thread now: the swap would otherwise run the last
    // of them on this one.
    glFlush();
    stats.canvasItems = painter.itemsDrawn();
    stats.textCacheSize = static_cast<int>(atlas->runCount());
    stats.textureCount = static_cast<int>(textures.size());
  }

  Image ReadPixels() {
    SDL_GL_MakeCurrent(window.window, window.gl);
    const glm::ivec2 s = window.OutputSize();
    Image flipped(s.x, s.y);
    // The back buffer holds the frame until the swap, after which its contents are undefined, so
    // the reading has to come between Render and the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.rgba.data());
    if (glGetError() != GL_NO_ERROR) {
      Log::Error("the frame cannot be read back from OpenGL");
      return {};
    }
    // GL returns the bottom row first, while Image keeps the top row first. With a height of 600,
    // row 0 is copied from row 599.
    Image image(s.x, s.y);
    const std::size_t row = static_cast<std::size_t>(s.x) * 4;
    for (int y = 0; y < s.y; ++y)
      std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                  &flipped.rgba[static_cast<std::size_t>(s.y - 1 - y) * row], row);
    return image;
  }
};

GlRenderer::GlRenderer(Window& window, FontLibrary& fonts, const GlRendererOptions& options)
    : impl_(std::make_unique<Impl>(window, fonts, options)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const Camera& camera, const DrawList& list) { impl_->Render(camera, list); }

Image GlRenderer::ReadPixels() { return impl_->ReadPixels(); }

bool GlRenderer::Screenshot(const std::string& path) {
  Image image = ReadPixels();
  // ReadPixels reports a failed read as an empty image, in which case no file is written.
  if (image.empty()) return false;
  return SavePng(path, image);
}

// The new source is asked only for names not yet in the map; those already looked up keep their
// result, found or missing.
void GlRenderer::SetTextureSource(TextureSource source) { impl_->source = std::move(source); }

// Call it between frames: the old textures are deleted at once. An empty image registers the name
// as missing, so the texture source is not asked for it either.
void GlRenderer::RegisterTexture(const std::string& name, const Image& image) {
  SDL_GL_MakeCurrent(impl_->window.window, impl_->window.gl);
  auto it = impl_->textures.find(name);
  if (it != impl_->textures.end()) {
    glDeleteTextures(1, &it->second.texture.id);
    glDeleteTextures(1, &it->second.grey.id);
    impl_->textures.erase(it);
  }
  Impl::TextureEntry entry;
  if (!image.empty()) entry.texture = UploadRgba(image.rgba.data(), image.width, image.height, image.width);
  // The CPU copy is kept for the grey version, which FindTexture makes only on demand.
  entry.image = image;
  entry.missing = entry.texture.id == 0;
  impl_->textures.emplace(name, std::move(entry));
}

// The numbers describe the last Render; the reference stays valid as long as the renderer and
// changes with each frame.
const RenderStats& GlRenderer::stats() const { return impl_->stats; }

}  // namespace engine
