// Valets joining and leaving a battle: the roster entry of a joining race,
// the spawn of a valet near the party, the join texts, the records a use
// plays for both directions and the bookkeeping the turn procedures rely
// on (moved units, the AI's fresh-join flags). The turn procedures' own
// joins and departures build on these with the turn's orders.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/actions/action.h"
#include "dungeon/grid.h"

namespace tobiro::battle::act {
struct add_valet_cockpit_so;
}

namespace tobiro::battle::logic {

// Level, best level and experience.
struct roster_triple_t {
  std::int32_t level = 1;
  std::int32_t best_level = 1;
  std::int32_t experience = 0;
};

// A valet the turn procedures or the controller bring in between turns.
struct pending_join_t {
  horizontal_t<int> cell{};
  roster_triple_t triple;
  // Left out of the pick, named in the join text.
  std::int32_t related_race = 0;
  // The btParam key of the weighted race list.
  std::int32_t join_key = 0;
};

// The new unit; its appearance waits until the token is released.
struct spawned_valet_t {
  std::shared_ptr<unit::unit_t> unit;
  std::shared_ptr<int> token;
};

inline constexpr std::int32_t condition_joined = 0x2400002B;

// Makes sure the roster holds the race: 0 for race 0 or no entry, -1 when
// the race's record lacks the roster flag, else 1 once the triple is
// stored.
std::int32_t update_unit_roster_entry(std::int32_t race, const roster_triple_t& triple);

// A valet of the race beside the anchor (the party leader's cell when
// none), or on the exact cell; empty when the race cannot join.
spawned_valet_t spawn_valet(system_t& system, std::int32_t race, std::int32_t skill_id,
                            std::optional<horizontal_t<int>> anchor, std::optional<horizontal_t<int>> exact,
                            std::int32_t related_race);

// Kind 0 (or kind 1 with race 0 or 1) announces a plain join, kind 1 a
// replacement of the related race, kind 2 a join in its place.
std::u16string valet_join_text(std::int32_t join_kind, const unit::unit_t& unit, std::int32_t related_race);

// A valet that comes during a use: it becomes a target of the use (`out`
// receives its participant) and its appearance, panel and line are added to
// the order. Null when nothing came.
unit::unit_t* summon_valet_in_use(system_t& system, act::action_t& order, targets_t& targets, std::int32_t race,
                                  std::int32_t skill_id, std::optional<horizontal_t<int>> anchor,
                                  std::optional<horizontal_t<int>> exact, std::int32_t join_kind,
                                  std::int32_t related_race, combatant_t** out);

// The cockpit panel of a valet as it stands now.
std::unique_ptr<act::add_valet_cockpit_so> valet_panel(const unit::unit_t& unit);

// A unit with passive 134 loses the conditions its join gave it.
void drop_join_condition(unit::unit_t& unit);

// The unit and the unit holding it let go of their holds, shown in the use,
// and a lurking unit stops lurking.
void npc_deactivate_with_link_now(act::action_t& order, unit::unit_t& unit);

// Sends the units away during a use; a unit the engine turned away stays.
// Unless quiet, each leaving unit is named in the log.
void dismiss_units_in_use(system_t& system, act::action_t& order, std::vector<std::shared_ptr<unit::unit_t>>& units,
                          bool quiet);

// Takes the unit off the field: no HP left, out of the unit map.
void remove_from_field(system_t* system, unit::unit_t& unit);

}  // namespace tobiro::battle::logic
