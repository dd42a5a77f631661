#pragma once
// Finds a table's record by its ID without walking the table: per-frame code and the top bar
// look records up many times a second. The positions are taken again whenever the table moved
// or changed size; a found record is checked against the ID, and an ID the index does not know
// falls back to the plain walk, so the answer is always the walk's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where an index last placed an ID, kept by a caller that asks for the same IDs again and again
// (a building's items): trusted only while that index has not placed the records anew, and
// only if the record there still has that ID, so the answer is the index's without a hash.
struct TableHint {
  const void* index = nullptr;
  std::uint64_t build = 0;
  std::size_t position = 0;
};

template <typename T>
class TableIndex {
 public:
  // The record with that ID, or null (the caller logs the miss).
  T* Find(std::string_view id, std::vector<T>& table) {
    TableHint unused;
    return Find(id, table, unused);
  }
  T* Find(std::string_view id, std::vector<T>& table, TableHint& hint) {
    if (table.data() != data_ || table.size() != size_) Rebuild(table);
    if (hint.index == this && hint.build == build_ && table[hint.position].ID == id) return &table[hint.position];
    if (auto it = positions_.find(id); it != positions_.end() && table[it->second].ID == id) {
      hint = {this, build_, it->second};
      return &table[it->second];
    }
    hint = {};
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
    build_ = ++builds_;
  }

  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> positions_;
  const T* data_ = nullptr;
  std::size_t size_ = 0;
  std::uint64_t build_ = 0;  // which placing of the records positions_ holds; never reused
  static inline std::uint64_t builds_ = 0;
};
