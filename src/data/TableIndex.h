#pragma once
// Finds a table's record by its ID without walking the table: per-frame code and the top bar
// look records up many times a second. The positions are taken again whenever the table moved
// or changed size; a found record is checked against the ID, and an ID the index does not know
// falls back to the plain walk, so the answer is always the walk's.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

template <typename T>
class TableIndex {
 public:
  // The record with that ID, or null (the caller logs the miss).
  T* Find(std::string_view id, std::vector<T>& table) {
    if (table.data() != data_ || table.size() != size_) Rebuild(table);
    if (auto it = positions_.find(id); it != positions_.end() && table[it->second].ID == id) return &table[it->second];
    for (auto& record : table)
      if (record.ID == id) return &record;
    return nullptr;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void Rebuild(const std::vector<T>& table) {
    positions_.clear();
    for (std::size_t i = 0; i < table.size(); ++i) positions_.emplace(table[i].ID, i);  // the first one wins
    data_ = table.data();
    size_ = table.size();
  }

  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> positions_;
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};
