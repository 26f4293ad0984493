// What a change made of a valet, told in one notice: the menus that change
// a valet take a snapshot first and afterwards report every gain between
// the snapshot and the valet as it is now.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {
class notice_msgbox_t;
}

namespace tobiro::camp {

struct valet_growth_snapshot {
  struct skill_t {
    std::int32_t id = 0;
    bool available = false;
  };

  // Race 0 gives an empty snapshot.
  explicit valet_growth_snapshot(std::int32_t race);

  std::int32_t level = 0;
  std::int32_t youriki = 0;  // the youriki rank, which opens skills
  std::vector<skill_t> skills;
  std::array<std::int32_t, 4> youkon{};
};

struct valet_growth_report {
  std::int32_t race = 0;
  valet_growth_snapshot before{0};
  // Kept alive while the report is on screen, released before `done`.
  std::vector<std::shared_ptr<void>> held;
};

// The report's text, empty when nothing grew.
std::u16string valet_growth_text(std::int32_t race, const valet_growth_snapshot& before,
                                 const valet_growth_snapshot& after);
// Shows the report; `done` runs when the player has read it, or at once
// (with an empty result) when nothing grew.
std::shared_ptr<Interface::notice_msgbox_t> show_valet_growth(valet_growth_report report, core::core_t& owner,
                                                              std::function<void()> done, float display);

}  // namespace tobiro::camp
