#include "battle/turn/callbacks/trigger_callbacks.h"

#include "battle/logic/area_distance.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/passive_triggers.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/system/command_queues.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t sighting_reach = 5;

std::shared_ptr<unit::unit_t> shared_of(unit::unit_t& unit)
{
  if (!unit.system) return nullptr;
  const auto found = unit.system->units.find(unit.id);
  if (found == unit.system->units.end()) return nullptr;
  return std::dynamic_pointer_cast<unit::unit_t>(found->second);
}

// The player's footprint moved to the cell.
h_rect_t<int> area_at(const unit::unit_t& player, std::int32_t cell)
{
  const h_rect_t<int> now = player.footprint();
  const horizontal_t<int> p = grid_point_of(stratum::grid_no(cell));
  return {p.x, p.y, p.x + (now.right - now.left), p.y + (now.bottom - now.top)};
}

logic::cell_list_t cells_of(const h_rect_t<int>& area)
{
  logic::cell_list_t cells;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) cells.push_back({x, y});
  return cells;
}

bool sees(const battle::unit_t& unit, const h_rect_t<int>& area)
{
  return logic::can_see_rect(unit, area, true, cells_of(area));
}

// A hostile unit that may notice the player: not an object, not marked,
// not hidden.
bool may_notice(const battle::unit_t& unit)
{
  if (unit.hp() < 1.0 || (unit.type_word() & 0xFF00) == 0) return false;
  const info::unitinf_t* record = unit.record;
  if (record && (record->flags70 & 0x02)) return false;
  const auto* npc = dynamic_cast<const unit::unit_t*>(&unit);
  return !logic::is_marked(unit) && !(npc && npc->is_hidden());
}

bool noticed_anew(const unit::unit_t& player, const h_rect_t<int>& new_area, const h_rect_t<int>& old_area)
{
  for (const auto& [id, unit] : player.system->units) {
    if (!unit || unit.get() == &player || !may_notice(*unit)) continue;
    if (logic::rect_distance(unit->footprint(), new_area) > sighting_reach) continue;
    if (sees(*unit, new_area) && !sees(*unit, old_area)) return true;
  }
  return false;
}

}  // namespace

bool run_triggered_skill(act::order_list_t& orders, unit::unit_t& unit, const info::skillinf_t& skill,
                         std::int32_t race_marker)
{
  const std::shared_ptr<unit::unit_t> user = shared_of(unit);
  if (!user) return true;
  logic::skill_use_t use(&skill, race_marker, {}, false);
  std::uint8_t stray = 0;
  logic::use_skill_fresh(orders, user, use, stray);
  return true;
}

bool trigger_cell_passive(act::order_list_t& orders, unit::unit_t& unit, std::int32_t passive)
{
  return logic::passive_trigger_pick(
      unit, passive,
      [&](std::int32_t race, const info::passiveinf_t&, const info::skillinf_t& skill,
          const logic::hit_support_passive_t&) { return run_triggered_skill(orders, unit, skill, race); });
}

void queue_triggered_use(unit::unit_t& unit, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue,
                         std::int32_t id, const info::skillinf_t* skill)
{
  const std::weak_ptr<battle::unit_t> self = std::dynamic_pointer_cast<battle::unit_t>(unit.weak_from_this().lock());
  auto entry = std::make_unique<triggered_use_entry_t>();
  entry->user = self;
  entry->subject = self;
  entry->id = id;
  entry->value = skill;
  entry->kind = triggered_use_kind;
  queue.push_back(std::move(entry));
}

void present_cell_passives(act::order_list_t& orders, unit::unit_t& player, bool first, bool second)
{
  if (first) trigger_cell_passive(orders, player, passive_seen_anew);
  if (second) trigger_cell_passive(orders, player, passive_sees_anew);
}

void cell_passives_after_step(act::order_list_t& orders, unit::unit_t& player, std::int32_t new_cell,
                              std::int32_t old_cell)
{
  if (new_cell == old_cell || new_cell < 0 || old_cell < 0 || !player.system) return;
  const bool seen = player.has_passive(passive_seen_anew);
  const bool sees_others = player.has_passive(passive_sees_anew);
  if (!seen && !sees_others) return;
  if (!noticed_anew(player, area_at(player, new_cell), area_at(player, old_cell))) return;
  present_cell_passives(orders, player, seen, sees_others);
}

}  // namespace tobiro::battle::turn
