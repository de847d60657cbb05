#pragma once
// A physics world's table of the library's objects behind its own ids: a
// component holds a number, the world holds the object. Id 0 is no object;
// the ids of removed objects are given out again.

#include <cstdint>
#include <utility>
#include <vector>

namespace bg::physics {

template <class T>
class Slots {
 public:
  std::uint32_t add(T value) {
    if (!free_.empty()) {
      std::uint32_t id = free_.back();
      free_.pop_back();
      items_[id - 1] = std::move(value);
      return id;
    }
    items_.push_back(std::move(value));
    return std::uint32_t(items_.size());
  }
  // Empties the slot and gives back what it held.
  T take(std::uint32_t id) {
    T value = std::move(items_[id - 1]);
    items_[id - 1] = T{};
    free_.push_back(id);
    return value;
  }
  T& operator[](std::uint32_t id) { return items_[id - 1]; }
  const T& operator[](std::uint32_t id) const { return items_[id - 1]; }

 private:
  std::vector<T> items_;
  std::vector<std::uint32_t> free_;
};

}  // namespace bg::physics
