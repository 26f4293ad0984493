// The game-data tables of the camp benchmarks, written from JSON records in
// the layouts of the demo data's sources.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "../game_data/data_files.h"
#include "backends/text_startup.h"
#include "camp/balloon_viewer_maker.h"
#include "camp/viewers/balloon_viewer.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "fld_json.h"
#include "foundation/resource_paths.h"
#include "support/offscreen_device.h"

inline void write_table(const std::string& name, const std::string& kind, const std::string& records)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + kind + "inf.layout.json", std::ios::binary);
  const std::string layout((std::istreambuf_iterator<char>(in)), {});
  write_data_file(name, fld_from_json(records, layout).bytes);
}

// The camp's help balloon, as the game installs it.
inline void install_camp_balloon() { tobiro::camp::balloon_viewer_maker().install(tobiro::camp::help_balloon_maker()); }

// The program's paths, the device and the text engine made, the balloon
// installed, and an empty store with players 10 and 20 in the party, 10
// leading.
inline void start_camp_world()
{
  install_camp_balloon();
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  create_offscreen_device();
  text_engine::Initialize();
  tobiro::data::reset_store();
  tobiro::data::game_data_store().exist.for_change() = {10, 20};
  tobiro::data::set_integer_value(0, 10);
}
