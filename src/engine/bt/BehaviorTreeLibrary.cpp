/*
 * Turns tree files into node trees, a separate one for each owner. The library caches the parsed
 * JSON, or the reason it could not be had, and a short-lived TreeBuilder then walks the document:
 * top-level settings, variables, and the nodes from the root down. Variables and nodes read their
 * fields through a Context, which remembers the keys that were read and puts the place in front of
 * messages. Content errors are gathered rather than stopping at the first, and one error is enough
 * to discard the tree.
 */
#include "engine/bt/BehaviorTreeLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Composites.h"
#include "engine/bt/TaskFields.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/JsonText.h"
#include "engine/res/Resources.h"

namespace engine::bt {

using json = nlohmann::json;

namespace {

constexpr const char* kFolder = "BehaviorTrees";

// Matches exactly, case included; no value means an unknown word, which BuildNode reports.
std::optional<AbortType> ParseAbort(const std::string& s) {
  if (s == "None") return AbortType::None;
  if (s == "Self") return AbortType::Self;
  if (s == "LowerPriority") return AbortType::LowerPriority;
  if (s == "Both") return AbortType::Both;
  return std::nullopt;
}

}  // namespace

// Builds one tree from a parsed file, collecting every content error.
class TreeBuilder {
 public:
  TreeBuilder(BehaviorTree& owner, std::string file) : owner_(owner), file_(std::move(file)) {}

  std::unique_ptr<Tree> Build(const json& doc, std::string_view defaultName);
  std::vector<std::string> errors;

 private:
  // Where a message belongs: a node or a variable, and the field being read.
  class Context final : public TaskFields, public ValueContext {
   public:
    Context(TreeBuilder& b, std::string where, const json* entry) : b_(b), where_(std::move(where)), entry_(entry) {}

    // Marks a key as read only when it is present, so the check after reading can report the keys
    // nobody asked for. An absent key gives an empty view, not an error.
    JsonView Take(std::string_view key) override {
      if (!entry_ || !entry_->is_object()) return JsonView();
      auto it = entry_->find(key);
      if (it == entry_->end()) return JsonView();
      taken_.insert(std::string(key));
      return JsonView(&*it);
    }
    ValueContext& context() override { return *this; }
    void Error(const std::string& message) override {
      std::string at = b_.file_ + ": " + where_;
      if (!field_.empty()) at += ": field \"" + field_ + "\"";
      b_.errors.push_back(at + ": " + message);
    }
    // Object paths are not looked up here; the lookup is queued in the tree. The closure takes the
    // owner pointer and the finished message text, not this, since the context ends with the
    // reading of its entry. The owner must still exist when it runs, and assign is called with
    // null too if the path leads nowhere.
    void DeferObject(std::string path, std::function<void(GameObject*)> assign) override {
      std::string at = b_.file_ + ": " + where_ + (field_.empty() ? "" : ": field \"" + field_ + "\"");
      BehaviorTree* owner = &b_.owner_;
      b_.tree_->deferred_.push_back([owner, path = std::move(path), assign = std::move(assign), at] {
        GameObject* go = ReferenceResolver(owner->gameObject()).Resolve(path);
        if (!go) Log::Warning(at + ": no object at \"" + path + "\"");
        assign(go);
      });
    }
    bool Taken(const std::string& key) const { return taken_.count(key) > 0; }
    void SetField(std::string name) { field_ = std::move(name); }

   protected:
    // Answers the tree's own shared variable, not a copy, or null after an error. The type must
    // match exactly, with no conversion, and the variable must have been read already, which Build
    // ensures by reading variables before nodes.
    std::shared_ptr<SharedVariable> FindVariable(JsonView binding, std::type_index valueType) override {
      JsonView name = binding.Find("var");
      if (!name.isString() || binding.size() != 1)
        return Error("a binding is {\"var\": \"variable name\"}, not " + binding.Dump()), nullptr;
      auto var = b_.tree_->variable(name.asString());
      if (!var) return Error("the tree has no variable \"" + name.asString() + "\""), nullptr;
      if (var->valueType() != valueType) {
        Error("variable \"" + name.asString() + "\" is a " + var->typeName() + "; this field needs a " +
              SharedVariableRegistry::Global().NameOf(valueType));
        return nullptr;
      }
      return var;
    }
    void EnterField(std::string_view key) override { field_ = std::string(key); }
    void LeaveField() override { field_.clear(); }

   private:
    TreeBuilder& b_;
    std::string where_;
    const json* entry_;
    std::string field_;
    std::set<std::string> taken_;
  };

  void ReadVariables(const json& vars);
  std::unique_ptr<Node> BuildNode(const json& j, const std::string& pointer);

  BehaviorTree& owner_;
  std::string file_;
  // Borrowed from the unique_ptr in Build; nodes keep this pointer, which stays good when
  // ownership of the tree moves on.
  Tree* tree_ = nullptr;
};

// Extra keys still count as a binding here: {"var": "a", "x": 1} passes, and FindVariable refuses
// it for its size of 2.
bool TaskFields::IsBinding(JsonView v) { return v.isObject() && v.Find("var").valid(); }

void TreeBuilder::ReadVariables(const json& vars) {
  if (!vars.is_object()) {
    errors.push_back(file_ + ": \"variables\" is an object of name: {\"type\", \"value\"}");
    return;
  }
  for (auto& [name, entry] : vars.items()) {
    Context ctx(*this, "variable \"" + name + "\"", &entry);
    if (!entry.is_object()) {
      ctx.Error("expected {\"type\": ..., \"value\": ...}, not " + entry.dump());
      continue;
    }
    JsonView type = ctx.Take("type");
    if (!type.isString()) {
      ctx.Error("needs a \"type\" (a shared variable type such as \"SharedString\")");
      continue;
    }
    auto var = SharedVariableRegistry::Global().Make(type.asString());
    if (!var) {
      ctx.Error("unknown type \"" + type.asString() + "\"");
      continue;
    }
    var->SetIdentity(name, type.asString());
    // Entered before its value is read, so a bad value does not also make the nodes bound to it
    // report a missing variable.
    tree_->variables_.emplace(name, var);
    if (JsonView value = ctx.Take("value"); value.valid()) {
      ctx.SetField("value");
      var->ReadValue(value, ctx);
      ctx.SetField({});
    }
    for (auto& [key, _] : entry.items())
      if (!ctx.Taken(key) && key != "comment") ctx.Error("unknown key \"" + key + "\"");
  }
}

// Builds the node at pointer and, by recursion, what lies below it. Null means an error was
// already added, so callers skip the child and go on to find further errors; the list makes Build
// fail in the end.
std::unique_ptr<Node> TreeBuilder::BuildNode(const json& j, const std::string& pointer) {
  if (!j.is_object()) {
    errors.push_back(file_ + ": node " + pointer + ": a node is an object with a \"type\", not " + j.dump());
    return nullptr;
  }
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) {
    errors.push_back(file_ + ": node " + pointer + ": needs a \"type\"");
    return nullptr;
  }
  const std::string typeName = type->get<std::string>();
  std::string label = "node " + pointer + " (" + typeName;
  auto nameIt = j.find("name");
  if (nameIt != j.end() && nameIt->is_string()) label += " \"" + nameIt->get<std::string>() + "\"";
  label += ")";
  Context ctx(*this, label, &j);

  auto factory = TaskRegistry::Global().Find(typeName);
  if (!factory) {
    ctx.Error("unknown task type \"" + typeName + "\"");
    return nullptr;
  }
  std::unique_ptr<Node> node = factory();
  // Set before ReadFields runs, since Node::gameObject() dereferences owner_.
  node->typeName_ = typeName;
  node->owner_ = &owner_;
  node->tree_ = tree_;
  if (nameIt != j.end()) {
    if (nameIt->is_string()) node->name_ = nameIt->get<std::string>();
    else ctx.Error("\"name\" is a text");
  }
  node->ReadFields(ctx);

  auto* parent = dynamic_cast<ParentNode*>(node.get());
  auto* composite = dynamic_cast<Composite*>(node.get());
  if (auto abort = j.find("abort"); abort != j.end()) {
    // A Parallel is a Composite too, but it does not go through RunInOrder, where aborts are
    // checked.
    bool ordered = composite && !dynamic_cast<Parallel*>(composite);
    std::optional<AbortType> a = abort->is_string() ? ParseAbort(abort->get<std::string>()) : std::nullopt;
    if (!ordered) ctx.Error("\"abort\" belongs to a Sequence or Selector");
    else if (!a) ctx.Error("\"abort\" is \"None\", \"Self\", \"LowerPriority\" or \"Both\", not " + abort->dump());
    else composite->abortType = *a;
  }
  auto children = j.find("children");
  auto child = j.find("child");
  if (!parent) {
    if (children != j.end() || child != j.end()) ctx.Error("a task has no children");
  } else if (parent->maxChildren() == 1) {
    if (children != j.end()) ctx.Error("a decorator has one \"child\", not \"children\"");
    if (child == j.end()) ctx.Error("needs a \"child\"");
    else if (auto c = BuildNode(*child, pointer + "/child")) parent->AddChild(std::move(c));
  } else {
    if (child != j.end()) ctx.Error("a composite has \"children\", not \"child\"");
    // Children may be missing or empty: such a Sequence succeeds and such a Selector fails as soon
    // as it runs.
    if (children != j.end()) {
      if (!children->is_array()) {
        ctx.Error("\"children\" is a list of nodes");
      } else {
        for (std::size_t i = 0; i < children->size(); ++i)
          if (auto c = BuildNode((*children)[i], pointer + "/children/" + std::to_string(i)))
            parent->AddChild(std::move(c));
      }
    }
  }
  // Keys that BuildNode handles itself, without Take. Those out of place were reported above, so
  // the check here leaves them alone.
  static const std::set<std::string> structural = {"type", "name", "comment", "children", "child", "abort"};
  for (auto& [key, _] : j.items())
    if (!structural.count(key) && !ctx.Taken(key)) ctx.Error("unknown field \"" + key + "\"");
  return node;
}

std::unique_ptr<Tree> TreeBuilder::Build(const json& doc, std::string_view defaultName) {
  auto tree = std::make_unique<Tree>();
  tree_ = tree.get();
  tree->file_ = file_;
  tree->name_ = std::string(defaultName);
  if (!doc.is_object()) {
    errors.push_back(file_ + ": a tree file is a JSON object with \"root\"");
    return nullptr;
  }
  for (auto& [key, value] : doc.items()) {
    if (key == "name") {
      if (value.is_string()) tree->name_ = value.get<std::string>();
      else errors.push_back(file_ + ": \"name\" is a text");
    } else if (key == "restartWhenComplete") {
      if (value.is_boolean()) tree->restartWhenComplete = value.get<bool>();
      else errors.push_back(file_ + ": \"restartWhenComplete\" is true or false");
    } else if (key != "variables" && key != "root" && key != "comment") {
      errors.push_back(file_ + ": unknown key \"" + key + "\"");
    }
  }
  // Variables come before the root wherever they stand in the file, since node fields look them up
  // while being read.
  if (auto vars = doc.find("variables"); vars != doc.end()) ReadVariables(*vars);
  auto root = doc.find("root");
  if (root == doc.end()) errors.push_back(file_ + ": needs a \"root\" node");
  else tree->root_ = BuildNode(*root, "/root");
  // A child that failed leaves just a gap in the tree, so the error list, not a null root,
  // decides.
  if (!errors.empty()) return nullptr;
  return tree;
}

struct BehaviorTreeLibrary::Cache {
  // Holds either a document or the error text. Failures are kept as well, so a missing file is not
  // looked for again until ClearCache, though each Build logs it.
  struct Entry {
    std::shared_ptr<const json> doc;
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> files;
};

// Defined here, where Cache is complete, as unique_ptr needs for deleting it.
BehaviorTreeLibrary::BehaviorTreeLibrary() : cache_(std::make_unique<Cache>()) {}
BehaviorTreeLibrary::~BehaviorTreeLibrary() = default;

void BehaviorTreeLibrary::ClearCache() { cache_->files.clear(); }

namespace {

std::shared_ptr<const json> Parse(std::string_view text, const std::string& file, std::string& error) {
  json doc;
  JsonError bad;
  if (!ParseJson(text, doc, bad)) {
    error = bad.Format(file);
    return nullptr;
  }
  return std::make_shared<const json>(std::move(doc));
}

std::unique_ptr<Tree> Fail(const std::string& message, std::string* error) {
  Log::Error(message);
  if (error) *error = message;
  return nullptr;
}

// Joins the errors with line breaks into one message, so three faults make one log entry of three
// lines.
std::unique_ptr<Tree> BuildDoc(const json& doc, const std::string& file, std::string_view name,
                               BehaviorTree& owner, std::string* error) {
  TreeBuilder builder(owner, file);
  auto tree = builder.Build(doc, name);
  if (!tree) {
    std::string message;
    for (auto& e : builder.errors) message += (message.empty() ? "" : "\n") + e;
    return Fail(message, error);
  }
  return tree;
}

}  // namespace

std::unique_ptr<Tree> BehaviorTreeLibrary::Build(std::string_view name, BehaviorTree& owner, std::string* error) {
  const std::string file = std::string(kFolder) + "/" + std::string(name) + ".json";
  // Checked before the name is used to read a file or fill the cache.
  if (!Resources::IsSafeName(name))
    return Fail("behaviour tree name \"" + std::string(name) + "\" is not a plain asset name", error);
  auto it = cache_->files.find(name);
  if (it == cache_->files.end()) {
    Cache::Entry entry;
    std::string why;
    if (auto text = Resources::Get().ReadText(file, &why)) entry.doc = Parse(*text, file, entry.error);
    else entry.error = "behaviour tree \"" + std::string(name) + "\": " + why;
    it = cache_->files.emplace(std::string(name), std::move(entry)).first;
  }
  if (!it->second.doc) return Fail(it->second.error, error);
  // Only the JSON is shared; variables and nodes are made anew for the owner, and content errors
  // are found and logged again on each call.
  return BuildDoc(*it->second.doc, file, name, owner, error);
}

// The file is not opened and nothing is cached. Its stem is the default name: "a/Guard.json" gives
// "Guard", unless the text has its own "name".
std::unique_ptr<Tree> BehaviorTreeLibrary::BuildFromText(std::string_view text, std::string_view file,
                                                         BehaviorTree& owner, std::string* error) {
  std::string why;
  auto doc = Parse(text, std::string(file), why);
  if (!doc) return Fail(why, error);
  std::string stem = std::filesystem::path(file).stem().string();
  return BuildDoc(*doc, std::string(file), stem, owner, error);
}

std::vector<std::string> BehaviorTreeLibrary::Names() const {
  std::vector<std::string> out;
  std::error_code ec;
  const auto dir = Resources::Get().root() / kFolder;
  // A missing folder sets ec and gives an empty list; subfolders are not searched.
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine::bt
