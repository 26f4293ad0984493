#include "runtime/system_menu_listeners.h"

#include <list>
#include <stdexcept>

namespace {

struct listener_entry {
  SystemMenuListener function;
  void* user;
  uint32_t stamp;
};

struct listener_list {
  std::list<listener_entry> entries;
  uint32_t generation = 0;
};

listener_list& listeners()
{
  static listener_list list;
  return list;
}

// Calls the first entry (in walking order) not yet stamped with the
// generation; false when every entry has been called.
template <class Iterator>
bool call_next(Iterator first, Iterator last, bool opening, bool changed)
{
  listener_list& l = listeners();
  for (Iterator it = first; it != last; ++it) {
    if (it->stamp == l.generation) continue;
    it->stamp = l.generation;
    const listener_entry entry = *it;
    entry.function(opening, changed, entry.user, 0);
    return true;
  }
  return false;
}

}  // namespace

bool AddSystemMenuListener(SystemMenuListener function, void* user)
{
  listener_list& l = listeners();
  if (l.entries.size() >= l.entries.max_size()) throw std::length_error("list too long");
  l.entries.push_back({function, user, l.generation});
  return true;
}

bool RemoveSystemMenuListener(SystemMenuListener function, void* user)
{
  listener_list& l = listeners();
  for (auto it = l.entries.begin(); it != l.entries.end(); ++it) {
    if (it->function == function && it->user == user) {
      l.entries.erase(it);
      return true;
    }
  }
  return false;
}

void NotifySystemMenu(bool opening, bool changed)
{
  listener_list& l = listeners();
  if (l.entries.empty()) return;
  ++l.generation;
  // Every call starts the walk again from its beginning, so that a listener
  // may change the list under it; the stamps keep each entry to one call.
  for (;;) {
    const bool called = opening ? call_next(l.entries.begin(), l.entries.end(), opening, changed)
                                : call_next(l.entries.rbegin(), l.entries.rend(), opening, changed);
    if (!called) break;
  }
}
