#pragma once
// One list per enumeration gives both the enum and its name table, so value and text
// can never drift apart:
//
//   #define EQUIPMENT_IDS(X) X(None, -1) X(巧克力仓库, 0) X(蛋糕仓库, 1)
//   DECLARE_NAMED_ENUM(EquipmentID, EQUIPMENT_IDS)
//
// gives `enum class EquipmentID : int`, EnumName(EquipmentID::巧克力仓库) == "巧克力仓库",
// EnumParse<EquipmentID>("蛋糕仓库") == EquipmentID::蛋糕仓库 and EnumValues<EquipmentID>()
// in declaration order. Every member needs an explicit value. Use the macro at namespace
// scope (it specialises a template).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct NamedEnumEntry {
  int value;
  std::string_view name;
};

template <typename E>
struct NamedEnumTraits;  // specialised by DECLARE_NAMED_ENUM

#define SW_NAMED_ENUM_MEMBER(name, value) name = (value),
#define SW_NAMED_ENUM_ENTRY(name, value) NamedEnumEntry{(value), #name},

#define DECLARE_NAMED_ENUM(Type, LIST)                                        \
  enum class Type : int { LIST(SW_NAMED_ENUM_MEMBER) };                       \
  template <>                                                                 \
  struct NamedEnumTraits<Type> {                                              \
    static constexpr std::string_view typeName = #Type;                      \
    static constexpr NamedEnumEntry entries[] = {LIST(SW_NAMED_ENUM_ENTRY)};  \
  };

template <typename E>
concept NamedEnum = requires { NamedEnumTraits<E>::entries; };

template <NamedEnum E>
constexpr std::span<const NamedEnumEntry> EnumEntries() {
  return NamedEnumTraits<E>::entries;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return std::size(NamedEnumTraits<E>::entries);
}

// The member's name; a value that is no member gives its decimal number.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& entry : NamedEnumTraits<E>::entries) {
    if (entry.value == static_cast<int>(value)) return std::string(entry.name);
  }
  return std::to_string(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
  for (const auto& entry : NamedEnumTraits<E>::entries) {
    if (entry.name == name) return static_cast<E>(entry.value);
  }
  return std::nullopt;
}

template <NamedEnum E>
bool EnumIsMember(E value) {
  for (const auto& entry : NamedEnumTraits<E>::entries) {
    if (entry.value == static_cast<int>(value)) return true;
  }
  return false;
}

template <NamedEnum E>
std::string_view EnumTypeName() {
  return NamedEnumTraits<E>::typeName;
}
