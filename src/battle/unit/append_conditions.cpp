/*
 * Keeps only a weak pointer to the last table built, so the holders own it and a query builds a
 * new one once they are gone or after a reset.
 */
#include "battle/unit/append_conditions.h"

#include "battle/system/battle_system.h"
#include "game_data/record_queries.h"

namespace tobiro::battle::unit {

namespace {

std::weak_ptr<const data::append_conditions_t> latest;

}  // namespace

std::shared_ptr<const data::append_conditions_t> shared_append_conditions(const system_t* system)
{
  // While a table lives, `system` is not looked at, so a changed append switch shows only after a
  // reset.
  if (std::shared_ptr<const data::append_conditions_t> shared = latest.lock()) return shared;
  auto built = std::make_shared<data::append_conditions_t>();
  if (system && system->strata.floor_state().append_switch)
    for (const info::passiveinf_t& r : data::passive_records_of(0x2400002F)) built->entries.emplace(r.kind, &r);
  latest = built;
  return built;
}

const std::shared_ptr<const data::append_conditions_t>& empty_append_conditions()
{
  // Allocated once and not deleted, so the returned reference stays valid even during program
  // exit.
  static const auto* empty =
      new std::shared_ptr<const data::append_conditions_t>(std::make_shared<const data::append_conditions_t>());
  return *empty;
}

void reset_append_conditions() { latest.reset(); }

}  // namespace tobiro::battle::unit
