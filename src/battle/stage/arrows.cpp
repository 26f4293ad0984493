/*
 * Makes arrows that the caller owns: the stage's list holds weak pointers, so an arrow expires
 * once its last holder lets go.
 */
#include "battle/stage/arrows.h"

#include <algorithm>
#include <memory>

#include "battle/stage/stage_interface.h"

namespace tobiro::Interface {

std::shared_ptr<const arrow_t> interface_t::arrow(std::uint32_t colour, const D3DXVECTOR3& start,
                                                  const D3DXVECTOR3& end, float width)
{
  auto made = std::make_shared<const arrow_t>(arrow_t{colour, start, end, width});
  // Dropping expired entries first keeps the list from growing with each arrow.
  std::erase_if(impl->arrows, [](const std::weak_ptr<const arrow_t>& shown) { return shown.expired(); });
  impl->arrows.push_back(made);
  return made;
}

}  // namespace tobiro::Interface
