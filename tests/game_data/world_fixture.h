// Writes small data tables and documents into the test program's data
// folder (data\<name>.dat beside the program), built by the project's own
// writers from JSON records and the record layouts of the demo data.
// Every test process writes the same bytes for a name and replaces files by
// renaming, so test cases running side by side never see a partial file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fld_json.h"
#include "foundation/language_folder.h"
#include "platform/module.h"

namespace fixture {

inline std::filesystem::path data_folder()
{
  const std::u16string& folder = program_folder();
  return std::filesystem::path(std::string(folder.begin(), folder.end())) / "data";
}

// Writes <dir>/<name>.dat by renaming a finished temporary file over it.
inline void write_data_file_in(const std::filesystem::path& dir, const std::string& name,
                               const std::vector<std::uint8_t>& bytes)
{
  std::filesystem::create_directories(dir);
  const std::filesystem::path tmp = dir / (name + ".tmp" + std::to_string(::getpid()));
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::rename(tmp, dir / (name + ".dat"));
}

inline void write_data_file(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  write_data_file_in(data_folder(), name, bytes);
}

// A data folder of this process's own for the life of the object: the
// loader searches it, as the current language's, before the shared one. A
// test gives a table contents of its own there, while the test processes
// running side by side keep reading the shared table they all write alike.
class private_data_folder_t {
 public:
  private_data_folder_t()
      : kept_language_(current_language_folder()), language_("lang_private" + std::to_string(::getpid()))
  {
    set_current_language_folder(std::u16string(language_.begin(), language_.end()));
  }
  ~private_data_folder_t()
  {
    set_current_language_folder(kept_language_);
    std::error_code ignored;
    std::filesystem::remove_all(data_folder().parent_path() / language_, ignored);
  }
  private_data_folder_t(const private_data_folder_t&) = delete;
  private_data_folder_t& operator=(const private_data_folder_t&) = delete;

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
  {
    write_data_file_in(data_folder().parent_path() / language_ / "data", name, bytes);
  }

 private:
  std::u16string kept_language_;
  std::string language_;
};

inline void remove_data_file(const std::string& name)
{
  std::error_code ignored;
  std::filesystem::remove(data_folder() / (name + ".dat"), ignored);
}

inline std::string layout(const std::string& kind)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + kind + "inf.layout.json", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An FLD1 table of the given records in the layout of that kind.
inline std::vector<std::uint8_t> table_bytes(const std::string& kind, const std::string& records_json)
{
  const fld_json_result_t r = fld_from_json(records_json, layout(kind));
  EXPECT_TRUE(r.ok) << kind << ": " << r.error;
  return r.bytes;
}

inline void write_table(const std::string& name, const std::string& kind, const std::string& records_json)
{
  write_data_file(name, table_bytes(kind, records_json));
}

}  // namespace fixture
