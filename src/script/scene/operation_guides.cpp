/*
 * Holds the one shared list of guides and ticks it in order, going on from the iterator that erase
 * returns.
 */
#include "script/scene/operation_guides.h"

std::deque<std::shared_ptr<screen_guide_t>>& operation_guide_list()
{
  static std::deque<std::shared_ptr<screen_guide_t>> list;
  return list;
}

void tick_operation_guides()
{
  auto& list = operation_guide_list();
  for (auto it = list.begin(); it != list.end();) {
    if (!*it || (*it)->tick())
      it = list.erase(it);
    else
      ++it;
  }
}
