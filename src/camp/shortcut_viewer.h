// One party member's ten shortcuts in a balloon beside the registration
// menu. The number being registered is left out of the fixed lines: its
// line shows what a command would leave there.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/data/store/shortcut_entries.h"
#include "camp/base_viewer.h"

namespace tobiro::camp {

class shortcut_viewer_t : public base_viewer_t {
 public:
  static constexpr float kWidth = 240.0f;
  static constexpr float kHeight = 260.0f;

  // `slot` is the entry index (0 to 9) being registered; the viewer's box
  // has its left edge at `left` and is centred on `centre_y`.
  shortcut_viewer_t(const std::shared_ptr<shortcut_viewer_t>& self, system_t& system, std::int32_t member,
                    std::int32_t slot, data::shortcut_key_t candidate, float left, float centre_y);

  // The slot's line, shown while the handle is held: the candidate for a
  // register command (78, 80), the empty text for a remove command (79,
  // 81), both highlighted; what the slot holds now for any other command.
  std::shared_ptr<void> slot_line(std::int32_t command);

  const std::int32_t member;
  const std::int32_t slot;
  const data::shortcut_key_t candidate;
};

}  // namespace tobiro::camp
