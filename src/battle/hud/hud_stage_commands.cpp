// The HUD commands that change the stage, its floor and the music rather
// than the cockpit.
#include <utility>

#include "battle/hud/hud_commands.h"
#include "battle/stage/keep_alive.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/stratum.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "script/scene/sound_commands.h"
#include "script/script_variables.h"

namespace tobiro::Interface::hud_command {

command_t touch_radar(interface_t& stage, std::vector<stratum::grid_no> cells)
{
  implement_t* impl = stage.impl;
  // The cells are moved into the command, while the floor is looked up when it runs, so a stage
  // without a floor at that moment is simply skipped.
  return stage.callback_function([impl, cells = std::move(cells)] {
    if (impl->floor) impl->floor->mark_cells_seen(cells);
  });
}

command_t fast_forward_effects(interface_t& stage)
{
  return stage.callback_function([] { preroll_stage(); });
}

// Mode 0 notes the playing music and turns it down to volume 0, mode 1 stops it, and mode 2 stops
// it and starts the noted number; other modes do nothing.
command_t music_mode(interface_t& stage, std::int32_t mode)
{
  return stage.callback_function([mode] {
    switch (mode) {
      case 0:
        // A zero is not stored, so the number saved earlier survives when "MusicNo" holds nothing
        // to save. Mode 2 likewise starts nothing for a saved zero.
        if (const std::int32_t playing = GetScriptVariable("MusicNo"); playing != 0)
          data::dungeon_section_for_change().music_number = playing;
        SetMusicVolume(0, 0.3);
        break;
      case 1:
        StopMusicCommand();
        break;
      case 2:
        StopMusicCommand();
        if (const std::int32_t saved = data::dungeon_section_get().music_number; saved != 0) PlayMusic(saved, 2, 100);
        break;
      default:
        break;
    }
  });
}

}  // namespace tobiro::Interface::hud_command
