// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class temp_folder {
 public:
  temp_folder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~temp_folder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::u16string wide(const std::string& relative = {}) const
  {
    const std::u8string s = (relative.empty() ? path_ : path_ / relative).u8string();
    return std::u16string(s.begin(), s.end());  // test paths are ASCII
  }

  static std::string read(const std::filesystem::path& p)
  {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::filesystem::path& p, const std::string& bytes)
  {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};
