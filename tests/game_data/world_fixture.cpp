/*
 * Moves table bytes from JSON records to the files that the game's loader reads. write_table
 * converts the records with the layout of their kind, then hands the bytes down to
 * write_data_file_in, which the shared folder and the private one both use. A
 * private_data_folder_t switches the process-wide current language folder, so its lifetime
 * brackets the loads that should see its files.
 */
#include "game_data/world_fixture.h"

namespace fixture {

std::filesystem::path data_folder()
{
  const std::u16string& folder = program_folder();
  return std::filesystem::path(std::string(folder.begin(), folder.end())) / "data";
}

void write_data_file_in(const std::filesystem::path& dir, const std::string& name,
                        const std::vector<std::uint8_t>& bytes)
{
  std::filesystem::create_directories(dir);
  // The process id keeps two test processes from writing the same temporary file, and staying in
  // the target folder keeps the rename on one file system.
  const std::filesystem::path tmp = dir / (name + ".tmp" + std::to_string(::getpid()));
  {
    // The inner scope closes the stream, so its bytes are flushed before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::rename(tmp, dir / (name + ".dat"));
}

void write_data_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  write_data_file_in(data_folder(), name, bytes);
}

private_data_folder_t::private_data_folder_t()
    : kept_language_(current_language_folder()), language_("lang_private" + std::to_string(::getpid()))
{
  set_current_language_folder(std::u16string(language_.begin(), language_.end()));
}

private_data_folder_t::~private_data_folder_t()
{
  // The old language comes back before its replacement's folder is deleted.
  set_current_language_folder(kept_language_);
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(data_folder().parent_path() / language_, ignored);
}

void private_data_folder_t::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
{
  write_data_file_in(data_folder().parent_path() / language_ / "data", name, bytes);
}

void remove_data_file(const std::string& name)
{
  std::error_code ignored;
  std::filesystem::remove(data_folder() / (name + ".dat"), ignored);
}

std::string layout(const std::string& kind)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + kind + "inf.layout.json", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> table_bytes(const std::string& kind, const std::string& records_json)
{
  const fld_json_result_t r = fld_from_json(records_json, layout(kind));
  EXPECT_TRUE(r.ok) << kind << ": " << r.error;
  return r.bytes;
}

void write_table(const std::string& name, const std::string& kind, const std::string& records_json)
{
  write_data_file(name, table_bytes(kind, records_json));
}

}  // namespace fixture
