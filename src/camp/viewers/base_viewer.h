// The common base of the camp's viewers (help balloon, status and money
// panels, shortcut viewer): a root draw node in the camp's draw list under
// which the viewer's widgets hang, and the objects the viewer keeps alive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/draw.h"
#include "runtime/pre_shared.h"

namespace tobiro::camp {

class system_t;

class base_viewer_t : public pre_shared::enable_pre_shared_from_this<base_viewer_t> {
 public:
  base_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system_, std::int32_t priority);
  ~base_viewer_t() override;

  // Moves the root (and so every widget) to a point of the virtual screen.
  void place_root(float x, float y);

  std::shared_ptr<draw::has_children_t> root;
  std::vector<std::shared_ptr<void>> keep_alive;
  system_t* system;
};

}  // namespace tobiro::camp
