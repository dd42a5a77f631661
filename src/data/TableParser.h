#pragma once
// Parsing of the balance tables: a JSON array of objects whose members match the record's
// fields by exact name. Members the record lacks are ignored; fields the object lacks keep
// their defaults. Anything that does not fit is reported with file, record and field, and
// the field keeps its default.

#include <string>
#include <string_view>
#include <vector>

// Returns false when the text is no JSON array (then out is left empty).
template <typename T>
bool ParseTable(std::string_view text, std::string_view fileName, std::vector<T>& out,
                std::vector<std::string>& problems);
