// The shortcuts of one party member beside the registration menu: a balloon
// with the member's name and one line per shortcut, leaving out the slot
// being registered, which the menu previews through `slot_line`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "camp/viewers/base_viewer.h"

namespace tobiro::camp {

class shortcut_viewer_t : public base_viewer_t {
 public:
  // The viewer's top left corner stands at (x, y); `candidate` names what
  // is being registered.
  shortcut_viewer_t(const std::shared_ptr<shortcut_viewer_t>& self, system_t& system, std::int32_t member_,
                    std::int32_t slot_, std::u16string candidate_, float x, float y);

  // The slot's line for a registration command, shown while the answer is
  // held: the candidate for a register (78, 80), the empty text for a
  // remove (79, 81), both highlighted; the slot's entry for anything else.
  std::shared_ptr<void> slot_line(std::int32_t command);

  std::int32_t member;
  std::int32_t slot;
  std::u16string candidate;
};

// The y of a line of the viewer: the title is line 0, entry i line i + 1.
float shortcut_viewer_line_y(std::int32_t line);

}  // namespace tobiro::camp
