// Blobs written by an earlier build of the store: a new game, and a game
// with content in every section. Whatever the store learns later, an
// untouched load and save must give them back byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "tdx_members.h"

namespace {

using namespace tobiro::data;
using bytes_t = std::vector<std::uint8_t>;

bytes_t golden(const char* name)
{
  // An unset variable fails the expectation but still falls back to the current directory, since
  // building a string from a null pointer is undefined. A file that cannot be opened yields an
  // empty vector.
  const char* dir = std::getenv("GAME_TEST_DATA");
  EXPECT_NE(dir, nullptr);
  std::ifstream f(std::string(dir ? dir : ".") + "/" + name, std::ios::binary);
  return bytes_t(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Nothing is handed from the decode to the encode here: the blob goes into the global store and
// the save is made from that store.
bytes_t load_and_save(const bytes_t& blob)
{
  EXPECT_TRUE(decode_game_data(blob.data(), blob.data() + blob.size()));
  bytes_t out;
  EXPECT_TRUE(encode_game_data(out));
  return out;
}

TEST(GameDataGolden, UntouchedLoadAndSaveIsByteIdentical)
{
  for (const char* name : {"game_data_new_game.bin", "game_data_all_sections.bin"}) {
    SCOPED_TRACE(name);
    const bytes_t blob = golden(name);
    // Stops here on an unreadable file, so that an empty blob is not taken for a real comparison.
    ASSERT_FALSE(blob.empty());
    EXPECT_EQ(load_and_save(blob), blob);
  }
}

TEST(GameDataGolden, ReadSectionsStayAsLoadedAndOneChangeReencodesOneSection)
{
  const bytes_t blob = golden("game_data_all_sections.bin");
  ASSERT_TRUE(decode_game_data(blob.data(), blob.data() + blob.size()));
  EXPECT_EQ(valet_section_get().at(101).level_state.level, 5);
  EXPECT_EQ(record_section_get().at(12).best, 300);
  EXPECT_TRUE(rdrp_section_get()[0].last_outcome);
  EXPECT_EQ(dungeon_section_get().head_value, 7u);
  const status_t& status = status_section_get();
  EXPECT_EQ(status.hp, 250.5);
  ASSERT_EQ(status.units.size(), 2u);
  // Reading the status section must leave its unit holders undecoded; the same check runs again
  // after the save.
  for (const auto& [id, holder] : status.units) EXPECT_FALSE(holder.decoded()) << id;

  bytes_t saved;
  encode_game_data(saved);
  EXPECT_EQ(saved, blob);
  for (const auto& [id, holder] : status_section_get().units)
    EXPECT_FALSE(holder.decoded()) << "a save decodes no unit state";

  // Asking for the section for change is what makes the next save encode it anew. The sections
  // that were merely read above must still come out as their loaded bytes.
  valet_section_for_change().at(102).youkon[2] = 4;
  saved.clear();
  encode_game_data(saved);
  std::map<std::string, bytes_t> before = tdx_members(blob), after = tdx_members(saved);
  for (const auto& [key, bytes] : before)
    if (key != "dvalet") EXPECT_EQ(after[key], bytes) << key;
  EXPECT_NE(after["dvalet"], before["dvalet"]);
  // Loading the changed save shows that the new value of 102 was stored and that its neighbour 101
  // came through the re-encoding intact.
  ASSERT_TRUE(decode_game_data(saved.data(), saved.data() + saved.size()));
  EXPECT_EQ(valet_section_get().at(102).youkon[2], 4);
  EXPECT_EQ(valet_section_get().at(101).youkon[1], 10);
}

}  // namespace
