// Blobs written by an earlier build of the store: a new game, and a game
// with content in every section. Whatever the store learns later, an
// untouched load and save must give them back byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/data/store/game_data_blob.h"
#include "battle/data/store/game_data_store.h"

namespace {

using namespace tobiro::data;
using bytes_t = std::vector<std::uint8_t>;

bytes_t golden(const char* name) {
  const char* dir = std::getenv("GAME_TEST_DATA");
  EXPECT_NE(dir, nullptr);
  std::ifstream f(std::string(dir ? dir : ".") + "/" + name, std::ios::binary);
  return bytes_t(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bytes_t load_and_save(const bytes_t& blob) {
  EXPECT_TRUE(decode_game_data(blob.data(), blob.data() + blob.size()));
  bytes_t out;
  EXPECT_TRUE(encode_game_data(out));
  return out;
}

TEST(GameDataGolden, UntouchedLoadAndSaveIsByteIdentical) {
  for (const char* name : {"game_data_new_game.bin", "game_data_all_sections.bin"}) {
    SCOPED_TRACE(name);
    const bytes_t blob = golden(name);
    ASSERT_FALSE(blob.empty());
    EXPECT_EQ(load_and_save(blob), blob);
  }
}

}  // namespace
