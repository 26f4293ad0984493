// Language files of any shape: the record is always built, on the input or
// on the English defaults, and its face lists can be read.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/log.h"
#include "shell/language_table.h"

namespace fs = std::filesystem;

namespace {

// A folder of the run's own, removed at exit; the stored language is looked
// up below it too.
struct scratch_t {
  fs::path path;
  scratch_t()
  {
    std::string pattern = (fs::temp_directory_path() / "fuzz-language-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    ::setenv("GAME_USER_ROOT", path.c_str(), 1);
  }
  ~scratch_t() { fs::remove_all(path); }
};

const fs::path& folder()
{
  static const scratch_t scratch;
  return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  std::ofstream(folder() / "lang_fuzz.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const std::uint16_t system = size >= 2 ? static_cast<std::uint16_t>(data[0] | data[1] << 8) : 1033;
  const INTERNATIONAL::LocalizeInfoEx record(folder(), system);
  if (record.tag.empty() || record.folder.empty()) __builtin_trap();
  for (const auto& face : record.GetProportionalFonts()) {
    if (!face.face) __builtin_trap();
  }
  record.GetConsoleFonts();
  return 0;
}
