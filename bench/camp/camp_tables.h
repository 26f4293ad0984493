// The game-data tables of the camp benchmarks, written from JSON records in
// the layouts of the demo data's sources.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "../battle/data_files.h"
#include "fld_json.h"

inline void write_table(const std::string& name, const std::string& kind, const std::string& records)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + kind + "inf.layout.json", std::ios::binary);
  const std::string layout((std::istreambuf_iterator<char>(in)), {});
  write_data_file(name, fld_from_json(records, layout).bytes);
}
