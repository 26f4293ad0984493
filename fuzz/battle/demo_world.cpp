#include "demo_world.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "battle/logic/memory_backup.h"
#include "battle/system/saved_battle_check.h"
#include "battle/system/unit_seam.h"
#include "battle/unit/memory_backup_seam.h"
#include "battle/unit/unit_save.h"
#include "fld_json.h"
#include "foundation/log.h"
#include "game_data/store/saved_battle_check.h"
#include "platform/module.h"
#include "tdx_json.h"

namespace {

std::string read_text(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_table(const std::filesystem::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  std::ofstream out(folder / (name + ".dat"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// <name>.<layout>.fld.json and <name>.tdx.json of the demo sources.
void write_demo_tables()
{
  const std::u16string& program = program_folder();
  const std::filesystem::path folder = std::filesystem::path(std::string(program.begin(), program.end())) / "data";
  std::filesystem::create_directories(folder);
  const std::regex fld(R"((bt\w+)\.(\w+)\.fld\.json)");
  const std::regex tdx(R"((bt\w+)\.tdx\.json)");
  for (const auto& entry : std::filesystem::directory_iterator(GAME_DATA_SOURCES)) {
    const std::string file = entry.path().filename().string();
    std::smatch m;
    if (std::regex_match(file, m, fld)) {
      const fld_json_result_t r =
          fld_from_json(read_text(entry.path()), read_text(entry.path().parent_path() / (m[2].str() + ".layout.json")));
      if (r.ok) write_table(folder, m[1].str(), r.bytes);
    } else if (std::regex_match(file, m, tdx)) {
      const tdx_json_result_t r = tdx_from_json(read_text(entry.path()));
      if (r.ok) write_table(folder, m[1].str(), r.bytes);
    }
  }
}

}  // namespace

void install_demo_battle_world()
{
  static const bool installed = [] {
    logging_enabled.store(0);
    write_demo_tables();
    tobiro::battle::unit_maker().install(tobiro::battle::unit::unit_classes_maker());
    tobiro::battle::unit::memory_backup().install(tobiro::battle::logic::rules_memory_backup());
    tobiro::data::saved_battle_check().install(tobiro::battle::battle_saved_battle_check());
    return true;
  }();
  (void)installed;
}
