/*
 * Trims expired tokens cheaply from the end and sweeps the whole list only when it is long.
 */
#include "runtime/busy_list.h"

#include <algorithm>

namespace tobiro::core {

bool busy_list_t::tidy()
{
  if (tokens.size() > threshold) {
    std::erase_if(tokens, [](const std::weak_ptr<int>& t) { return t.expired(); });
    threshold = uint32_t(tokens.size()) + 32;
  } else {
    while (!tokens.empty() && tokens.back().expired()) tokens.pop_back();
  }
  // Both branches leave a live token last, so a non-empty list means that one is alive.
  return !tokens.empty();
}

}  // namespace tobiro::core
