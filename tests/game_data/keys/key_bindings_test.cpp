// The key binding table: defaults, the configuration file, key checks and
// display texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "game_data/keys/key_bindings.h"
#include "foundation/resource_paths.h"
#include "support/temp_folder.h"
#include "tlib/tdx_writer.h"

using namespace tobiro::battle;

namespace {

// Gives each test a temporary user folder, so the key file is absent until the test writes or
// saves one and no real settings are touched.
class KeyBindings : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    // The path tables are built after GAME_USER_ROOT is set, and TearDown builds them again once
    // it is unset, so that later tests do not keep paths into the temporary folder.
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    std::filesystem::create_directories(folder_.path() / "save");
  }
  void TearDown() override
  {
    ::unsetenv("GAME_USER_ROOT");
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  }
  std::filesystem::path file() const { return folder_.path() / "save" / "save910.dat"; }
  // A file of three arrays: ids, sub-indexes and words.
  void write(const std::vector<int>& ids, const std::vector<int>& subs, const std::vector<int>& words) const
  {
    tdx_writer_t root = tdx_writer_begin_array();
    for (const std::vector<int>* list : {&ids, &subs, &words}) {
      // Each child array is ended before the next one is begun, and the root is finished after all
      // three.
      tdx_writer_t child = tdx_writer_child_array(root);
      for (const int v : *list) tdx_writer_put_int(child, v);
      tdx_writer_end(child);
    }
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    temp_folder::write(file(), std::string(bytes.begin(), bytes.end()));
  }
  // Flattens a table into its two direction words followed by the binding codes, so one comparison
  // covers them all. Overlap records are not part of it.
  static std::vector<std::uint32_t> words(const key_bindings_t& t)
  {
    std::vector<std::uint32_t> out{t.dir_keys1, t.dir_keys2};
    for (const key_binding_t* b : t.bindings()) out.push_back(b->code);
    return out;
  }

  temp_folder folder_;
};

TEST_F(KeyBindings, WithoutAUsableFileTheDefaultsHold)
{
  key_bindings_t t;
  EXPECT_FALSE(t.load());
  // A failed load still leaves a usable table, filled with the defaults.
  EXPECT_EQ(words(t), words(key_bindings_t::make_defaults()));
  // The low byte is the keyboard key, here left Ctrl, and the next byte the pad code, here 2.
  EXPECT_EQ(t.bind1.code, 0x2A2u);
  // Four keys packed into one word, lowest byte first: left, up, right and down arrow.
  EXPECT_EQ(t.dir_keys1, 0x28272625u);
  EXPECT_EQ(t.number_slots[9].code, 0x30u);
  // Only Space and pad button 2 are shared, by commands 3 and 7.
  ASSERT_EQ(t.bind3.key_overlaps.size(), 1u);
  ASSERT_EQ(t.bind3.pad_overlaps.size(), 1u);
  EXPECT_EQ(t.bind3.key_overlaps[0], t.bind7.key_overlaps[0]);
  EXPECT_EQ(t.bind3.pad_overlaps[0], t.bind7.pad_overlaps[0]);
  // Each shared record is listed by both bindings that hold it, so one key and one pad button
  // count as four.
  std::size_t records = 0;
  for (const key_binding_t* b : t.bindings()) records += b->key_overlaps.size() + b->pad_overlaps.size();
  EXPECT_EQ(records, 4u);

  // Three ids and three sub-indexes but two words: arrays of unequal length make the whole file
  // unusable.
  write({3, 7, 13}, {0, 0, 0}, {0x41, 0x42});
  EXPECT_FALSE(t.load());
  EXPECT_EQ(words(t), words(key_bindings_t::make_defaults()));
  temp_folder::write(file(), "not a document");
  EXPECT_FALSE(t.load());
  EXPECT_EQ(words(t), words(key_bindings_t::make_defaults()));
}

TEST_F(KeyBindings, SavedTablesReadBackAndMissingIdsStayUnbound)
{
  key_bindings_t t = key_bindings_t::make_defaults();
  t.bind6a.code = 0x41;
  t.bind6b.code = 0x42;
  t.dir_keys2 = 0x44535741;
  // The pad byte 0xFF must survive the round trip along with the key.
  t.bind15.code = 0xFF0D;
  ASSERT_TRUE(t.save());
  key_bindings_t back;
  ASSERT_TRUE(back.load());
  t.bind6b.code = 0x41;  // both entries of command 6 read the first
  EXPECT_EQ(words(back), words(t));

  // A file that loads replaces the defaults completely, so bind2 and the direction keys, which it
  // does not list, read 0. Command 13 appears with sub-indexes 1 and 2 but not 0, and its code
  // stays 0 too. The entry with id 0 does not make the load fail. Space for both 3 and 7 shows
  // that the shared records are rebuilt from the loaded codes.
  write({1, 13, 13, 3, 7, 0}, {0, 1, 2, 0, 0, 0}, {0x2A2, 0x2E, 0x2E, 0x20, 0x20, 0x55});
  ASSERT_TRUE(back.load());
  EXPECT_EQ(back.bind1.code, 0x2A2u);
  EXPECT_EQ(back.bind13.code, 0u);
  EXPECT_EQ(back.bind2.code, 0u);
  EXPECT_EQ(back.dir_keys1, 0u);
  ASSERT_EQ(back.bind3.key_overlaps.size(), 1u);
  EXPECT_EQ(back.bind3.key_overlaps[0], back.bind7.key_overlaps[0]);
}

TEST_F(KeyBindings, CheckingAKeyReportsOnlyClashesInTheSameGroup)
{
  const key_bindings_t t = key_bindings_t::make_defaults();
  struct Case {
    const char* what;
    int id, key, status;
    std::vector<int> conflicts;
  };
  // Status is -1 for no key, 0 for a key the action cannot take and 1 for one it can. A clash does
  // not lower the status, so callers must look at the conflict list as well. Space for 3 lists
  // nobody because 7 is in the other group, while direction id 52 is checked against both groups
  // and lists 3 and 7.
  const Case cases[] = {
      {"Space for a number slot", 100, 0x20, 0, {}},
      {"Backspace for a number slot", 105, 0x08, 0, {}},
      {"Tab for 3 meets the group-A entry of 6", 3, 0x09, 1, {6}},
      {"Tab for 7 meets the group-B entry of 6", 7, 0x09, 1, {6}},
      {"6 checks nobody", 6, 0x20, 1, {}},
      {"Space for 3 is shared with 7 across groups", 3, 0x20, 1, {}},
      {"End for 8", 8, 0x23, 1, {9}},
      {"a direction key clashes everywhere", 3, 0x26, 1, {51}},
      {"a direction id scans both groups", 52, 0x20, 1, {3, 7}},
      {"no key", 3, 0, -1, {}},
      {"F5", 3, 0x74, 0, {}},
      {"Escape", 2, 0x1B, 0, {}},
      {"right Alt", 2, 0xA5, 0, {}},
      {"a free key", 2, 0x4B, 1, {}},
  };
  for (const Case& c : cases) {
    const key_check_result_t r = t.check_key(c.id, c.key);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.conflicts, c.conflicts) << c.what;
  }
  std::vector<int> pads;
  // Pad codes are one above the button number, so code 4 means button 3. The result is false when
  // a clash was found.
  EXPECT_FALSE(t.conflicts(pads, kPadDevice, 1, 4));  // pad button 3
  EXPECT_EQ(pads, std::vector<int>{6});
}

TEST_F(KeyBindings, TextsNameEachDistinctKeyOnce)
{
  key_bindings_t t = key_bindings_t::make_defaults();
  // The string copies the text within this statement, before the temporary objects behind the view
  // are destroyed.
  const std::u16string tab(key_bindings_t::make_defaults().key_text(kKeyboardDevice, 6).view());
  EXPECT_FALSE(tab.empty());
  // Both entries of command 6 hold Tab by default, and a repeated key is named once, without a
  // separator.
  EXPECT_EQ(tab.find(u" / "), std::u16string::npos);
  EXPECT_FALSE(t.key_text(kKeyboardDevice, 51).empty());
  EXPECT_TRUE(t.key_text(kPadDevice, 4).empty());
  EXPECT_TRUE(t.key_text(kKeyboardDevice, 0).empty());
  EXPECT_TRUE(t.key_text(3, 1).empty());
  t.bind6b.code = 0x20;
  const std::u16string both(t.key_text(kKeyboardDevice, 6).view());
  EXPECT_EQ(both.substr(0, tab.size() + 3), tab + u" / ");
  // The predicate can refuse keys; when it refuses all of them, no text is left.
  EXPECT_TRUE(t.key_text(kKeyboardDevice, 6, [](unsigned) { return false; }).empty());
}

TEST_F(KeyBindings, SettersWriteEveryEntryOfAnActionAndRenewTheSharedRecords)
{
  key_bindings_t t = key_bindings_t::make_defaults();
  EXPECT_TRUE(t.set_keyboard_key(6, 0xA3));
  EXPECT_EQ(t.bind6a.code & 0xFFu, 0xA2u) << "right Ctrl is stored as left Ctrl";
  EXPECT_EQ(t.bind6b.code, t.bind6a.code);
  EXPECT_TRUE(t.set_keyboard_key(53, 'S'));
  // The top byte changes from 0x28 to 0x53, the code of S, and the other three directions are
  // kept.
  EXPECT_EQ(t.dir_keys1, 0x53272625u) << "the down key's byte";
  EXPECT_TRUE(t.set_keyboard_key(54, 'A'));
  EXPECT_TRUE(t.has_keyboard_key(54));
  EXPECT_FALSE(t.has_keyboard_key(55));
  EXPECT_FALSE(t.set_keyboard_key(16, 'A')) << "no such action";

  EXPECT_FALSE(t.set_pad_button(100, 3)) << "shortcut numbers have no pad button";
  EXPECT_FALSE(t.set_pad_button(51, 3));
  // Button 0 is a real button and is stored as pad code 1, which keeps it apart from an empty pad
  // byte. Passing -1 removes the binding.
  EXPECT_TRUE(t.set_pad_button(12, 0));
  EXPECT_TRUE(t.has_pad_button(12));
  EXPECT_TRUE(t.set_pad_button(12, -1));
  EXPECT_FALSE(t.has_pad_button(12));

  // Left Ctrl is now held by actions 1 and 6 in group A and by actions 6
  // and 12 in group B: one record for each pair across the groups.
  EXPECT_TRUE(t.set_keyboard_key(12, 0xA2));
  // Action 1 pairs with the group-B entry of 6 and with 12. Action 12 pairs with 1 and with the
  // group-A entry of 6.
  EXPECT_EQ(t.bind1.key_overlaps.size(), 2u);
  EXPECT_EQ(t.bind12.key_overlaps.size(), 2u);

  t.restore_keyboard_defaults(key_bindings_t::make_defaults());
  EXPECT_EQ(t.dir_keys1, 0x28272625u);
  EXPECT_EQ(t.dir_keys2, 0u);
  // Masked to the key byte, since the byte above it belongs to the pad.
  EXPECT_EQ(t.bind6a.code & 0xFFu, 0x09u);
  // Restoring the keys also renews the shared records; with left Ctrl back on action 1 alone, none
  // remain for it.
  EXPECT_TRUE(t.bind1.key_overlaps.empty());
}

}  // namespace
