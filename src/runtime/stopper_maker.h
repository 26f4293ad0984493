// A join point that waits for one node: once started, the stopper finishes
// when that node (and every node later added to its list) is gone.
#pragma once

#include <memory>

#include "runtime/driver.h"

namespace tobiro::driver {

std::shared_ptr<stopper_t> make_stopper(const std::shared_ptr<node_t>& node);

}  // namespace tobiro::driver
