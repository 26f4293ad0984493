// What the tests of repairs, TP, ousts, warps and levels read of an
// outcome, and the tuning values some of them need beside the battle
// world's.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/actions/action_world.h"
#include "battle/kit/tuned_config.h"
#include "battle/logic/actions/use_order.h"
#include "foundation/utf_text.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_blob.h"

namespace battle_kit {

// The texts of the order's log lines of the variant, in order.
inline std::vector<std::string> log_texts(const tobiro::battle::act::action_t& order, int variant)
{
  std::vector<std::string> lines;
  for (const auto& s : order.suborders)
    if (const auto* line = dynamic_cast<const tobiro::battle::act::show_log_t*>(s.get());
        line && line->variant == variant)
      lines.push_back(u16_to_utf8(line->text));
  return lines;
}

// Gives the unit one passive entry, counted `count` times.
inline void give_passive_entry(test_unit_t& unit, const tobiro::info::passiveinf_t& p, unsigned count = 1)
{
  unit.passives->emplace(p.kind, std::pair{tobiro::data::passive_t{p.id, p.variant, &p}, count});
  unit.drop_caches();
}

inline tobiro::info::passiveinf_t passive_entry(int kind, int target1 = 0, float addend = 0.0f, float factor = 0.0f)
{
  tobiro::info::passiveinf_t p{};
  p.kind = kind;
  p.target1 = target1;
  p.addend = addend;
  p.factor = factor;
  return p;
}

// Party TP up to 100, and the AI's repair weighing at its built-in values.
inline tuned_config_t roomy_tp_config()
{
  return tuned_config_t{{3, fixture::tv(100)}, {4, fixture::tv(100)}, {34, fixture::tv()},
                        {35, fixture::tv()},   {36, fixture::tv()},   {37, fixture::tv()}};
}

}  // namespace battle_kit
