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

std::filesystem::path data_folder();

// Writes <dir>/<name>.dat by renaming a finished temporary file over it.
void write_data_file_in(const std::filesystem::path& dir, const std::string& name,
                        const std::vector<std::uint8_t>& bytes);

void write_data_file(const std::string& name, const std::vector<std::uint8_t>& bytes);

// A data folder of this process's own for the life of the object: the
// loader searches it, as the current language's, before the shared one. A
// test gives a table contents of its own there, while the test processes
// running side by side keep reading the shared table they all write alike.
class private_data_folder_t {
 public:
  private_data_folder_t();
  ~private_data_folder_t();
  private_data_folder_t(const private_data_folder_t&) = delete;
  private_data_folder_t& operator=(const private_data_folder_t&) = delete;

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::u16string kept_language_;
  std::string language_;
};

void remove_data_file(const std::string& name);

std::string layout(const std::string& kind);

// An FLD1 table of the given records in the layout of that kind.
std::vector<std::uint8_t> table_bytes(const std::string& kind, const std::string& records_json);

void write_table(const std::string& name, const std::string& kind, const std::string& records_json);

}  // namespace fixture
