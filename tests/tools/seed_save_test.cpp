// Seeding a save into a slot of the user folder never replaces what a
// player has there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/resource_paths.h"
#include "platform/product_identity.h"
#include "seed_save.h"
#include "support/temp_folder.h"

namespace {

// Gives each test a user folder of its own: the environment variable names the temporary folder,
// and the path tables are then built afresh, so the variable has to be set before them.
class SeedSave : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", user_.path().c_str(), 1);
    init_path_tables(kMakerAndProduct);
  }
  void TearDown() override
  {
    ::unsetenv("GAME_USER_ROOT");
    // Built once more with the variable gone, so that later tests in the same process do not go on
    // using this test's folder.
    init_path_tables(kMakerAndProduct);
  }

  temp_folder user_;
};

TEST_F(SeedSave, OnlyAnEmptySlotTakesTheSave)
{
  const std::string demo = temp_folder::read(DEMO_SAVE);
  ASSERT_FALSE(demo.empty());
  struct seed_case {
    const char* name;
    std::string input;
    // Without a value no file is laid in the slot before the seeding.
    std::optional<std::string> in_slot;  // the file a player has there
    bool folder_in_slot;
    seed_result result;
    // Without a value the slot must hold no regular file afterwards; a folder standing there
    // passes.
    std::optional<std::string> after;
  };
  const seed_case cases[] = {
      {"empty slot", demo, std::nullopt, false, seed_result::installed, demo},
      {"a player's save", demo, std::string("a save of mine"), false, seed_result::kept, "a save of mine"},
      {"a folder by the slot's name", demo, std::nullopt, true, seed_result::kept, std::nullopt},
      {"not a save", "not a save at all", std::nullopt, false, seed_result::not_a_save, std::nullopt},
  };
  const std::filesystem::path slot_file = user_.path() / "save" / "save010.dat";
  for (const seed_case& c : cases) {
    // No case sees what the one before it left, and unless a case lays something in the slot, the
    // seeding starts without even the save folder.
    std::filesystem::remove_all(user_.path() / "save");
    if (c.in_slot) temp_folder::write(slot_file, *c.in_slot);
    if (c.folder_in_slot) std::filesystem::create_directories(slot_file);
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.input.data());
    // The slot index counts from 0, so 9 is the file save010.dat.
    EXPECT_EQ(SeedSaveSlot(bytes, c.input.size(), 9), c.result) << c.name;
    if (c.after)
      EXPECT_EQ(temp_folder::read(slot_file), *c.after) << c.name;
    else
      EXPECT_FALSE(std::filesystem::is_regular_file(slot_file)) << c.name;
    // With an error code the iterator over a folder that does not exist is simply empty instead of
    // throwing, as may happen after a refused input.
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(user_.path() / "save", none))
      EXPECT_EQ(entry.path().filename(), "save010.dat") << c.name << ": nothing else is left behind";
  }
}

}  // namespace
