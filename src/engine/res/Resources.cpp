/*
 * Turns JSON templates and scenes into trees of GameObjects. A load takes the parsed file from the
 * cache or reads it, expands "template" links by laying the referring node over the file it names,
 * and creates the objects below an inactive holder. The roots then leave the holder, references
 * are resolved, and last of all the roots get their active flags. One Build gathers the errors of
 * all these steps, so a load can report several at once, and a single error is enough to discard
 * the tree. Loads share the cached documents, which stay const; merging works on copies.
 */
#include "engine/res/Resources.h"

#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/res/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// Limits how many "template" links Expand follows in a row for one node. Depth starts at 0 and the
// test is depth > 16, so 17 links are followed and an 18th is refused.
constexpr int kMaxTemplateDepth = 16;

// A member of a node that should be a string (or a bool); anything else reads as the fallback
// and is reported where the node is built.
std::string StringMember(const json& node, const char* key, const char* fallback = "") {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool BoolMember(const json& node, const char* key, bool fallback) {
  auto it = node.find(key);
  return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The first match wins when names repeat. The pointer refers into the array, so it must be used
// before the array grows.
json* FindChildNamed(json& children, const std::string& name) {
  for (auto& c : children)
    if (c.is_object() && StringMember(c, "name") == name) return &c;
  return nullptr;
}

// Lays an override node over a template node.
void Merge(json& base, const json& over) {
  // Members missing from over keep the template's value; those not handled specially below are
  // replaced whole.
  for (auto it = over.begin(); it != over.end(); ++it) {
    const std::string& key = it.key();
    // base is already expanded, so copying this key would make the result look like an unexpanded
    // reference.
    if (key == "template") continue;
    if (key == "components" && it->is_array()) {
      json& comps = base["components"];
      if (!comps.is_array()) comps = json::array();
      for (const auto& oc : *it) {
        json* target = nullptr;
        if (oc.is_object() && oc.contains("type"))
          for (auto& bc : comps)
            if (bc.is_object() && StringMember(bc, "type") == StringMember(oc, "type")) {
              target = &bc;
              break;
            }
        if (target) {
          // update replaces member by member: {type: Light, range: 5, power: 1} overlaid with
          // {type: Light, power: 2} keeps range 5 and gets power 2. Nested objects and lists are
          // replaced, not merged.
          target->update(oc);
        } else {
          comps.push_back(oc);
        }
      }
    } else if (key == "children" && it->is_array()) {
      json& kids = base["children"];
      if (!kids.is_array()) kids = json::array();
      for (const auto& oc : *it) {
        json* target = nullptr;
        // An override child that names its own template is always added as a new child, even if
        // its name is already taken.
        if (oc.is_object() && !oc.contains("template") && oc.contains("name"))
          target = FindChildNamed(kids, StringMember(oc, "name"));
        if (target) {
          // The target may still hold an unexpanded "template" of its own. The override then joins
          // its members and takes effect when Node expands that child.
          Merge(*target, oc);
        } else {
          kids.push_back(oc);
        }
      }
    } else {
      base[key] = *it;
    }
  }
}

}  // namespace

// Keys are paths relative to the root, such as "Prefabs/Airship.json". The shared_ptr keeps a
// document alive for a load in progress even if the cache is cleared.
struct Resources::Cache {
  std::map<std::string, std::shared_ptr<const json>> parsed;
};

Resources::Resources() : cache_(std::make_unique<Cache>()) {}
Resources::~Resources() = default;

// Cache keys do not contain the root, so entries from the old folder would otherwise answer for
// the new one.
void Resources::SetRoot(std::filesystem::path assetsDir) {
  root_ = std::move(assetsDir);
  ClearCache();
}

void Resources::ClearCache() { cache_->parsed.clear(); }

// Refuses ".." anywhere in the name, so "a..b" fails too. ReadText is looser: it takes subfolders
// and refuses ".." only as a whole path part.
bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath, std::string* error) const {
  std::filesystem::path rel(relativePath);
  // Joining an absolute path to root_ would discard root_, so such paths are refused before the
  // join.
  bool safe = !relativePath.empty() && !rel.is_absolute();
  for (const auto& part : rel)
    if (part == "..") safe = false;
  if (!safe) {
    if (error) *error = "asset path \"" + std::string(relativePath) + "\" leaves the assets folder";
    return std::nullopt;
  }
  std::filesystem::path full = root_ / rel;
  // Binary mode keeps the bytes as they are on disk, so no line ending is converted.
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    if (error) *error = full.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Tells only whether the file is there; it may still fail to parse or build.
bool Resources::Exists(std::string_view folder, std::string_view name) const {
  if (!IsSafeName(folder) || !IsSafeName(name)) return false;
  return std::filesystem::is_regular_file(root_ / folder / (std::string(name) + ".json"));
}

namespace {

struct Build {
  Resources& res;
  std::vector<std::string> errors;
  // A deque, because emplace_back leaves references to its elements valid. Node holds ctx while
  // its children add contexts, and deferred closures keep such references too; a vector could move
  // the elements.
  std::deque<FieldContext> contexts;  // kept until references are resolved

  std::shared_ptr<const json> LoadFile(const std::string& folder, const std::string& name,
                                       std::map<std::string, std::shared_ptr<const json>>& cache) {
    std::string rel = folder + "/" + name + ".json";
    if (!Resources::IsSafeName(name)) {
      errors.push_back("template name \"" + name + "\" is refused: asset names may not contain '/', '\\' or \"..\"");
      return nullptr;
    }
    if (auto it = cache.find(rel); it != cache.end()) return it->second;
    std::string why;
    auto text = res.ReadText(rel, &why);
    if (!text) {
      errors.push_back("missing template \"" + name + "\" (" + why + ")");
      return nullptr;
    }
    json doc;
    JsonError bad;
    if (!ParseJson(*text, doc, bad)) {
      errors.push_back(bad.Format(rel));
      return nullptr;
    }
    auto parsed = std::make_shared<const json>(std::move(doc));
    // Only parsed documents are stored, so after a failure the next load reads the file again.
    cache.emplace(rel, parsed);
    return parsed;
  }

  // Expands "template" references of a node into one plain node.
  bool Expand(const json& node, json& out, const std::string& file,
              std::map<std::string, std::shared_ptr<const json>>& cache, int depth) {
    if (!node.is_object()) {
      errors.push_back(file + ": a node must be a JSON object");
      return false;
    }
    if (!node.contains("template")) {
      // Children are not expanded here; Node does that when it reaches each of them.
      out = node;
      return true;
    }
    if (depth > kMaxTemplateDepth) {
      errors.push_back(file + ": templates nest too deep (a template that includes itself?)");
      return false;
    }
    const json& t = node["template"];
    if (!t.is_string()) {
      errors.push_back(file + ": \"template\" must be a template name");
      return false;
    }
    auto base = LoadFile("Prefabs", t.get<std::string>(), cache);
    if (!base) return false;
    json expanded;
    // The named template may itself start from another, so it is expanded first and this node is
    // laid over the finished result.
    if (!Expand(*base, expanded, "Prefabs/" + t.get<std::string>() + ".json", cache, depth + 1)) return false;
    Merge(expanded, node);
    out = std::move(expanded);
    return true;
  }

  // Builds one node and its children, depth first. It answers null only when expansion fails;
  // other errors are recorded and building goes on, so that one load reports as many as it can.
  GameObject* Node(const json& raw, Transform* parent, const std::string& file, const std::string& path,
                   std::map<std::string, std::shared_ptr<const json>>& cache, int depth) {
    json node;
    if (!Expand(raw, node, file, cache, depth)) return nullptr;
    std::string name = StringMember(node, "name", "GameObject");
    // Gives error messages a position such as "Ship/Deck/Lamp".
    std::string here = path.empty() ? name : path + "/" + name;
    GameObject* go = GameObject::Create(name, parent);
    FieldContext& ctx = contexts.emplace_back(*go, file, here);
    ctx.SetErrorSink(&errors);
    if (auto it = node.find("active"); it != node.end() && !it->is_boolean()) ctx.Error("\"active\" must be true or false");
    if (parent) go->SetActive(BoolMember(node, "active", true));
    int layer = 0;
    if (ReadField(node, "layer", layer, ctx)) go->SetLayer(layer);
    // v is reused for all three reads. That works because a setter runs only when ReadField has
    // just stored a new value, so a position cannot leak into the scale.
    glm::vec3 v(0);
    if (ReadField(node, "position", v, ctx)) go->transform().SetLocalPosition(v);
    if (ReadField(node, "rotation", v, ctx)) go->transform().SetLocalEulerAngles(v);
    if (ReadField(node, "scale", v, ctx)) go->transform().SetLocalScale(v);
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->tag = it->get<std::string>();
    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) {
        ctx.Error("\"components\" must be a list");
      } else {
        for (const auto& c : *it) {
          std::string type = c.is_object() ? StringMember(c, "type") : std::string();
          ComponentFactory make = ComponentRegistry::Global().Find(type);
          if (!make) {
            ctx.Error("unknown component type \"" + type + "\"");
            continue;
          }
          make(*go, c, ctx);
        }
      }
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) {
        ctx.Error("\"children\" must be a list");
      } else {
        // The result can be ignored: a child that fails has left an entry in errors, which fails
        // the whole load.
        for (const auto& child : *it) Node(child, &go->transform(), file, here, cache, depth);
      }
    }
    return go;
  }

  // Must run after the whole tree exists, since a reference may point to an object built later
  // than the one holding it.
  void Resolve() {
    for (auto& ctx : contexts) {
      ReferenceResolver resolver(ctx.object());
      for (auto& d : ctx.deferred()) d(resolver);
    }
  }

  // Activates or fails the built tree; answers the root on success.
  GameObject* Finish(GameObject* root, bool active, std::string* error) {
    if (root) Resolve();
    if (!errors.empty() || !root) {
      std::string all;
      for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
      Log::Error(all);
      if (error) *error = all;
      if (root) GameObject::Destroy(root);
      return nullptr;
    }
    root->SetActive(active);
    return root;
  }
};

}  // namespace

GameObject* Resources::InstantiateFrom(std::string_view folder, std::string_view name, Transform* parent,
                                       std::string* error) {
  Build b{*this, {}, {}};
  auto tmpl = b.LoadFile(std::string(folder), std::string(name), cache_->parsed);
  GameObject* root = nullptr;
  bool active = true;
  if (tmpl) {
    std::string file = std::string(folder) + "/" + std::string(name) + ".json";
    // Built inactive so that no hook runs before every field and reference is set.
    GameObject* holder = GameObject::Create("(loading)", parent);
    holder->SetActive(false);
    root = b.Node(*tmpl, &holder->transform(), file, "", cache_->parsed, 0);
    if (root) {
      // Node has put the file's flag on the root. It is read before being overwritten, so that
      // Finish can restore it after the references are resolved.
      active = root->activeSelf();
      root->SetActive(false);
      // The root must leave the holder before the holder is destroyed.
      root->transform().SetParent(parent, false);
    }
    GameObject::Destroy(holder);
  }
  return b.Finish(root, active, error);
}

GameObject* Resources::Instantiate(std::string_view name, Transform* parent, std::string* error) {
  return InstantiateFrom("Prefabs", name, parent, error);
}

bool Resources::LoadScene(std::string_view name, std::string* error) {
  Build b{*this, {}, {}};
  auto scene = b.LoadFile("Scenes", std::string(name), cache_->parsed);
  // With a null root Finish logs the errors and answers null, so this expression is false.
  if (!scene) return b.Finish(nullptr, false, error) != nullptr;
  std::string file = "Scenes/" + std::string(name) + ".json";
  const json* roots = scene->is_object() ? &(*scene)["roots"] : nullptr;
  if (!roots || !roots->is_array()) {
    b.errors.push_back(file + ": a scene is { \"roots\": [ nodes ] }");
    return b.Finish(nullptr, false, error) != nullptr;
  }
  GameObject* holder = GameObject::Create("(loading)");
  holder->SetActive(false);
  for (const auto& node : *roots) b.Node(node, &holder->transform(), file, "", cache_->parsed, 0);
  // Roots go to the scene root inactive, then come alive together as the file says.
  std::vector<std::pair<GameObject*, bool>> built;
  // Moving a root out shortens the holder's child list, so index 0 is the next one each time and
  // the loop ends when none are left.
  while (holder->transform().childCount() > 0) {
    GameObject* go = &holder->transform().GetChild(0)->gameObject();
    built.emplace_back(go, go->activeSelf());
    go->SetActive(false);
    go->transform().SetParent(nullptr, false);
  }
  GameObject::Destroy(holder);
  // Called directly because Finish handles a single root and a scene may have several.
  b.Resolve();
  if (!b.errors.empty()) {
    // One error in any root discards them all, so a scene is never left half loaded.
    for (auto& [go, _] : built) GameObject::Destroy(go);
    return b.Finish(nullptr, false, error) != nullptr;
  }
  for (auto& [go, active] : built) go->SetActive(active);
  return true;
}

}  // namespace engine
