#pragma once
// The demo save: the barn of the demo's camp, whose game data carries the
// record of a valet race that has left the party. The game never writes
// such records itself; they only ever come in with a loaded save.
#include <cstdint>

#include "game_data/store/build_section.h"
#include "system_menus/save/save_image.h"
#include "system_menus/save/scenario_link.h"

// The race number and the record the save carries: the owls (btRaceNo group
// 5), left at level 5 with some youriki and youkon.
inline constexpr std::int32_t kDemoRecordRace = 5;
tobiro::data::inactive_valet_record_t DemoInactiveRecord();

// Sets the game data up as the demo's camp has it at the barn, over the
// tables in use, adds the record and lays the save out from it. False when
// the game data could not be encoded.
bool MakeDemoSave(SaveRecord& out);

// The game-data store as the saves' blob, as the game installs it.
game_data_codec_t& StoreGameDataCodec();
