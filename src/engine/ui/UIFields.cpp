// The UI components that templates may name, with their fields. Colours are "#RRGGBB(AA)",
// a named colour or [r, g, b(, a)] in 0..1; sprites are "Atlas/Sprite"; references are paths
// to other nodes of the template; enumerations are their member names ("MiddleCenter").

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

using nlohmann::json;

// False means out was left alone, either because the key is absent (silent) or because its value
// is no colour (reported). Callers can therefore pass a component's field directly and keep its
// default.
bool ReadColor(const json& f, const char* key, Color& out, FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (it->is_string()) {
    if (auto c = ParseColor(it->get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
    // Collected here first, so a bad element cannot leave out half written. Alpha starts at 1: [1,
    // 0.5, 0] gives (1, 0.5, 0, 1).
    float v[4] = {1, 1, 1, 1};
    bool ok = true;
    for (std::size_t i = 0; i < it->size(); ++i) {
      ok = ok && (*it)[i].is_number();
      if (ok) v[i] = (*it)[i].get<float>();
    }
    if (ok) {
      out = {v[0], v[1], v[2], v[3]};
      return true;
    }
  }
  // Reached by an unparsable string, an array of another length, a non-number inside it, or
  // another JSON type.
  ctx.Error(std::string("field \"") + key + "\": expected a colour (\"#RRGGBB\", a colour name or [r, g, b, a])");
  return false;
}

// The position of the matching name is cast to the enum, so names must list the enumerators in
// declaration order, counting from 0 without gaps. With the transitions table below, "SpriteSwap"
// is found at index 2 and becomes Transition::SpriteSwap. Matching is exact, case included;
// reordering an enum without its table would silently select the wrong member.
template <typename E, std::size_t N>
bool ReadEnum(const json& f, const char* key, E& out, const char* const (&names)[N], FieldContext& ctx) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  if (it->is_string()) {
    std::string v = it->get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
      if (v == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
  }
  std::string expected;
  for (std::size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
  ctx.Error(std::string("field \"") + key + "\": expected one of " + expected);
  return false;
}

// True means the field was read, not that a sprite was found: an empty name clears out to null,
// and so does a name Find does not know.
bool ReadSprite(const json& f, const char* key, SpritePtr& out, FieldContext& ctx) {
  std::string name;
  if (!ReadField(f, key, name, ctx)) return false;
  out = name.empty() ? nullptr : SpriteAtlases::Get().Find(name);  // a missing sprite logs and draws plain
  return true;
}

// Shared by text alignment and the childAlignment of the layout groups. ReadEnum casts the index,
// so the order is binding: "MiddleCenter" gives 4.
const char* const kTextAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

void ReadGraphic(const json& f, Graphic& g, FieldContext& ctx) {
  ReadColor(f, "color", g.color, ctx);
  ReadField(f, "raycastTarget", g.raycastTarget, ctx);
}

// The part shared by buttons, toggles, sliders and input fields. Interactable goes through its
// setter because the flag is private; the look fields are written directly, and changing them does
// not itself refresh what is shown. Without "targetGraphic" the reference stays unset, which
// Selectable takes to mean the graphic of the same object.
void ReadSelectable(const json& f, Selectable& s, FieldContext& ctx) {
  bool interactable = true;
  if (ReadField(f, "interactable", interactable, ctx)) s.SetInteractable(interactable);
  static const char* const transitions[] = {"None", "ColorTint", "SpriteSwap"};
  ReadEnum(f, "transition", s.transition, transitions, ctx);
  ReadColor(f, "normalColor", s.colors.normalColor, ctx);
  ReadColor(f, "pressedColor", s.colors.pressedColor, ctx);
  ReadColor(f, "disabledColor", s.colors.disabledColor, ctx);
  ReadField(f, "colorMultiplier", s.colors.colorMultiplier, ctx);
  ReadSprite(f, "pressedSprite", s.spriteState.pressedSprite, ctx);
  ReadSprite(f, "disabledSprite", s.spriteState.disabledSprite, ctx);
  ReadRef(f, "targetGraphic", s.targetGraphic, ctx);
}

// The order differs from a sprite's border, which runs left, top, right, bottom. Here [10, 20, 5,
// 8] is left 10, right 20, top 5, bottom 8.
bool ReadPadding(const json& f, RectOffset& out, FieldContext& ctx) {
  glm::vec4 p(0);
  if (!ReadField(f, "padding", p, ctx)) return false;
  out = {p.x, p.y, p.z, p.w};  // left, right, top, bottom
  return true;
}

Component* MakeRectTransform(GameObject& go, const json& f, FieldContext& ctx) {
  // Takes over a RectTransform the object already has, unlike the other factories here, which add
  // their component unconditionally.
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) rt = go.AddComponent<RectTransform>();
  glm::vec2 v;
  // The fields are applied in this fixed order, whatever their order in the template: anchors and
  // pivot first, then size and position. An absent field calls no setter and so keeps the present
  // value.
  if (ReadField(f, "anchorMin", v, ctx)) rt->SetAnchorMin(v);
  if (ReadField(f, "anchorMax", v, ctx)) rt->SetAnchorMax(v);
  if (ReadField(f, "pivot", v, ctx)) rt->SetPivot(v);
  if (ReadField(f, "sizeDelta", v, ctx)) rt->SetSizeDelta(v);
  if (ReadField(f, "anchoredPosition", v, ctx)) rt->SetAnchoredPosition(v);
  return rt;
}

Component* MakeImage(GameObject& go, const json& f, FieldContext& ctx) {
  auto* img = go.AddComponent<Image>();
  ReadGraphic(f, *img, ctx);
  ReadSprite(f, "sprite", img->sprite, ctx);
  static const char* const types[] = {"Simple", "Sliced", "Filled"};
  ReadEnum(f, "imageType", img->type, types, ctx);  // "type" names the component
  static const char* const methods[] = {"None", "Horizontal", "Vertical", "Radial360"};
  ReadEnum(f, "fillMethod", img->fillMethod, methods, ctx);
  float amount = 1;
  if (ReadField(f, "fillAmount", amount, ctx)) img->SetFillAmount(amount);
  ReadField(f, "fillOrigin", img->fillOrigin, ctx);
  ReadField(f, "fillClockwise", img->fillClockwise, ctx);
  ReadField(f, "preserveAspect", img->preserveAspect, ctx);
  ReadField(f, "grey", img->grey, ctx);
  // An action rather than a stored setting: only true has an effect. It comes last so that the
  // sprite is already in place when SetNativeSize runs.
  bool native = false;
  if (ReadField(f, "nativeSize", native, ctx) && native) img->SetNativeSize();
  return img;
}

Component* MakeText(GameObject& go, const json& f, FieldContext& ctx) {
  auto* t = go.AddComponent<Text>();
  ReadGraphic(f, *t, ctx);
  ReadField(f, "text", t->text, ctx);
  ReadField(f, "fontSize", t->fontSize, ctx);
  ReadEnum(f, "alignment", t->alignment, kTextAnchors, ctx);
  ReadField(f, "wrap", t->wrap, ctx);
  ReadField(f, "truncate", t->truncate, ctx);
  ReadField(f, "lineSpacing", t->lineSpacing, ctx);
  ReadField(f, "richText", t->richText, ctx);
  // Recognised only so that a template asking for it gets a warning; false passes silently.
  bool bestFit = false;
  if (ReadField(f, "bestFit", bestFit, ctx) && bestFit)
    Log::Warning(ctx.file() + " " + ctx.nodePath() + ": best fit is not supported; the text keeps its size");
  return t;
}

Component* MakeButton(GameObject& go, const json& f, FieldContext& ctx) {
  auto* b = go.AddComponent<Button>();
  ReadSelectable(f, *b, ctx);
  return b;
}

Component* MakeToggle(GameObject& go, const json& f, FieldContext& ctx) {
  auto* t = go.AddComponent<Toggle>();
  ReadSelectable(f, *t, ctx);
  bool on = false;
  // Set without notifying, so building a toggle from a template does not raise onValueChanged.
  if (ReadField(f, "isOn", on, ctx)) t->SetIsOnWithoutNotify(on);
  ReadRef(f, "graphic", t->graphic, ctx);
  auto it = f.find("group");
  if (it != f.end() && it->is_string()) {
    std::string path = it->get<std::string>();
    // The group may sit on a node that is not built yet, so the lookup waits until a resolver can
    // be given. The path is copied because the local string is gone by then, while t and ctx are
    // held by pointer and reference: both must outlive the deferred call.
    ctx.Defer([t, path, &ctx](const ReferenceResolver& r) {
      GameObject* g = r.Resolve(path);
      ToggleGroup* group = g ? g->GetComponent<ToggleGroup>() : nullptr;
      // One message covers a path that leads nowhere and an object without a ToggleGroup; the
      // toggle then stays without the group.
      if (!group) return ctx.Error("field \"group\": no ToggleGroup at \"" + path + "\"");
      t->SetGroup(group);
    });
  } else if (it != f.end()) {
    ctx.Error("field \"group\": expected a path to an object");
  }
  return t;
}

Component* MakeToggleGroup(GameObject& go, const json& f, FieldContext& ctx) {
  auto* g = go.AddComponent<ToggleGroup>();
  ReadField(f, "allowSwitchOff", g->allowSwitchOff, ctx);
  return g;
}

Component* MakeSlider(GameObject& go, const json& f, FieldContext& ctx) {
  auto* s = go.AddComponent<Slider>();
  ReadSelectable(f, *s, ctx);
  float v;
  bool whole = false;
  // The range and rounding come before the value because the slider keeps its value inside the
  // current range. With "maxValue" 10 and "value" 5, reading the value first would hold it to the
  // default maximum of 1; in this order it stays 5.
  if (ReadField(f, "minValue", v, ctx)) s->SetMinValue(v);
  if (ReadField(f, "maxValue", v, ctx)) s->SetMaxValue(v);
  if (ReadField(f, "wholeNumbers", whole, ctx)) s->SetWholeNumbers(whole);
  // The starting value is set without notifying, as with a toggle's "isOn".
  if (ReadField(f, "value", v, ctx)) s->SetValueWithoutNotify(v);
  // Same order as SliderDirection, as ReadEnum needs.
  static const char* const directions[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
  ReadEnum(f, "direction", s->direction, directions, ctx);
  ReadRef(f, "fillRect", s->fillRect, ctx);
  ReadRef(f, "handleRect", s->handleRect, ctx);
  return s;
}

Component* MakeInputField(GameObject& go, const json& f, FieldContext& ctx) {
  auto* field = go.AddComponent<InputField>();
  ReadSelectable(f, *field, ctx);
  ReadRef(f, "textComponent", field->textComponent, ctx);
  ReadRef(f, "placeholder", field->placeholder, ctx);
  ReadRef(f, "caret", field->caret, ctx);
  static const char* const types[] = {"Standard", "IntegerNumber", "DecimalNumber"};
  ReadEnum(f, "contentType", field->contentType, types, ctx);
  ReadField(f, "characterLimit", field->characterLimit, ctx);
  std::string text;
  // Read after the content type and character limit, so SetText runs with both already set.
  if (ReadField(f, "text", text, ctx)) field->SetText(text);
  return field;
}

Component* MakeScrollRect(GameObject& go, const json& f, FieldContext& ctx) {
  auto* s = go.AddComponent<ScrollRect>();
  ReadRef(f, "content", s->content, ctx);
  ReadRef(f, "viewport", s->viewport, ctx);
  ReadField(f, "horizontal", s->horizontal, ctx);
  ReadField(f, "vertical", s->vertical, ctx);
  ReadField(f, "scrollSensitivity", s->scrollSensitivity, ctx);
  return s;
}

// Both linear groups derive from the same base and differ here only in the component added, so a
// field added to this function becomes available to both.
void ReadLinearGroup(const json& f, HorizontalOrVerticalLayoutGroup& g, FieldContext& ctx) {
  ReadPadding(f, g.padding, ctx);
  ReadField(f, "spacing", g.spacing, ctx);
  ReadEnum(f, "childAlignment", g.childAlignment, kTextAnchors, ctx);
  ReadField(f, "childControlWidth", g.childControlWidth, ctx);
  ReadField(f, "childControlHeight", g.childControlHeight, ctx);
  ReadField(f, "childForceExpandWidth", g.childForceExpandWidth, ctx);
  ReadField(f, "childForceExpandHeight", g.childForceExpandHeight, ctx);
  ReadField(f, "reverseArrangement", g.reverseArrangement, ctx);
}

Component* MakeHorizontal(GameObject& go, const json& f, FieldContext& ctx) {
  auto* g = go.AddComponent<HorizontalLayoutGroup>();
  ReadLinearGroup(f, *g, ctx);
  return g;
}

Component* MakeVertical(GameObject& go, const json& f, FieldContext& ctx) {
  auto* g = go.AddComponent<VerticalLayoutGroup>();
  ReadLinearGroup(f, *g, ctx);
  return g;
}

Component* MakeGrid(GameObject& go, const json& f, FieldContext& ctx) {
  auto* g = go.AddComponent<GridLayoutGroup>();
  ReadPadding(f, g->padding, ctx);
  ReadEnum(f, "childAlignment", g->childAlignment, kTextAnchors, ctx);
  ReadField(f, "cellSize", g->cellSize, ctx);
  ReadField(f, "spacing", g->spacing, ctx);
  // Corners need a table of their own: "LowerLeft" is index 2 here but 6 in kTextAnchors.
  static const char* const corners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
  ReadEnum(f, "startCorner", g->startCorner, corners, ctx);
  static const char* const axes[] = {"Horizontal", "Vertical"};
  ReadEnum(f, "startAxis", g->startAxis, axes, ctx);
  static const char* const constraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
  ReadEnum(f, "constraint", g->constraint, constraints, ctx);
  ReadField(f, "constraintCount", g->constraintCount, ctx);
  return g;
}

Component* MakeLayoutElement(GameObject& go, const json& f, FieldContext& ctx) {
  auto* e = go.AddComponent<LayoutElement>();
  // Sizes the template leaves out keep the values the component starts with.
  ReadField(f, "ignoreLayout", e->ignoreLayout, ctx);
  ReadField(f, "minWidth", e->minWidth, ctx);
  ReadField(f, "minHeight", e->minHeight, ctx);
  ReadField(f, "preferredWidth", e->preferredWidth, ctx);
  ReadField(f, "preferredHeight", e->preferredHeight, ctx);
  ReadField(f, "flexibleWidth", e->flexibleWidth, ctx);
  ReadField(f, "flexibleHeight", e->flexibleHeight, ctx);
  return e;
}

Component* MakeContentSizeFitter(GameObject& go, const json& f, FieldContext& ctx) {
  auto* c = go.AddComponent<ContentSizeFitter>();
  // One table serves both axes, since the two fits take the same names.
  static const char* const modes[] = {"Unconstrained", "MinSize", "PreferredSize"};
  ReadEnum(f, "horizontalFit", c->horizontalFit, modes, ctx);
  ReadEnum(f, "verticalFit", c->verticalFit, modes, ctx);
  return c;
}

Component* MakeCanvasGroup(GameObject& go, const json& f, FieldContext& ctx) {
  auto* g = go.AddComponent<CanvasGroup>();
  float a = 1;
  if (ReadField(f, "alpha", a, ctx)) g->SetAlpha(a);
  // These two flags pass through plain bool locals and are assigned only when the template gives
  // them, so an absent field causes no assignment on the group. Alpha likewise goes through its
  // setter only when read.
  bool interactable = g->interactable, ignoreParentGroups = g->ignoreParentGroups;
  if (ReadField(f, "interactable", interactable, ctx)) g->interactable = interactable;
  ReadField(f, "blocksRaycasts", g->blocksRaycasts, ctx);
  if (ReadField(f, "ignoreParentGroups", ignoreParentGroups, ctx)) g->ignoreParentGroups = ignoreParentGroups;
  return g;
}

Component* MakeCanvas(GameObject& go, const json& f, FieldContext& ctx) {
  auto* c = go.AddComponent<Canvas>();
  ReadField(f, "overrideSorting", c->overrideSorting, ctx);
  ReadField(f, "sortingOrder", c->sortingOrder, ctx);
  return c;
}

// RectMask2D and Panel take no fields: whatever else a template writes on them is neither read nor
// reported by these two functions.
Component* MakeRectMask2D(GameObject& go, const json&, FieldContext&) { return go.AddComponent<RectMask2D>(); }
Component* MakePanel(GameObject& go, const json&, FieldContext&) { return go.AddComponent<Panel>(); }

}  // namespace

// Ties each component type to the function that builds it from its template fields. A factory
// added above also needs a line here, since nothing else in these sources refers to the factories.
SW_REGISTER_COMPONENT(RectTransform, MakeRectTransform);
SW_REGISTER_COMPONENT(Image, MakeImage);
SW_REGISTER_COMPONENT(Text, MakeText);
SW_REGISTER_COMPONENT(Button, MakeButton);
SW_REGISTER_COMPONENT(Toggle, MakeToggle);
SW_REGISTER_COMPONENT(ToggleGroup, MakeToggleGroup);
SW_REGISTER_COMPONENT(Slider, MakeSlider);
SW_REGISTER_COMPONENT(InputField, MakeInputField);
SW_REGISTER_COMPONENT(ScrollRect, MakeScrollRect);
SW_REGISTER_COMPONENT(HorizontalLayoutGroup, MakeHorizontal);
SW_REGISTER_COMPONENT(VerticalLayoutGroup, MakeVertical);
SW_REGISTER_COMPONENT(GridLayoutGroup, MakeGrid);
SW_REGISTER_COMPONENT(LayoutElement, MakeLayoutElement);
SW_REGISTER_COMPONENT(ContentSizeFitter, MakeContentSizeFitter);
SW_REGISTER_COMPONENT(CanvasGroup, MakeCanvasGroup);
SW_REGISTER_COMPONENT(Canvas, MakeCanvas);
SW_REGISTER_COMPONENT(RectMask2D, MakeRectMask2D);
SW_REGISTER_COMPONENT(Panel, MakePanel);

}  // namespace engine::ui
