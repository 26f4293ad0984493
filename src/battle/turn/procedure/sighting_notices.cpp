/*
 * Tells a new sight from an old one by asking the same question twice, once with the moved unit on
 * its new cell and once as if it still stood on the old one. Both entry points expect the unit to
 * be on the new cell already. Where the moved unit is the one being seen, its area is merely
 * computed for a cell; where it is the one looking, it is set back for the length of the test. The
 * two answers are gathered and handed over in at most one callback per step.
 */
#include "battle/turn/procedure/sighting_notices.h"

#include <array>
#include <memory>

#include "battle/logic/area_distance.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/turn/conditions/condition_changes.h"
#include "battle/unit/enemy_unit.h"
#include "dungeon/grid.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

// Inclusive: a unit at distance 5 is still looked at, one at 6 is skipped.
constexpr std::int32_t sighting_reach = 5;
constexpr std::uint8_t record_object = 0x02;  // byte 70 of the record

// The unit's footprint moved to the cell.
h_rect_t<int> area_at(const battle::unit_t& unit, std::int32_t cell)
{
  // Keeps the size and changes only the corner: a footprint of 4,4,6,6 moved to the cell at (10,
  // 3) becomes 10,3,12,5.
  const h_rect_t<int> now = unit.footprint();
  const horizontal_t<int> p = grid_point_of(stratum::grid_no(cell));
  return {p.x, p.y, p.x + (now.right - now.left), p.y + (now.bottom - now.top)};
}

logic::cell_list_t cells_of(const h_rect_t<int>& area)
{
  // Right and bottom are exclusive: the area 10,3,12,5 gives (10,3), (11,3), (10,4), (11,4).
  logic::cell_list_t cells;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) cells.push_back({x, y});
  return cells;
}

bool sees(const battle::unit_t& unit, const h_rect_t<int>& area)
{
  return logic::can_see_rect(unit, area, true, cells_of(area));
}

bool hostile(const battle::unit_t& unit) { return (unit.type_word() & 0xFF00) != 0; }

bool disguised(const battle::unit_t& unit)
{
  // A unit that is not an enemy_unit_t fails the cast and so never counts as disguised.
  const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&unit);
  return enemy && enemy->has_condition(condition_disguise);
}

// A living hostile unit that is no object, neither marked, hidden nor
// disguised.
bool may_notice(const battle::unit_t& unit)
{
  if (unit.hp() < 1.0 || !hostile(unit)) return false;
  if (unit.record && (unit.record->flags70 & record_object)) return false;
  // A unit that is not a full unit_t has no hidden state to ask for and passes that test.
  const auto* full = dynamic_cast<const unit::unit_t*>(&unit);
  return !logic::is_marked(unit) && !(full && full->is_hidden()) && !disguised(unit);
}

// Puts the unit back on the cell it stood on when it was made.
class standing_back_t {
 public:
  // Remembers the top left corner, so the guard must be made before the unit is moved. It cannot
  // be copied, since a second copy would set the position again at its own end.
  explicit standing_back_t(unit::unit_t& unit) : unit_(unit), at_{unit.area().left, unit.area().top} {}
  standing_back_t(const standing_back_t&) = delete;
  standing_back_t& operator=(const standing_back_t&) = delete;
  ~standing_back_t() { unit_.set_position(at_); }

 private:
  unit::unit_t& unit_;
  horizontal_t<int> at_;
};

// Whether the unit sees the area while it stands on the cell; it is put
// back where it stood.
bool sees_from(unit::unit_t& unit, std::int32_t cell, const h_rect_t<int>& area)
{
  const standing_back_t back(unit);
  unit.set_position(grid_point_of(stratum::grid_no(cell)));
  // The result is worked out before the guard's destructor runs, so the test still looks from the
  // given cell.
  return sees(unit, area);
}

bool steps_between_cells(std::int32_t new_cell, std::int32_t old_cell)
{
  // Cell 0 is a real cell; a unit that came from nowhere (-1) yields no sighting.
  return new_cell != old_cell && new_cell >= 0 && old_cell >= 0;
}

}  // namespace

void player_sightings(unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell,
                      const sighting_callback_t& on_sighting)
{
  if (!on_sighting || !player.system || !steps_between_cells(new_cell, old_cell)) return;
  // The first switch asks for units that see the player, the second for units the player sees.
  const std::array<bool, 2> switches = player.system->party.player_passive_flags();
  if (!switches[0] && !switches[1]) return;
  const h_rect_t<int> new_area = area_at(player, new_cell);
  const h_rect_t<int> old_area = area_at(player, old_cell);
  bool seen_by_unit = false;
  bool sees_unit = false;
  for (const auto& [id, other] : player.system->registry.units()) {
    // A flag whose switch is off stays false, so equality means nothing is left to find. With
    // switches {true, false} the first unit that newly sees the player ends the loop; with {true,
    // true} both kinds must turn up.
    if (seen_by_unit == switches[0] && sees_unit == switches[1]) break;
    if (!other || other.get() == &player || !may_notice(*other)) continue;
    if (logic::rect_distance(other->footprint(), new_area) > sighting_reach) continue;
    if (switches[0] && !seen_by_unit) seen_by_unit = sees(*other, new_area) && !sees(*other, old_area);
    // The player is the one looking here, so the old view needs the player set back; that happens
    // only once the present view has succeeded.
    if (switches[1] && !sees_unit)
      sees_unit = sees(player, other->footprint()) && !sees_from(player, old_cell, other->footprint());
  }
  if (seen_by_unit || sees_unit) on_sighting(seen_by_unit, sees_unit);
}

void npc_sightings(unit::unit_t& npc, std::int32_t new_cell, std::int32_t old_cell,
                   const sighting_callback_t& on_sighting)
{
  if (!on_sighting || !npc.system || !steps_between_cells(new_cell, old_cell)) return;
  if (!hostile(npc) || npc.is_hidden()) return;
  const std::array<bool, 2> switches = npc.system->party.player_passive_flags();
  if (!switches[0] && !switches[1]) return;
  auto* player = dynamic_cast<unit::unit_t*>(npc.system->player_unit().get());
  const h_rect_t<int> new_area = area_at(npc, new_cell);
  if (!player || logic::rect_distance(player->footprint(), new_area) > sighting_reach) return;
  const h_rect_t<int> player_area = player->footprint();
  // The roles are swapped against player_sightings: the npc moved, so its own old view needs the
  // set-back, while the player's old view needs just the npc's old area. The flags keep their
  // meaning as seen from the player.
  const bool seen_by_unit = switches[0] && sees(npc, player_area) && !sees_from(npc, old_cell, player_area);
  const bool sees_unit = switches[1] && sees(*player, new_area) && !sees(*player, area_at(npc, old_cell));
  if (seen_by_unit || sees_unit) on_sighting(seen_by_unit, sees_unit);
}

}  // namespace tobiro::battle::turn
