/*
 * Gives a title test its own user folder with the gallery and title state reset, and builds the
 * bytes of the data files that the loaders read. SetUp sets GAME_USER_ROOT before it builds the
 * path tables, and TearDown removes it and builds them again. Flag files lie in the test's own
 * user folder, but data files go to the program folder, which other test programs share.
 */
#include "title_fixture.h"

#include <cstdlib>

#include <unistd.h>

#include "platform/module.h"
#include "foundation/resource_paths.h"
#include "platform/little_endian.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_state.h"

void TitleTest::SetUp()
{
  ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  std::filesystem::create_directories(folder_.path() / "save");
  ResetGallery();
  DestroyTitleState();
}

void TitleTest::TearDown()
{
  ResetGallery();
  DestroyTitleState();
  ::unsetenv("GAME_USER_ROOT");
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
}

// Renamed into place, so that test programs running side by side never
// read a half-written file.
void TitleTest::write_data(const std::string& name, const std::string& bytes)
{
  const std::u16string& folder = program_folder();
  const std::filesystem::path target =
      std::filesystem::path(std::string(folder.begin(), folder.end())) / "data" / (name + ".dat");
  std::filesystem::path temporary = target;
  temporary += "." + std::to_string(::getpid()) + ".tmp";
  temp_folder::write(temporary, bytes);
  std::filesystem::rename(temporary, target);
}

std::filesystem::path TitleTest::flag_file(int n) const
{
  char name[32];
  // Pads to three digits: number 0 gives save000.dat and 113 gives save113.dat.
  std::snprintf(name, sizeof name, "save%03d.dat", n);
  return folder_.path() / "save" / name;
}

std::string EntryRecords(const std::vector<std::string>& entries)
{
  std::string bytes;
  for (const std::string& e : entries) {
    // The cut at 63 leaves room for a closing NUL, so a 70-character name keeps its first 63.
    std::string record = e.substr(0, 63);
    record.resize(64, '\0');
    bytes += record;
  }
  return bytes;
}

std::string Words(const std::vector<int32_t>& values)
{
  std::string bytes(values.size() * 4, '\0');
  for (std::size_t i = 0; i < values.size(); ++i)
    store_le32(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * i, static_cast<uint32_t>(values[i]));
  return bytes;
}
