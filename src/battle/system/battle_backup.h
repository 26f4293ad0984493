// The battle's backup: the running battle written into the save's
// document and rebuilt from it, walking the backup's field table.
#pragma once

#include <cstdint>

class tdx_value_t;
class tdx_writer_t;

namespace tobiro::battle {

struct battle_parts_t;
class party_t;
class population_t;
class rewards_t;
class staging_t;
class strata_t;
class system_t;
class turn_state_t;
class unit_registry_t;

// The field table reads and writes the whole battle; the rebuild around it
// asks the parts that own what it brings back: the registry's units and
// floor objects, the strata's floor, the population's races, the turn's
// immediate steps, and the staging, the party, the rewards and the stage
// and cockpit that show the rebuilt battle.
class battle_backup_t {
 public:
  battle_backup_t(system_t& hub, unit_registry_t& registry, battle_parts_t& parts, strata_t& strata,
                  population_t& population, party_t& party, rewards_t& rewards, staging_t& staging, turn_state_t& turns)
      : hub(hub),
        registry(registry),
        parts(parts),
        strata(strata),
        population(population),
        party(party),
        rewards(rewards),
        staging(staging),
        turns(turns)
  {
  }

  bool write(tdx_writer_t& root);
  void restore(const tdx_value_t& root);
  // Two values of the "general" entry that only the backup carries.
  std::int32_t general_c() const { return general_c_; }
  void set_general_c(std::int32_t value) { general_c_ = value; }
  bool general_flag_b() const { return general_flag_b_; }
  void set_general_flag_b(bool flag) { general_flag_b_ = flag; }

 private:
  system_t& hub;
  unit_registry_t& registry;
  battle_parts_t& parts;
  strata_t& strata;
  population_t& population;
  party_t& party;
  rewards_t& rewards;
  staging_t& staging;
  turn_state_t& turns;
  std::int32_t general_c_ = 0;
  bool general_flag_b_ = false;
};

}  // namespace tobiro::battle
