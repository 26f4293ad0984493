// Settings key files of any shape: reading never fails hard, and a change
// rewrites the file so that it reads back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/settings_key_file.h"
#include "foundation/settings_store.h"

namespace fs = std::filesystem;

namespace {

// A settings folder of the run's own, removed at exit.
struct scratch_t {
  fs::path path;
  fs::path key_file;
  scratch_t()
  {
    std::string pattern = (fs::temp_directory_path() / "fuzz-settings-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    ::setenv("GAME_USER_ROOT", path.c_str(), 1);
    key_file = settings_key_file(u"Software\\TallimoWorks\\dorvani_3_trial\\main");
  }
  ~scratch_t() { fs::remove_all(path); }
};

const fs::path& key_file()
{
  static const scratch_t scratch;
  return scratch.key_file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::u16string key = u"Software\\TallimoWorks\\dorvani_3_trial\\main";
  fs::create_directories(key_file().parent_path());
  std::ofstream(key_file(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  DWORD type = 0;
  std::vector<std::uint8_t> value;
  settings_query_value(key, u"Language", &type, &value);
  // Rewriting flushes to disk; doing it for a share of the inputs keeps the
  // run fast while the reading sees every input.
  if (size == 0 || data[0] >= 16) return 0;
  const DWORD stored = 7;
  if (settings_set_value(key, u"Fuzz", REG_DWORD, &stored, 4) != ERROR_SUCCESS) __builtin_trap();
  if (settings_query_value(key, u"fuzz", &type, &value) != ERROR_SUCCESS || value.size() != 4) __builtin_trap();
  return 0;
}
