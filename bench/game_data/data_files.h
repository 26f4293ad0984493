// Writing the game-data tables a benchmark reads into the program folder's
// data/, where the tables look for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game_data/bt_config.h"
#include "platform/module.h"
#include "tlib/tdx_writer.h"

inline std::filesystem::path data_folder()
{
  const std::u16string& folder = program_folder();
  return std::filesystem::path(std::string(folder.begin(), folder.end())) / "data";
}

inline void write_data_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  std::filesystem::create_directories(data_folder());
  std::ofstream out(data_folder() / (name + ".dat"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A valid configuration: the checker ids hold the checker value, the
// entries given in `values` (index, value) theirs, every other entry its
// own index.
inline void write_valid_config(const std::vector<std::pair<int, std::int32_t>>& values = {})
{
  tdx_writer_t w = tdx_writer_begin_array();
  for (int i = 0; i < 250; ++i) {
    const bool checker =
        std::find(std::begin(tobiro::data::bt_config_checker_ids), std::end(tobiro::data::bt_config_checker_ids), i) !=
        std::end(tobiro::data::bt_config_checker_ids);
    std::int32_t value = checker ? std::int32_t(tobiro::data::bt_config_checker_value) : i;
    for (const auto& [index, given] : values)
      if (index == i) value = given;
    tdx_writer_put_int(w, value);
  }
  std::vector<std::uint8_t> doc;
  w.finish(doc);
  write_data_file("btConfig", doc);
}
