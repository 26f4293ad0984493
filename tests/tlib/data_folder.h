// Files in the program's data folder ("data\<name>.dat") for one test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/module.h"
#include "support/temp_folder.h"

// Writes the given bytes to a file in the data folder, hands out the name without folder or
// extension that the loaders take, and deletes the file on destruction.
class data_file {
 public:
  data_file(const std::string& stem, const std::string& bytes)
      : file_(std::filesystem::path(std::u16string(program_folder())) / "data" /
              (stem + std::to_string(::getpid()) + ".dat"))
  {
    temp_folder::write(file_, bytes);
    // stem() drops ".dat"; widening char by char keeps the name right for ASCII stems only.
    const std::string n = file_.stem().string();
    name_.assign(n.begin(), n.end());
  }
  data_file(const std::string& stem, const std::vector<std::uint8_t>& bytes)
      : data_file(stem, std::string(bytes.begin(), bytes.end()))
  {
  }
  ~data_file() { std::filesystem::remove(file_); }
  const char16_t* name() const { return name_.c_str(); }

 private:
  std::filesystem::path file_;
  std::u16string name_;
};
