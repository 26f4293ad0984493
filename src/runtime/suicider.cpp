/*
 * Moves nodes in and out of owner lists and keeps owner_ in step with the list that holds the
 * shared pointer. Single nodes leave through detach; release empties a whole list itself.
 */
#include "runtime/suicider.h"

#include <algorithm>

namespace tobiro::suicider {

std::shared_ptr<node_t> node_t::detach()
{
  if (!owner_) return nullptr;
  owner_list_t& list = *owner_;
  std::shared_ptr<node_t> taken;
  for (auto it = list.end(); it != list.begin();) {
    --it;
    if (it->get() == this) {
      taken = std::move(*it);
      list.erase(it);
      break;
    }
  }
  owner_ = nullptr;
  return taken;
}

bool node_t::suicide()
{
  if (!owner_) return false;
  // The local pointer keeps this node alive through the callback; it may be destroyed on return.
  std::shared_ptr<node_t> taken = detach();
  if (taken)
    if (auto* told = dynamic_cast<has_on_suicide*>(taken.get())) told->on_suicide(false);
  return true;
}

void own(owner_list_t& list, const std::shared_ptr<node_t>& node)
{
  if (!node || node->owner_ == &list) return;
  if (node->owner_) node->detach();
  node->owner_ = &list;
  list.push_back(node);
}

void release(owner_list_t& list)
{
  while (!list.empty()) {
    // The entry is popped before the callback, so on_suicide may change the list; nodes added
    // there are released too.
    std::shared_ptr<node_t> taken = std::move(list.back());
    list.pop_back();
    if (!taken) continue;
    taken->owner_ = nullptr;
    if (auto* told = dynamic_cast<has_on_suicide*>(taken.get())) told->on_suicide(true);
  }
}

}  // namespace tobiro::suicider
