/*
 * Answers the battle system's turn questions by passing them on: cell searches go to the spiral
 * search, the aura to the unit's memory or the detection rule, and the view to the scope orders.
 * Both cell searches share one helper and differ in whether a preferred cell can be given. The
 * object holds only a reference to the system, which must outlive it.
 */
#include "battle/turn/helpers/spiral_turn_code.h"

#include "battle/act/run_orders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/free_cell_search.h"
#include "battle/turn/helpers/cell_snapshot.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/views/view_scope.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

// A search without a direction walks the spiral unturned.
constexpr std::int32_t unturned = 8;

std::optional<horizontal_t<int>> search(system_t& system, const info::unitinf_t& record, horizontal_t<int> at,
                                        std::int32_t dir, std::optional<horizontal_t<int>> preferred)
{
  // Any negative direction becomes the unturned spiral, while 0 is a direction of its own and
  // passes through.
  const placement_query query{record.type, record.id, record.class_code, 0, &system};
  const free_cell_result r = find_free_cell_near(at, dir < 0 ? unturned : dir, query, 0, preferred);
  if (!r.found) return std::nullopt;
  return horizontal_t<int>{r.x, r.y};
}

}  // namespace

void spiral_turn_code_t::reset_serial() { logic::action_serial = 1; }

void spiral_turn_code_t::unit_turn_step(std::int32_t) {}

std::optional<horizontal_t<int>> spiral_turn_code_t::find_free_cell(const info::unitinf_t& record,
                                                                    horizontal_t<int> anchor, std::int32_t dir,
                                                                    horizontal_t<int> player)
{
  std::optional<horizontal_t<int>> preferred;
  // `no_position` stands for no player cell and must not reach the search as a real preference.
  if (player != no_position) preferred = player;
  return search(system_, record, anchor, dir, preferred);
}

std::optional<horizontal_t<int>> spiral_turn_code_t::find_free_cell_near(const info::unitinf_t& record,
                                                                         horizontal_t<int> point,
                                                                         std::int32_t search_kind)
{
  return search(system_, record, point, search_kind, std::nullopt);
}

bool spiral_turn_code_t::shows_aura(battle::unit_t& unit)
{
  auto* full = dynamic_cast<unit::unit_t*>(&unit);
  if (!full) return false;
  const logic::log_t& memory = logic::battle_memory(*full);
  // A stored value decides by its sign, so 1 shows the aura and -1 hides it; only 0 asks the rule.
  if (memory.tri_value != 0) return memory.tri_value > 0;
  bool on = false;
  // The answer comes back through the callback, so `on` stays false unless the rule calls it
  // before returning.
  detection_rule()->update_detection(*full, [&on](bool now) { on = now; });
  return on;
}

void spiral_turn_code_t::refresh_visibility()
{
  // The shared pointer keeps the player alive while the raw pointer taken from it is in use.
  const std::shared_ptr<battle::unit_t> leader = system_.player_unit();
  auto* player = dynamic_cast<unit::unit_t*>(leader.get());
  auto* stage = dynamic_cast<stage_parts_t*>(system_.parts.stage.get());
  if (!player || !stage) return;
  act::order_list_t orders;
  update_view_scope_orders(orders, *player, unit_cell(*player), player->sight_range(), false, true);
  if (!orders.empty()) act::run_orders(&stage->stage, orders);
}

}  // namespace tobiro::battle::turn
