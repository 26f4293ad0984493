// Live objects in the order they were made, each leaving in constant time:
// one that leaves leaves a hole (found through its slot), and the holes are
// closed, keeping the order, once they are half the list or when the list
// is read. Tearing down many objects stays linear in their number.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

template <class T>
class ordered_registry {
 public:
  void add(T* item)
  {
    slots_[item] = list_.size();
    list_.push_back(item);
  }
  // False when the item was not listed.
  bool remove(const T* item)
  {
    const auto slot = slots_.find(item);
    if (slot == slots_.end()) return false;
    list_[slot->second] = nullptr;
    slots_.erase(slot);
    ++holes_;
    if (empty()) {
      list_.clear();
      holes_ = 0;
    } else if (2 * holes_ > list_.size()) {
      close_holes();
    }
    return true;
  }
  // Every listed item in the order added, none missing.
  const std::vector<T*>& items()
  {
    close_holes();
    return list_;
  }
  bool empty() const { return list_.size() == holes_; }

 private:
  void close_holes()
  {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (T* item : list_)
      if (item) {
        slots_[item] = kept;
        list_[kept++] = item;
      }
    list_.resize(kept);
    holes_ = 0;
  }

  std::vector<T*> list_;
  std::unordered_map<const T*, std::size_t> slots_;
  std::size_t holes_ = 0;
};
