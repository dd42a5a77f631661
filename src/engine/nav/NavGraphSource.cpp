/*
 * Builds a navigation graph from scene data. The factory reads the fields into the component,
 * Awake turns them into nodes and links, and OnDestroy takes the graph away. Nodes must all be
 * added before links, because Connect ignores ids that do not exist yet.
 */
#include "engine/nav/NavGraphSource.h"

#include <nlohmann/json.hpp>

#include "engine/nav/Navigation.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

void NavGraphSource::Awake() {
  NavGraph* g = Navigation::Get().CreateGraph(index, graphName);
  if (!g) return;
  // The graph starts empty, so ids follow the order of adding: with three listed points, the first
  // child is node 3.
  for (const glm::vec3& p : nodes) g->AddNode(transform().TransformPoint(p));
  if (childNodes)
    for (Transform* child : transform().children()) g->AddNode(child->position());
  for (auto [a, b] : links) g->Connect(a, b);
  if (maxDistance > 0) g->ConnectWithin(maxDistance);
}

void NavGraphSource::OnDestroy() {
  if (auto* rt = Runtime::CurrentOrNull()) rt->System<Navigation>().RemoveGraph(index);
}

namespace {

Component* MakeNavGraphSource(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* s = go.AddComponent<NavGraphSource>();
  ReadField(f, "index", s->index, ctx);
  ReadField(f, "name", s->graphName, ctx);
  ReadField(f, "maxDistance", s->maxDistance, ctx);
  ReadField(f, "childNodes", s->childNodes, ctx);
  // Awake stops on such an index too, as CreateGraph answers null for it.
  if (s->index < 0 || s->index >= kNavGraphCount) ctx.Error("field \"index\": a graph index 0..31");
  if (auto it = f.find("nodes"); it != f.end()) {
    if (!it->is_array()) return ctx.Error("field \"nodes\": a list of [x, y, z]"), s;
    for (std::size_t i = 0; i < it->size(); ++i) {
      glm::vec3 p{0.0f};
      // Points read before a bad one stay in the list, and the links are then not read.
      if (!detail::ReadVec((*it)[i], &p.x, 3)) return ctx.Error("field \"nodes\": a list of [x, y, z]"), s;
      s->nodes.push_back(p);
    }
  }
  if (auto it = f.find("links"); it != f.end()) {
    const char* what = "field \"links\": a list of [node, node] pairs of listed nodes";
    if (!it->is_array()) return ctx.Error(what), s;
    for (auto& l : *it) {
      // The type is checked first because get<int> would quietly cut 1.5 down to 1.
      if (!l.is_array() || l.size() != 2 || !l[0].is_number_integer() || !l[1].is_number_integer())
        return ctx.Error(what), s;
      int a = l[0].get<int>(), b = l[1].get<int>();
      // Links may name child nodes too, which are counted only at Awake; reject only negatives.
      if (a < 0 || b < 0) return ctx.Error(what), s;
      s->links.emplace_back(a, b);
    }
  }
  return s;
}

}  // namespace

SW_REGISTER_COMPONENT(NavGraphSource, MakeNavGraphSource);

}  // namespace engine
