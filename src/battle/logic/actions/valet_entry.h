// Valets joining and leaving a battle: the roster entry of a joining race,
// the spawn of a valet near the party, the join texts, the records the
// presentation plays for both directions and the bookkeeping the turn
// procedures rely on (moved units, the AI's fresh-join flags).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/actions/action.h"
#include "dungeon/grid.h"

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

// The same between turns: the orders go into the order list.
unit::unit_t* bring_valet_into_battle(system_t& system, act::action_t& orders, std::int32_t race,
                                      std::int32_t join_key, std::optional<horizontal_t<int>> exact,
                                      std::int32_t related_race);

// Picks a race of the join's list (the related race left out) and brings
// it in; null when the list is empty or nothing came.
unit::unit_t* join_pending_valet(system_t& system, act::action_t& orders, const pending_join_t& pending);

// A unit with passive 134 loses the conditions its join gave it.
void drop_join_condition(unit::unit_t& unit);

// The valet leaves the field between turns; always true.
bool valet_leaves_battle(act::action_t& orders, unit::unit_t& unit);
// The same for a unit of the other side; always true.
bool enemy_leaves_battle(act::action_t& orders, unit::unit_t& unit);
// Each unit lets go of its holds, then leaves as a valet does.
void units_leave_battle(act::action_t& orders, const std::vector<std::shared_ptr<unit::unit_t>>& units);

// Sends the units away during a use; a unit the engine turned away stays.
// Unless quiet, each leaving unit is named in the log.
void dismiss_units_in_use(system_t& system, act::action_t& order, std::vector<std::shared_ptr<unit::unit_t>>& units,
                          bool quiet);

// Takes the unit off the field: no HP left, out of the unit map.
void remove_from_field(system_t* system, unit::unit_t& unit);

}  // namespace tobiro::battle::logic
