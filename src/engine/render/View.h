#pragma once
// What a frame shows and where its input goes, per Runtime. The world and the UI each add a
// draw pass (lower order draws first); the main camera's component keeps `camera` up to
// date; the UI's input router takes the input. The window loop and screenshots build the
// frame's draw list through Build, so headless screenshots show the same as the window.

#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/Runtime.h"

namespace engine {

class View : public FrameSystem {
 public:
  using Pass = std::function<void(DrawList&)>;
  using InputHandler = std::function<void(const InputEvent&)>;

  static View& Get() { return Runtime::Current().System<View>(); }

  Camera camera;

  // Answers an id for RemovePass.
  int AddPass(int order, Pass pass);
  void RemovePass(int id);
  void Build(DrawList& out) const;

  void SetInputHandler(InputHandler handler) { input_ = std::move(handler); }
  void Dispatch(const InputEvent& event) const {
    if (input_) input_(event);
  }

 private:
  struct Entry {
    int id;
    int order;
    Pass pass;
  };
  std::vector<Entry> passes_;
  int nextId_ = 1;
  InputHandler input_;
};

}  // namespace engine
