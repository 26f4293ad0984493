// Compiles every game-data source of the demo set into the test program's
// data folder the way the data build does: <name>.tdx.json and
// <name>.<layout>.fld.json.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "game_data/world_fixture.h"
#include "fld_json.h"
#include "tdx_json.h"

namespace fixture {

// The ASSERT macros return from this function on the first source that does not compile, so the
// tables after it are not written.
inline void write_demo_tables()
{
  // btX.main.fld.json would give the table name btX and the layout main. \w matches no dot, so a
  // name cannot fit both patterns, and files that fit neither are skipped.
  const std::regex fld(R"((bt\w+)\.(\w+)\.fld\.json)");
  const std::regex tdx(R"((bt\w+)\.tdx\.json)");
  auto read_text = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const auto& entry : std::filesystem::directory_iterator(GAME_DATA_SOURCES)) {
    // The match results point into this string, so it has to stay alive while m is used.
    const std::string file = entry.path().filename().string();
    std::smatch m;
    if (std::regex_match(file, m, fld)) {
      // The layout is looked up beside the source, under the name from the second group.
      const fld_json_result_t r =
          fld_from_json(read_text(entry.path()), read_text(entry.path().parent_path() / (m[2].str() + ".layout.json")));
      ASSERT_TRUE(r.ok) << file << ": " << r.error;
      write_data_file(m[1].str(), r.bytes);
    } else if (std::regex_match(file, m, tdx)) {
      const tdx_json_result_t r = tdx_from_json(read_text(entry.path()));
      ASSERT_TRUE(r.ok) << file << ": " << r.error;
      write_data_file(m[1].str(), r.bytes);
    }
  }
}

}  // namespace fixture
