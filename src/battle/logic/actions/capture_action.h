// Capturing: a weakened or defeated enemy joins the party as a valet. The
// capture skill counts the attempts on each race and rolls its chance; on
// one of the party's own valets it releases the valet instead. The engine
// adds the automatic capture to the party's uses: it captures an enemy the
// use has just defeated.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/logic/actions/action.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

struct capture_info_t {
  std::int32_t race = 0;
  std::optional<info::captureinf_t> capture;
  const info::unitinf_t* race_record = nullptr;
};

// Codes of the capture test.
inline constexpr std::int32_t capture_succeeds = 0;
inline constexpr std::int32_t capture_failed_pinched = 1;
inline constexpr std::int32_t capture_impossible = -1;
inline constexpr std::int32_t capture_failed = -2;
inline constexpr std::int32_t capture_off = -4;

// What the target would become: nothing for an object, the party unit's
// own race, else the race its capture record names.
capture_info_t capture_info(const combatant_t& target);

class capture_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
  // Each call on an enemy counts an attempt on its race, once per target.
  std::int32_t capture_test(combatant_t& target, const capture_info_t& info);
};

class auto_capture_t final : public action_t {
 public:
  auto_capture_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
                 const info::skillinf_t* record, const info::skillinf_t* item, std::uint8_t certain_on_overkill)
      : action_t(order, user, appraised_items, use, record, item), certain_on_overkill(certain_on_overkill)
  {
  }
  bool apply(act::subject_t& subject, combatant_t& target) override;

  // A blow of at least the target's maximum HP captures for certain.
  std::uint8_t certain_on_overkill = 0;
};

// Takes the hold condition off the unit and shows the change; false
// without a unit.
bool drop_holder_condition(act::action_t& order, unit::unit_t* unit);

}  // namespace tobiro::battle::logic
