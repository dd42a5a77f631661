#include "engine/render/View.h"

#include <algorithm>

namespace engine {

int View::AddPass(int order, Pass pass) {
  int id = nextId_++;
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                             [](int o, const Entry& e) { return o < e.order; });
  passes_.insert(at, Entry{id, order, std::move(pass)});
  return id;
}

void View::RemovePass(int id) {
  std::erase_if(passes_, [id](const Entry& e) { return e.id == id; });
}

void View::Build(DrawList& out) const {
  out.Clear();
  // A pass may add or remove passes: walk a copy.
  auto passes = passes_;
  for (auto& e : passes) e.pass(out);
}

}  // namespace engine
