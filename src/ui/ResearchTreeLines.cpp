/*
 * Turns the prerequisites among the active research items into coloured line segments and shows
 * them as image nodes. Draw first gathers the segments, then gives segment i to the child named
 * Line plus i, creating it if need be, and hides the numbered children left over. Nodes are
 * matched by name alone, so nothing is kept between calls except those children.
 */
#include "ui/ResearchTreeLines.h"

#include <cmath>
#include <string>

#include "core/AtlasManager.h"
#include "core/GameEntry.h"
#include "data/ResearchSweetData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UI_ResearchItem.h"

namespace research_tree_lines {

namespace {

constexpr float kThickness = 14.0f;

struct Segment {
  glm::vec2 from, to;
  engine::Color color;
};

engine::Color PathColor(const ResearchSweetData& child, const ResearchSweetData& parent) {
  // The parent is tested first, so a finished child of an unfinished parent stays grey.
  if (!parent.IsReserached()) return engine::Color::RGBA8(176, 160, 150);
  if (!child.IsReserached()) return engine::Color::RGBA8(247, 183, 51);
  return engine::Color::RGBA8(91, 190, 74);
}

glm::vec2 PositionOf(UI_ResearchItem& item) {
  auto* rt = item.gameObject().GetComponent<engine::ui::RectTransform>();
  return rt ? rt->anchoredPosition() : glm::vec2(0);
}

engine::GameObject& LineNode(engine::GameObject& lines, std::size_t index) {
  const std::string name = "Line" + std::to_string(index);
  for (engine::Transform* child : lines.transform().children())
    if (child->gameObject().name() == name) return child->gameObject();
  engine::GameObject* go = engine::GameObject::Create(name, &lines.transform());
  go->AddComponent<engine::ui::RectTransform>();
  auto* image = go->AddComponent<engine::ui::Image>();
  // Lines must not catch clicks meant for the items.
  image->raycastTarget = false;
  if (AtlasManager* atlases = GameEntry::Atlas()) image->sprite = atlases->LoadSprite(AtlasType::UIAtlas, "Research_Line");
  return *go;
}

void Place(engine::GameObject& go, const Segment& s) {
  auto* rt = go.GetComponent<engine::ui::RectTransform>();
  auto* image = go.GetComponent<engine::ui::Image>();
  if (!rt || !image) return;
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition((s.from + s.to) * 0.5f);
  // Half a thickness is added beyond each end so that two segments meeting at a bend fill the
  // corner: a vertical run of 200 becomes 14 by 214.
  rt->SetSizeDelta({std::abs(s.to.x - s.from.x) + kThickness, std::abs(s.to.y - s.from.y) + kThickness});
  image->color = s.color;
  go.SetActive(true);
}

}  // namespace

void Draw(engine::GameObject& lines, const std::vector<UI_ResearchItem*>& items) {
  std::vector<Segment> segments;
  for (UI_ResearchItem* child : items) {
    if (!child || !child->curResearchData || !child->gameObject().activeSelf()) continue;
    for (const Dependy& need : child->curResearchData->Dependy) {
      if (need.Type != 1) continue;
      for (UI_ResearchItem* parent : items) {
        // A prerequisite that is not among the items, or whose item is inactive, draws no line.
        if (!parent || !parent->curResearchData || parent->curResearchData->ID != need.ID) continue;
        if (!parent->gameObject().activeSelf()) continue;
        const glm::vec2 a = PositionOf(*child), b = PositionOf(*parent);
        const engine::Color color = PathColor(*child->curResearchData, *parent->curResearchData);
        if (a.x == b.x || a.y == b.y) {
          segments.push_back({a, b, color});
        } else {  // up (or down) from the child to the parent's row, then across to it
          // A child at (100, 0) and a parent at (300, 200) bend at (100, 200).
          const glm::vec2 bend(a.x, b.y);
          segments.push_back({a, bend, color});
          segments.push_back({bend, b, color});
        }
      }
    }
  }
  std::size_t i = 0;
  for (; i < segments.size(); ++i) Place(LineNode(lines, i), segments[i]);
  for (engine::Transform* child : lines.transform().children()) {
    const std::string& name = child->gameObject().name();
    // If the last call drew five segments and this one three, Line3 and Line4 are hidden and kept
    // for reuse. A number has to follow Line in the name, since stoul throws when it finds no
    // digits.
    if (name.starts_with("Line") && std::stoul(name.substr(4)) >= i) child->gameObject().SetActive(false);
  }
}

}  // namespace research_tree_lines
