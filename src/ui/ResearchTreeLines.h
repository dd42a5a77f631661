#pragma once
// The lines of a research tree: one from every research to each research of the same tree it
// waits for, straight or with one bend, coloured by how far that path has come (grey: the
// prerequisite is not done; yellow: done, this one is open; green: both done).

#include <vector>

namespace engine {
class GameObject;
}
class UI_ResearchItem;

namespace research_tree_lines {

// Draws into `lines` (its children are reused from one call to the next); the items hold
// their research records and sit in the same coordinate frame as `lines`.
void Draw(engine::GameObject& lines, const std::vector<UI_ResearchItem*>& items);

}  // namespace research_tree_lines
