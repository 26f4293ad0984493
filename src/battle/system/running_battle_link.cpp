/*
 * Lets game data code reach the battle through two service slots, one for the running battle and
 * one for the floors. update_running_battle_link compares the slots with whether a system exists
 * and swaps the battle's objects in or out. The installed link keeps no system pointer: its
 * queries look the system up each time, and answer false, 0 or null when there is none.
 */
#include "battle/system/running_battle_link.h"

#include "battle/system/battle_floors.h"
#include "battle/system/boss_alive.h"
#include "battle/system/battle_system.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/running_battle.h"

namespace tobiro::battle {

namespace {

// The battle as the game data asks it, and the writer of its backup into a
// save.
class running_battle_link_t final : public data::running_battle_t {
 public:
  bool set_active_player(std::int32_t id) override
  {
    system_t* system = running_system();
    return system && system->party.set_active_player(id, 0, false);
  }
  bool boss_alive() override
  {
    const system_t* system = running_system();
    return system && any_boss_alive(*system);
  }
  void refresh_mp_display() override
  {
    if (system_t* system = running_system()) system->party.show_mp();
  }
  std::uint32_t floor_settings_word() override
  {
    system_t* system = running_system();
    return system ? system->strata.floor_sense_word() : 0;
  }
  void on_initialized_floor() override
  {
    if (system_t* system = running_system()) system->strata.on_initialized_floor();
  }
  // A constant, because being installed in the slot is itself the answer; the link is put there
  // only when an update finds a system.
  bool running() override { return true; }
  data::item_roll_streams_t* roll_streams() override
  {
    system_t* system = running_system();
    return system ? &system->streams.rolls : nullptr;
  }
  bool write_state(tdx_writer_t& root) override
  {
    system_t* system = running_system();
    return system && system->backup.write(root);
  }
};

// Installs the battle's object in its slot while a battle runs and puts
// back the one it replaced when none does.
template <class Service>
void link_while_running(service_slot<Service>& slot, Service& object, Service*& replaced, bool running)
{
  // Comparing addresses makes repeated updates harmless: a second install would record the
  // battle's own object as the replaced one, and the earlier service could no longer be put back.
  if (running && &*slot != &object)
    replaced = &slot.install(object);
  else if (!running && &*slot == &object)
    slot.install(*replaced);
}

}  // namespace

void update_running_battle_link()
{
  // Static, since the slots refer to these objects after the call returns, and the replaced
  // pointers must last from the installing update to the removing one.
  static running_battle_link_t link;
  static data::running_battle_t* replaced_battle = nullptr;
  static battle_floors_t floors_of_battle;
  static floors_t* replaced_floors = nullptr;
  const bool running = running_system() != nullptr;
  link_while_running(data::running_battle(), static_cast<data::running_battle_t&>(link), replaced_battle, running);
  link_while_running(floors(), static_cast<floors_t&>(floors_of_battle), replaced_floors, running);
}

}  // namespace tobiro::battle
