#pragma once
// The containers of a mode's nodes: lists of weak (or strong) pointers that
// allow nodes to be added and to expire while a pass walks them. Expired
// entries are pruned lazily: at the ends on an add, anywhere by the
// outermost pass. Nested passes visit but never unlink. The entries lie in
// one array, walked by position, so that a pass over many nodes reads
// memory in order; the outermost pass closes the gaps of the entries it
// unlinked as it goes, and nested passes skip those gaps as expired.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tobiro::ptr_container {

template <class Ptr>
struct pointer_traits;

template <class T>
struct pointer_traits<std::weak_ptr<T>> {
  static bool expired(const std::weak_ptr<T>& p) { return p.expired(); }
  static std::shared_ptr<T> lock(const std::weak_ptr<T>& p) { return p.lock(); }
};

template <class T>
struct pointer_traits<std::shared_ptr<T>> {
  static bool expired(const std::shared_ptr<T>& p) { return !p; }
  static std::shared_ptr<T> lock(const std::shared_ptr<T>& p) { return p; }
};

// The most entries one container holds; tests lower it.
inline uint32_t max_entries = 0x0FFFFFFF;

template <class Node, class Ptr>
class container_t {
 public:
  // One entry: the pointer and the node's address, which stays readable
  // for sorting without locking.
  struct entry_t {
    Ptr ptr;
    Node* raw;
  };

  virtual ~container_t() = default;

  bool in_pass() const { return depth_ != 0; }
  std::size_t size() const { return entries_.size(); }

  // Appends a node; a null pointer adds nothing. Returns the node.
  std::shared_ptr<Node> add_entry(const std::shared_ptr<Node>& node)
  {
    if (!in_pass()) prune_ends();
    if (!node) return node;
    if (entries_.size() >= max_entries) throw std::length_error("list too long");
    entries_.push_back({Ptr(node), node.get()});
    return node;
  }

  // Walks the entries, calling f(node) with each live node held alive. The
  // outermost pass takes its next entry before each call, so entries
  // appended during the call of the last entry wait for the next pass.
  template <class F>
  void pass(F&& f)
  {
    ++depth_;
    if (depth_ > 1) {
      struct leave {
        uint32_t& depth;
        ~leave() { --depth; }
      } guard{depth_};
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (auto node = pointer_traits<Ptr>::lock(entries_[i].ptr)) f(*node);
      return;
    }
    // Entries before `write` are kept; those from `read` on are not visited
    // yet. Leaving (also by an exception) moves the unvisited ones down.
    struct outermost {
      container_t& c;
      std::size_t write = 0;
      std::size_t read = 0;
      ~outermost()
      {
        auto& e = c.entries_;
        if (write != read) e.erase(e.begin() + std::ptrdiff_t(write), e.begin() + std::ptrdiff_t(read));
        --c.depth_;
      }
    } walk{*this};
    while (walk.read < entries_.size()) {
      auto node = pointer_traits<Ptr>::lock(entries_[walk.read].ptr);
      if (!node) {
        ++walk.read;
        continue;
      }
      if (walk.write != walk.read) {
        entries_[walk.write] = std::move(entries_[walk.read]);
        entries_[walk.read].ptr = Ptr();
      }
      ++walk.write;
      ++walk.read;
      const bool has_next = walk.read < entries_.size();
      f(*node);
      if (!has_next) break;
    }
  }

  // Visits every entry's pointer, expired ones included, in list order.
  template <class F>
  void for_each_entry(F&& f)
  {
    for (auto& e : entries_) f(e.ptr, e.raw);
  }

  // Erases expired entries at the front (outside passes only).
  void prune_front()
  {
    if (in_pass()) return;
    auto live = std::find_if(entries_.begin(), entries_.end(),
                             [](const entry_t& e) { return !pointer_traits<Ptr>::expired(e.ptr); });
    entries_.erase(entries_.begin(), live);
  }

  // Drops every entry; during a pass the entries are only emptied.
  void clear()
  {
    if (in_pass()) {
      for (auto& e : entries_) e.ptr = Ptr();
    } else {
      entries_.clear();
    }
  }

 protected:
  void prune_ends()
  {
    while (!entries_.empty() && pointer_traits<Ptr>::expired(entries_.back().ptr)) entries_.pop_back();
    prune_front();
  }

  // A stable sort of the entries by `before`, which compares two live
  // nodes. Sorting runs only outside passes, so expired entries, which would
  // sort last and be unlinked by the next pass anyway, are unlinked first.
  // The depth is held at 1 meanwhile. A list is mostly sorted already
  // (entries are appended after the last sort), so only the part after its
  // sorted prefix is sorted and then merged back; on ties the prefix's
  // entries stay first, which keeps the order in which entries were added.
  template <class Before>
  void sort_entries(Before before)
  {
    ++depth_;
    std::erase_if(entries_, [](const entry_t& e) { return pointer_traits<Ptr>::expired(e.ptr); });
    const auto less = [&before](const entry_t& a, const entry_t& b) { return before(*a.raw, *b.raw); };
    auto split = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end() && std::next(it) != entries_.end(); ++it) {
      if (less(*std::next(it), *it)) {
        split = std::next(it);
        break;
      }
    }
    if (split != entries_.end()) {
      std::stable_sort(split, entries_.end(), less);
      std::inplace_merge(entries_.begin(), split, entries_.end(), less);
    }
    --depth_;
  }

  std::vector<entry_t> entries_;
  uint32_t depth_ = 0;
};

}  // namespace tobiro::ptr_container
