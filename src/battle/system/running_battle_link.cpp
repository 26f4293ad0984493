#include "battle/system/running_battle_link.h"

#include "battle/system/battle_system.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/running_battle.h"
#include "game_data/store/store_hooks.h"

namespace tobiro::battle {

namespace {

// The battle as the game data asks it, and the writer of its backup into a
// save. Until the unit classes, the boss, MP
// and floor steps answer as outside a battle.
class running_battle_link_t final : public data::running_battle_t {
 public:
  bool set_active_player(std::int32_t id) override
  {
    system_t* system = running_system();
    return system && system->set_active_player(id, false);
  }
  bool boss_alive() override { return false; }
  void refresh_mp_display() override {}
  std::uint32_t floor_settings_word() override { return data::dungeon_section_get().floor_flags; }
  void on_initialized_floor() override {}
};

}  // namespace

void update_running_battle_link()
{
  static running_battle_link_t link;
  const bool running = running_system() != nullptr;
  data::set_running_battle(running ? &link : nullptr);
  if (!running) {
    data::set_battle_state_writer(nullptr);
    return;
  }
  data::set_battle_state_writer([](tdx_writer_t& root) {
    system_t* system = running_system();
    return system && system->write_backup(root);
  });
}

}  // namespace tobiro::battle
