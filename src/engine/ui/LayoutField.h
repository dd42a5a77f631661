#pragma once
// A component's field that the layout pass reads, written like a plain field: a new value
// marks the component's node, so that the next pass lays it out again.
//
//   group->interactable = false;   // the buttons below look disabled after the next pass

namespace engine {
class Component;
}

namespace engine::ui {

// Marks the node of a component for the next layout pass (nothing when it is outside the UI).
void MarkLayoutOf(const Component& owner);

template <typename T>
class LayoutField {
 public:
  LayoutField(const Component* owner, T value) : owner_(owner), value_(value) {}
  LayoutField(const LayoutField&) = delete;
  LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }
  LayoutField& operator=(T value) {
    if (value_ == value) return *this;
    value_ = value;
    MarkLayoutOf(*owner_);
    return *this;
  }
  operator T() const { return value_; }

 private:
  const Component* owner_;
  T value_;
};

}  // namespace engine::ui
