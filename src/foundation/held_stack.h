#pragma once
// A last-in-first-out stack that keeps its first items in place and spills
// into the heap only beyond them: a walk made many times a frame, whose
// items nearly always fit, then allocates nothing.
#include <cstddef>
#include <vector>

template <typename T, std::size_t Held>
class held_stack {
 public:
  bool empty() const { return held_ == 0 && spilled_.empty(); }
  void push(const T& item)
  {
    if (held_ < Held) {
      items_[held_++] = item;
    } else {
      spilled_.push_back(item);
    }
  }
  T pop()
  {
    if (spilled_.empty()) return items_[--held_];
    T item = spilled_.back();
    spilled_.pop_back();
    return item;
  }

 private:
  T items_[Held];
  std::size_t held_ = 0;
  std::vector<T> spilled_;
};
