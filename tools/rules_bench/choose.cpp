/*
 * Lets one computer-controlled unit of a loaded board choose a skill against the player and use
 * it, printing each stage. The units' AI memories are made from one seeded stream, and the battle
 * hooks and kind verdicts are installed before ai_use_skill runs. The trace callbacks print
 * candidates and facings while that call is under way; the chosen skill and its orders are printed
 * afterwards, from what the call left in its arguments.
 */
#include "choose.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "battle/logic/battle_rule_hooks.h"
#include "battle/logic/engine/action_kind_verdicts.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/relocation.h"
#include "battle/system/battle_system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "board.h"
#include "game_data/records/skill_records.h"

using namespace tobiro;

namespace {

std::string skills_text(const std::vector<data::skill_reference_t>& candidates)
{
  std::string out;
  for (const data::skill_reference_t& c : candidates) {
    char text[40];
    std::snprintf(text, sizeof text, "%s0x%08x@%g", out.empty() ? "" : " ",
                  static_cast<unsigned>(c.entry ? c.entry->skill_id : 0),
                  c.entry ? static_cast<double>(c.entry->factor) : 0.0);
    out += text;
  }
  return "[" + out + "]";
}

// The numbers in parentheses are unit ids, not positions in the list: units with ids 4 and 7 print
// as (4,7).
std::string options_text(const battle::logic::facing_options_t& options)
{
  std::string out;
  for (const battle::logic::facing_option_t& o : options) {
    out += (out.empty() ? "" : " ") + std::to_string(o.facing) + ":" + std::to_string(o.effective) + "(";
    for (std::size_t i = 0; i < o.units.size(); ++i) out += (i ? "," : "") + std::to_string(o.units[i]->id);
    out += ")";
  }
  return "[" + out + "]";
}

}  // namespace

int print_choice(const std::string& floor_file, const std::string& units_file, std::int32_t npc, std::uint64_t seed,
                 std::int32_t turn)
{
  const std::unique_ptr<bench_board_t> board = load_board(floor_file, units_file, true);
  if (!board) return 1;
  // A number outside the list and a unit of another class both leave chooser null, so one error
  // below covers the two cases.
  auto* chooser = npc >= 0 && std::size_t(npc) < board->units.size()
                      ? dynamic_cast<battle::unit::npc_unit_t*>(board->units[std::size_t(npc)].get())
                      : nullptr;
  if (!chooser || !board->actor) {
    std::fprintf(stderr, "rules_bench: unit %d is no computer-controlled unit, or the board has no player\n", npc);
    return 1;
  }
  // Each computer-controlled unit's AI streams come from the seed, one step
  // further for each unit in the list.
  battle::logic::generator_t stream;
  // Seed 0 is replaced by 1, so both give the same run.
  stream.set(seed == 0 ? 1 : seed);
  for (const auto& unit : board->units)
    if (auto* u = dynamic_cast<battle::unit::npc_unit_t*>(unit.get())) {
      // Only units that pass the cast advance the stream, so adding another kind of unit to the
      // list shifts nobody's memory.
      stream.step();
      u->ai = battle::logic::make_ai_memory(stream, u->type_word());
    }
  board->system->registry.keep_player(board->actor);
  // The rules ask the game's battle hooks about this board.
  const std::unique_ptr<battle::logic::rule_hooks_t> hooks = battle::logic::battle_rule_hooks_of(*board->system);
  // Locals are destroyed in reverse order, so this installation ends before hooks frees the object
  // it refers to. Keep the two declarations in this order.
  scoped_install<battle::logic::rule_hooks_t> answering(battle::logic::rule_hooks(), *hooks);
  scoped_install<battle::logic::kind_verdict_source_t> verdicts(battle::logic::kind_verdict_source(),
                                                                battle::logic::action_kind_verdicts());
  board->system->turns.block().e4 = std::uint32_t(turn);

  battle::logic::choice_trace_t trace;
  trace.candidates = [](const char* step, const std::vector<data::skill_reference_t>& candidates) {
    std::printf("after %s: %s\n", step, skills_text(candidates).c_str());
  };
  trace.facings = [](std::int32_t skill, const battle::logic::facing_options_t& found,
                     const battle::logic::facing_options_t& kept, std::int32_t facing) {
    std::printf("skill 0x%08x facings %s kept %s facing %d\n", static_cast<unsigned>(skill),
                options_text(found).c_str(), options_text(kept).c_str(), facing);
  };
  battle::logic::ai_choice_t choice;
  choice.trace = &trace;
  battle::logic::warpable_t relocation;
  battle::logic::order_list_t orders;
  std::shared_ptr<battle::act::action_t> used;
  const auto user = std::dynamic_pointer_cast<battle::unit::unit_t>(board->units[std::size_t(npc)]);
  const std::int32_t code = battle::logic::ai_use_skill(orders, used, user, *board->actor, relocation, choice);
  // This return comes before used is dereferenced, as used starts out null. Choosing nothing is a
  // valid answer, hence status 0.
  if (code == 0) {
    std::printf("chose nothing\n");
    return 0;
  }
  std::printf("chose 0x%08x facing %d result %d\n", static_cast<unsigned>(used->skill.skill_id), user->dir, code);
  for (const auto& placed : orders)
    if (const auto* order = dynamic_cast<const battle::act::action_t*>(placed.get()))
      for (const std::string& line : battle::act::describe_order(*order)) std::printf("%s\n", line.c_str());
  return 0;
}
