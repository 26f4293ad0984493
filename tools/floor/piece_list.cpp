#include "piece_list.h"

#include <cstdio>

#include "backends/field_setting.h"
#include "dungeon/field_loader.h"
#include "dungeon/room_records.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/module.h"
#include "platform/product_identity.h"

namespace {

// Finds the model set's files by their names in one folder and prints each
// load instead of making a model.
class listing_loader : public tobiro::stratum::field_loader {
 public:
  explicit listing_loader(std::filesystem::path folder) : folder_(std::move(folder)) {}
  SFieldSetting& settings() override { return settings_; }
  bool load_settings(const std::u16string& path) override
  {
    return exists(path) && settings_.Load(utf8_to_u16(file_of(path).string()));
  }
  bool exists(const std::u16string& path) override
  {
    std::error_code ec;
    return std::filesystem::is_regular_file(file_of(path), ec);
  }
  bool load(const std::u16string& path, const D3DXMATRIX& at) override
  {
    // The path as the archives name it, without the program folder.
    const std::u16string& program = program_folder();
    const std::u16string data = path.starts_with(program) ? path.substr(program.size()) : path;
    std::printf("%s %g %g %g\n", u16_to_utf8(data).c_str(), double(at._41), double(at._42), double(at._43));
    return exists(path);
  }
  // The tool has no data folder to read the game's tables from: every set
  // takes the empty field record, as in a game without the table.
  tobiro::stratum::fieldinf_t field_record(std::string_view) override { return {}; }

 private:
  // The file of the folder that a data path names.
  std::filesystem::path file_of(const std::u16string& path) const
  {
    const std::string whole = u16_to_utf8(path);
    return folder_ / whole.substr(whole.find_last_of('\\') + 1);
  }

  std::filesystem::path folder_;
  SFieldSetting settings_;
};

}  // namespace

bool print_pieces(tobiro::stratum::implement_t& floor, const std::uint32_t* seed, const std::filesystem::path& folder,
                  const std::string& name)
{
  init_path_tables(kMakerAndProduct);
  std::error_code ec;
  listing_loader loader(std::filesystem::absolute(folder, ec));
  return floor.load_field(loader, seed, 2, name);
}
