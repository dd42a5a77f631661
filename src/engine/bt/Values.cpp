/*
 * Puts the JSON library behind JsonView and reads the basic value types from it. The view's tests
 * and getters accept an absent value and answer false, zero, empty or an invalid view. The
 * ReadBasic overloads check the kind first, and on a mismatch they report to the ValueContext and
 * leave the output as it was.
 */
#include "engine/bt/Values.h"

#include <nlohmann/json.hpp>

namespace engine::bt {

using json = nlohmann::json;

namespace {
// Gives the untyped pointer its real type back; p must not be null, so callers test j_ first. The
// view owns nothing, so the JSON document must outlive it.
const json& J(const void* p) { return *static_cast<const json*>(p); }
}  // namespace

bool JsonView::isNull() const { return !j_ || J(j_).is_null(); }
bool JsonView::isBool() const { return j_ && J(j_).is_boolean(); }
bool JsonView::isNumber() const { return j_ && J(j_).is_number(); }
bool JsonView::isInteger() const { return j_ && J(j_).is_number_integer(); }
bool JsonView::isString() const { return j_ && J(j_).is_string(); }
bool JsonView::isArray() const { return j_ && J(j_).is_array(); }
bool JsonView::isObject() const { return j_ && J(j_).is_object(); }
// The library counts a plain number or text as one element; here those have size 0.
std::size_t JsonView::size() const { return j_ && (isArray() || isObject()) ? J(j_).size() : 0; }
// An object has a size too, so the array test is needed to keep an index from being applied to
// one.
JsonView JsonView::operator[](std::size_t i) const { return i < size() && isArray() ? JsonView(&J(j_)[i]) : JsonView(); }
JsonView JsonView::Find(std::string_view key) const {
  if (!isObject()) return JsonView();
  auto it = J(j_).find(key);
  return it == J(j_).end() ? JsonView() : JsonView(&*it);
}
bool JsonView::asBool() const { return isBool() && J(j_).get<bool>(); }
// A fraction is cut off, 2.7 giving 2; the int reader tests isInteger beforehand and so refuses
// it.
int JsonView::asInt() const { return isNumber() ? J(j_).get<int>() : 0; }
double JsonView::asDouble() const { return isNumber() ? J(j_).get<double>() : 0; }
std::string JsonView::asString() const { return isString() ? J(j_).get<std::string>() : std::string(); }
std::string JsonView::Dump() const { return j_ ? J(j_).dump() : std::string("(absent)"); }

namespace detail {

bool ReadBasic(JsonView v, int& out, ValueContext& ctx) {
  // Error returns nothing, so the comma makes the whole expression false. A value written 3.0 is
  // refused as well, since the library stores it as a floating-point number.
  if (!v.isInteger()) return ctx.Error("expected a whole number, not " + v.Dump()), false;
  out = v.asInt();
  return true;
}
bool ReadBasic(JsonView v, float& out, ValueContext& ctx) {
  // Whole numbers pass too: 3 is read as 3.0.
  if (!v.isNumber()) return ctx.Error("expected a number, not " + v.Dump()), false;
  out = static_cast<float>(v.asDouble());
  return true;
}
bool ReadBasic(JsonView v, double& out, ValueContext& ctx) {
  if (!v.isNumber()) return ctx.Error("expected a number, not " + v.Dump()), false;
  out = v.asDouble();
  return true;
}
bool ReadBasic(JsonView v, bool& out, ValueContext& ctx) {
  if (!v.isBool()) return ctx.Error("expected true or false, not " + v.Dump()), false;
  out = v.asBool();
  return true;
}
bool ReadBasic(JsonView v, std::string& out, ValueContext& ctx) {
  if (!v.isString()) return ctx.Error("expected a text, not " + v.Dump()), false;
  out = v.asString();
  return true;
}

namespace {
template <int N>
bool ReadVector(JsonView v, float* out, ValueContext& ctx, const char* shape) {
  // Everything is checked before the first write, so a bad element cannot leave a half-filled
  // vector. For N = 3, [1, 2] fails on its size and [1, 2, "x"] on its last element.
  bool ok = v.isArray() && v.size() == static_cast<std::size_t>(N);
  for (int i = 0; ok && i < N; ++i) ok = v[i].isNumber();
  if (!ok) return ctx.Error(std::string("expected ") + shape + ", not " + v.Dump()), false;
  for (int i = 0; i < N; ++i) out[i] = static_cast<float>(v[i].asDouble());
  return true;
}
}  // namespace

bool ReadBasic(JsonView v, glm::vec2& out, ValueContext& ctx) { return ReadVector<2>(v, &out.x, ctx, "[x, y]"); }
bool ReadBasic(JsonView v, glm::vec3& out, ValueContext& ctx) { return ReadVector<3>(v, &out.x, ctx, "[x, y, z]"); }
bool ReadBasic(JsonView v, glm::vec4& out, ValueContext& ctx) {
  return ReadVector<4>(v, &out.x, ctx, "[x, y, z, w]");
}

bool ReadPath(JsonView v, std::string& out, ValueContext& ctx) {
  // Only the form is checked here; the object is looked up later, through DeferObject. ReadValue
  // handles null before calling this, as an unset reference, while an empty text is an error.
  if (!v.isString() || v.asString().empty())
    return ctx.Error("expected a path to an object, not " + v.Dump()), false;
  out = v.asString();
  return true;
}

}  // namespace detail
}  // namespace engine::bt
