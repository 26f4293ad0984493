/*
 * Tests a registry-like store of settings that keeps each key as one file under the user's config
 * folder. Values go in and out through the read and write functions, while the tests also look at
 * the files directly, damage them or swap them. That exercises three rules: names cannot lead out
 * of the folder, unreadable files count as empty, and cached values give way when a file changes.
 * The fixture supplies root_ as a separate user root.
 */
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/registry.h"
#include "user_root.h"

namespace fs = std::filesystem;

using Registry = user_root_test;

TEST_F(Registry, KeysAreFilesUnderTheConfigFolder)
{
  ASSERT_TRUE(WriteRegistryDword(7, u"main", u"Volume"));
  // A null sub key means the top key itself, stored in the file named @.
  ASSERT_TRUE(WriteRegistryDword(1, nullptr, u"Top"));
  const fs::path folder = root_ / "config" / "TallimoWorks" / "dorvani_3_trial";
  EXPECT_TRUE(fs::is_regular_file(folder / "main"));
  EXPECT_TRUE(fs::is_regular_file(folder / "@"));
  // No leftovers of the atomic replacement.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(Registry, KeyAndValueNamesIgnoreCase)
{
  ASSERT_TRUE(WriteRegistryDword(5, u"main", u"Language"));
  DWORD value = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"Main", u"LANGUAGE", &value, 4, &size));
  EXPECT_EQ(5u, value);
  // Other spellings must replace the same value. If they added a second one, the read below could
  // still find 5.
  ASSERT_TRUE(WriteRegistryDword(6, u"MAIN", u"language"));
  ASSERT_TRUE(ReadRegistryValue(u"main", u"Language", &value, 4, &size));
  EXPECT_EQ(6u, value);
}

TEST_F(Registry, SubKeyNamesNeverLeaveTheFolder)
{
  for (const char16_t* sub : {u"..", u"..\\..\\evil", u"a/b", u"/etc"}) {
    ASSERT_TRUE(WriteRegistryDword(1, sub, u"x"));
    DWORD value = 0;
    EXPECT_TRUE(ReadRegistryValue(sub, u"x", &value, 4, nullptr));
  }
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    if (!e.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(root_ / "config" / "TallimoWorks" / "dorvani_3_trial", e.path().parent_path()) << e.path();
  }
  // Four names, four files: none left the folder, and no two were mapped to the same file.
  EXPECT_EQ(4u, files);
}

TEST_F(Registry, TypedValuesAndReadLimits)
{
  std::vector<std::uint8_t> blob(92);
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(WriteRegistryValue(u"custom", u"Blob", REG_BINARY, blob.data(), 92));
  const char16_t text[] = u"name";
  ASSERT_TRUE(WriteRegistryValue(u"main", u"Account", REG_SZ, text, sizeof text));
  const DWORD q[2] = {1, 2};
  // Size 0 lets the type decide; the read below gets 8 bytes for REG_QWORD.
  ASSERT_TRUE(WriteRegistryValueSized(u"main", u"Q", REG_QWORD, q, 0));

  struct case_t {
    const char16_t* sub;
    const char16_t* name;
    DWORD maximum;
    BOOL result;
    DWORD size;
  } cases[] = {
      {u"custom", u"Blob", 92, 1, 92}, {u"custom", u"Blob", 48, 0, 0}, {u"custom", u"Blob", 0, 1, 92},
      {u"main", u"Account", 0, 1, 10}, {u"main", u"Q", 8, 1, 8},       {u"main", u"Missing", 4, 0, 0},
      {u"voice", u"Blob", 92, 0, 0},
  };
  for (const case_t& c : cases) {
    std::uint8_t buffer[128] = {};
    // Starts at a value no case expects, which proves that the size is also written on failure.
    DWORD size = 77;
    EXPECT_EQ(c.result, ReadRegistryValue(c.sub, c.name, buffer, c.maximum, &size)) << c.maximum;
    EXPECT_EQ(c.size, size);
  }
  std::uint8_t buffer[92];
  ASSERT_TRUE(ReadRegistryValue(u"custom", u"Blob", buffer, 92, nullptr));
  EXPECT_EQ(0, std::memcmp(buffer, blob.data(), 92));
}

TEST_F(Registry, WriteUnlessDefaultAndDelete)
{
  // Nothing is stored yet and the value equals the default, so no write is needed and -1 says so.
  EXPECT_EQ(-1, WriteRegistryDwordUnlessDefault(3, 3, u"main", u"Speed"));
  EXPECT_FALSE(RegistryValueExists(u"main", u"Speed"));
  EXPECT_EQ(1, WriteRegistryDwordUnlessDefault(4, 3, u"main", u"Speed"));
  // 3 is the default again, but a stored 4 would hide it, so it must be written.
  EXPECT_EQ(1, WriteRegistryDwordUnlessDefault(3, 3, u"main", u"Speed"));
  DWORD value = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"Speed", &value, 4, nullptr));
  EXPECT_EQ(3u, value);

  EXPECT_EQ(1, DeleteRegistryValue(u"main", u"Speed"));
  EXPECT_FALSE(RegistryValueExists(u"main", u"Speed"));
  // Deleting is about the end state: a value or key that is already absent counts as success.
  EXPECT_EQ(1, DeleteRegistryValue(u"main", u"Speed"));
  EXPECT_EQ(1, DeleteRegistryValue(u"nosuchkey", u"Speed"));
}

TEST_F(Registry, DamagedKeyFileReadsAsEmptyAndIsRewritten)
{
  ASSERT_TRUE(WriteRegistryDword(1, u"main", u"A"));
  const fs::path file = root_ / "config" / "TallimoWorks" / "dorvani_3_trial" / "main";
  // Leaves the file mark and four more bytes, with no values behind them. The reader must not act
  // on a number the file cannot back up.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "GSK1\xff\xff\xff\x7f";
  EXPECT_FALSE(RegistryValueExists(u"main", u"A"));
  ASSERT_TRUE(WriteRegistryDword(2, u"main", u"B"));
  DWORD value = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"B", &value, 4, nullptr));
  EXPECT_EQ(2u, value);
}

TEST_F(Registry, KeyCustomIsRetriedUntilStoredThenKept)
{
  // These lookups come before anything is stored. A miss must not be remembered, or the value
  // written next would stay unseen.
  for (int i = 0; i < key_custom_entries; ++i) EXPECT_EQ(0u, GetKeyCustom(i));
  const DWORD first[3] = {10, 11, 12};  // a short value fills the leading entries only
  ASSERT_TRUE(WriteRegistryValue(u"custom", u"KeyCustom", REG_BINARY, first, sizeof first));
  // The first lookup that finds the value loads the whole table for the rest of the process. Three
  // stored numbers fill entries 0 to 2 and the others read as 0.
  EXPECT_EQ(12u, GetKeyCustom(2));
  EXPECT_EQ(0u, GetKeyCustom(4));
  DWORD second[12] = {};
  second[4] = 99;
  ASSERT_TRUE(WriteRegistryValue(u"custom", u"KeyCustom", REG_BINARY, second, sizeof second));
  // Still 0, not 99: a later write does not reach the loaded table.
  EXPECT_EQ(0u, GetKeyCustom(4));
  EXPECT_EQ(0u, GetKeyCustom(12));
  EXPECT_EQ(0u, GetKeyCustom(-1));
}

TEST_F(Registry, UnreadableKeyFilesHoldNoValuesAndAreLoggedOnce)
{
  const fs::path folder = root_ / "config" / "TallimoWorks" / "dorvani_3_trial";
  // A directory sits where the key file belongs. It can be neither read as a file nor replaced by
  // one, so writes fail too.
  fs::create_directories(folder / "main");
  // A FIFO is not read, since opening it could block, but a new file can take its place.
  ASSERT_EQ(0, ::mkfifo((folder / "voice").c_str(), 0600));
  std::ofstream(folder / "custom", std::ios::binary) << "GSK1\x02\0\0\0";
  struct case_t {
    const char16_t* sub;
    const char* logged;
    bool writable;
  } cases[] = {
      {u"main", "cannot read", false},
      {u"voice", "cannot read", true},
      {u"custom", "is damaged; its values are reset.", true},
  };
  for (const case_t& c : cases) {
    ::testing::internal::CaptureStderr();
    DWORD value = 0;
    EXPECT_FALSE(ReadRegistryValue(c.sub, u"A", &value, 4, nullptr));
    EXPECT_FALSE(RegistryValueExists(c.sub, u"A"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
    // Equal first and last positions mean a single message, although two calls met the same bad
    // file.
    EXPECT_EQ(log.find("settings:"), log.rfind("settings:")) << "logged once: " << log;
    EXPECT_EQ(c.writable, WriteRegistryDword(3, c.sub, u"A") != 0);
    EXPECT_EQ(c.writable, ReadRegistryValue(c.sub, u"A", &value, 4, nullptr) != 0);
  }
  // The failed write must not have removed the directory.
  EXPECT_TRUE(fs::is_directory(folder / "main"));
}

namespace {

// The bytes this process has read through read() and its kin so far.
std::uint64_t bytes_read()
{
  std::ifstream io("/proc/self/io");
  std::string field;
  std::uint64_t value = 0;
  while (io >> field >> value)
    if (field == "rchar:") return value;
  return 0;
}

}  // namespace

TEST_F(Registry, UnchangedKeysAreAnsweredFromMemoryAndOtherWritersAreSeen)
{
  ASSERT_TRUE(WriteRegistryDword(4, u"main", u"Speed"));
  ASSERT_TRUE(WriteRegistryDword(5, u"main", u"Size"));
  DWORD value = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"Speed", &value, 4, nullptr));
  // Asked once before measuring, so that the absence of a key is in memory as well.
  EXPECT_FALSE(RegistryValueExists(u"custom", u"KeyCustom"));
  // Reading the count counts itself.
  const std::uint64_t itself = bytes_read();
  // The gap between the two readings is the cost of one reading. The loop's 200 lookups may add at
  // most one such cost to the closing reading, which is too little for a file read per frame.
  const std::uint64_t before = bytes_read();
  for (int frame = 0; frame < 100; ++frame) {
    ASSERT_TRUE(ReadRegistryValue(u"main", u"Speed", &value, 4, nullptr));
    EXPECT_FALSE(RegistryValueExists(u"custom", u"KeyCustom"));
  }
  EXPECT_LE(bytes_read() - before, 2 * (before - itself)) << "a setting asked for every frame reads no file";
  EXPECT_EQ(4u, value);

  // Another writer replaces the file: its values are read again.
  const fs::path folder = root_ / "config" / "TallimoWorks" / "dorvani_3_trial";
  fs::copy_file(folder / "main", folder / "main.old");
  ASSERT_TRUE(WriteRegistryDword(9, u"main", u"Speed"));
  ASSERT_TRUE(DeleteRegistryValue(u"main", u"Size"));
  // Puts the older copy in place behind the store's back. Answers from memory would still give 9
  // and no Size.
  fs::rename(folder / "main.old", folder / "main");
  ASSERT_TRUE(ReadRegistryValue(u"main", u"Speed", &value, 4, nullptr));
  EXPECT_EQ(4u, value);
  EXPECT_TRUE(RegistryValueExists(u"main", u"Size"));
}
