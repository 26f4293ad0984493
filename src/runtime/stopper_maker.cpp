/*
 * Builds a stopper whose wait list starts with the given node; a null node leaves that list empty.
 */
#include "runtime/stopper_maker.h"

namespace tobiro::driver {

std::shared_ptr<stopper_t> make_stopper(const std::shared_ptr<node_t>& node)
{
  auto stopper = std::make_shared<stopper_t>();
  if (node) stopper->before.push_back(node);
  return stopper;
}

}  // namespace tobiro::driver
