#pragma once
// Nodes that an owner keeps alive in its owner list and that can remove
// themselves from it.
#include "runtime/noncopyable.h"

#include <memory>
#include <vector>

namespace tobiro::suicider {

class node_t;
using owner_list_t = std::vector<std::shared_ptr<node_t>>;

// Told when a node leaves its owner: `all` is true when the whole owner
// list is being released.
class has_on_suicide {
 public:
  virtual ~has_on_suicide() = default;
  virtual void on_suicide(bool all) = 0;
};

class node_t : public noncopyable {
 public:
  virtual ~node_t() = default;

  // Removes the node from its owner list; true when it was in one.
  bool suicide();
  // Takes the node out of its owner list and returns the owner's pointer.
  std::shared_ptr<node_t> detach();

  owner_list_t* owner() const { return owner_; }

 private:
  friend void own(owner_list_t& list, const std::shared_ptr<node_t>& node);
  friend void release(owner_list_t& list);
  owner_list_t* owner_ = nullptr;
};

// Puts the node under this owner list, taking it out of any other first.
void own(owner_list_t& list, const std::shared_ptr<node_t>& node);

// Releases every node of the list, newest first, telling each on_suicide(true).
void release(owner_list_t& list);

}  // namespace tobiro::suicider
