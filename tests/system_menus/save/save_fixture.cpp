/*
 * Gives each test a private save folder and builds save files without going through a normal save.
 * SetUp points the path tables at the temporary folder, then clears the module's state and the
 * script variables; TearDown clears them again and drops the redirection. The free functions form
 * a chain: MakeRecord fills a record, an image is laid out from it, and Pack turns the image into
 * file bytes.
 */
#include "save_fixture.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/little_endian.h"
#include "foundation/resource_paths.h"
#include "foundation/zip_block.h"
#include "script/script_variables.h"
#include "system_menus/save/save_game.h"

void save_test::SetUp()
{
  ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  std::filesystem::create_directories(folder_.path() / "save");
  ResetSaveState();
  ScriptVariables().clear();
}

void save_test::TearDown()
{
  ResetSaveState();
  ScriptVariables().clear();
  ::unsetenv("GAME_USER_ROOT");
  // Must follow the unsetenv, or the tables would again be built for the temporary folder, which
  // goes away with the fixture.
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
}

std::filesystem::path save_test::file(int number, const char* extension) const
{
  char name[32];
  std::snprintf(name, sizeof name, "save%03d", number);
  return folder_.path() / "save" / (std::string(name) + extension);
}

std::vector<std::string> save_test::listing() const
{
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "save"))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

SaveRecord MakeRecord(const std::u16string& title, const std::vector<std::pair<std::string, uint64_t>>& variables,
                      const std::string& data, const char* script, const char* label)
{
  SaveRecord r;
  r.header.marker = kSaveMarker;
  std::strcpy(r.header.ProductName, kSaveProductName);
  std::copy(title.begin(), title.begin() + std::min<size_t>(title.size(), 63), r.header.title);
  std::strncpy(r.header.filename, script, 31);
  std::strncpy(r.header.label, label, 31);
  ScriptVariableStore store(variables.begin(), variables.end());
  r.body = WriteScriptVariables(store);
  // Chunks are offset and size pairs into the body. The second offset is taken before the data is
  // appended: 20 bytes of variables and "GAME" give {0, 20} and {20, 4}.
  r.chunks.push_back({0, static_cast<uint32_t>(r.body.size())});
  r.chunks.push_back({static_cast<uint32_t>(r.body.size()), static_cast<uint32_t>(data.size())});
  r.body.insert(r.body.end(), data.begin(), data.end());
  r.extra = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return r;
}

std::string Pack(const std::vector<uint8_t>& image)
{
  uint32_t size = 0;
  const auto block = ByteToZip(image.data(), -1, static_cast<uint32_t>(image.size()), &size);
  return std::string(reinterpret_cast<const char*>(block.get()), size);
}

std::string PackRecord(const SaveRecord& record) { return Pack(LayOutSaveImage(record)); }

std::vector<uint8_t> VersionFiveImage(const SaveRecord& record, const std::string& title_bytes)
{
  const std::vector<uint8_t> six = LayOutSaveImage(record);
  std::vector<uint8_t> five(kSaveHeaderSizeV5, 0);
  std::memcpy(five.data(), six.data(), 80);
  store_le32(five.data() + 4, 5);
  // The text fields lie back to back: 64 title bytes from 80 to 144, then 32 each for script and
  // label, ending at 208.
  std::memcpy(five.data() + 80, title_bytes.data(), std::min<size_t>(title_bytes.size(), 64));
  std::memcpy(five.data() + 144, record.header.filename, 32);
  std::memcpy(five.data() + 176, record.header.label, 32);
  five.insert(five.end(), six.begin() + kSaveHeaderSize, six.end());
  // The total length is stored last, once the body has joined the header.
  store_le32(five.data(), static_cast<uint32_t>(five.size()));
  return five;
}

int CountLines(const std::string& log, const std::string& needle)
{
  std::istringstream in(log);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(needle) != std::string::npos;
  return count;
}
