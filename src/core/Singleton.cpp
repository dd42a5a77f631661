/*
 * Turns a type's mangled name into the short one used for singleton objects and log lines.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "ns::Outer::Name" -> "Name"; template arguments are kept as they are.
  const auto angle = name.find('<');
  // Searching back from the first '<' ignores any "::" inside template arguments: "a::B<c::D>"
  // becomes "B<c::D>".
  const auto cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (cut != std::string::npos) name.erase(0, cut + 2);
  return name;
}
