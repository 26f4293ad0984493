#pragma once
// The containers of a mode's nodes: linked lists of weak (or strong)
// pointers that allow nodes to be added and to expire while a pass walks
// them. Expired entries are pruned lazily: at the ends on an add, anywhere
// by the outermost pass. Nested passes visit but never unlink.
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <stdexcept>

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
  using list_t = std::list<entry_t>;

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

  // Walks the entries, calling f(node) with each live node held alive.
  template <class F>
  void pass(F&& f)
  {
    ++depth_;
    struct leave {
      uint32_t& depth;
      ~leave() { --depth; }
    } guard{depth_};
    if (depth_ == 1) {
      for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (auto node = pointer_traits<Ptr>::lock(it->ptr)) {
          f(*node);
        } else {
          entries_.erase(it);
        }
        it = next;
      }
    } else {
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (auto node = pointer_traits<Ptr>::lock(it->ptr)) f(*node);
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
    while (!entries_.empty() && pointer_traits<Ptr>::expired(entries_.front().ptr)) entries_.pop_front();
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
    while (!entries_.empty() && pointer_traits<Ptr>::expired(entries_.front().ptr)) entries_.pop_front();
  }

  // A stable merge sort of the list by `before`, which compares two live
  // nodes; live entries go before expired ones. The depth is held at 1 so
  // that nothing unlinks entries meanwhile.
  template <class Before>
  void sort_entries(Before before)
  {
    ++depth_;
    entries_.sort([&before](const entry_t& a, const entry_t& b) {
      const bool a_live = !pointer_traits<Ptr>::expired(a.ptr);
      const bool b_live = !pointer_traits<Ptr>::expired(b.ptr);
      if (a_live && b_live) return before(*a.raw, *b.raw);
      return a_live && !b_live;
    });
    --depth_;
  }

  list_t entries_;
  uint32_t depth_ = 0;
};

}  // namespace tobiro::ptr_container
