/*
 * Checks how file names are built from a table of kinds, each with its own folder, format and
 * extension. The path tables are filled from the environment when init_path_tables runs, and the
 * builders then combine a root, a folder and the formatted name. Some resource paths carry a
 * marker at the place for a language folder, and localize_path looks for the language copy itself.
 * Files may lie loose on disk or in a mounted archive. Failures give an empty path and a log line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/archives.h"
#include "foundation/language_folder.h"
#include "foundation/resource_paths.h"
#include "pak_fixture.h"
#include "platform/module.h"
#include "user_root.h"

namespace fs = std::filesystem;

namespace {

class ResourcePaths : public user_root_test {
 protected:
  void SetUp() override
  {
    // The base class prepares the user root, so it has to run before the tables are built from it.
    user_root_test::SetUp();
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  }
};

std::u16string user_root() { return wide(fs::path(std::getenv("GAME_USER_ROOT"))) + u"/"; }

}  // namespace

TEST_F(ResourcePaths, ResourceKindsBuildTheirFolderFormatAndExtension)
{
  const std::u16string p = program_folder();
  // The marker stays in the built path for kinds such as 4 and 16; kinds 1 and 22 have none.
  const std::u16string loc = u"@LOCALIZAE_POINT@|\\";
  EXPECT_EQ(p + loc + u"data\\items.dat", make_resource_path(resource_path_kinds, 4, u"items"));
  // The kind's extension is added only to a name without one: items becomes items.dat, while
  // items.tdx is kept.
  EXPECT_EQ(p + loc + u"data\\items.tdx", make_resource_path(resource_path_kinds, 4, u"items.tdx"));
  EXPECT_EQ(p + u"doc\\" + loc + u"manual.pdf", make_resource_path(resource_path_kinds, 3, u"manual.pdf"));
  // The number is formatted into the name with two digits, so 3 gives bgm03a.wav.
  EXPECT_EQ(p + u"music\\bgm03a.wav", make_resource_path(resource_path_kinds, 1, 3));
  EXPECT_EQ(p + loc + u"model\\hero.model3.json", make_resource_path(resource_path_kinds, 16, u"hero"));
  EXPECT_EQ(p + u"mesh\\map\\f01way.x", make_resource_path(resource_path_kinds, 22, u"f01"));
  EXPECT_EQ(p + loc + u"script\\start.lua", make_resource_path(resource_path_kinds, 7, u"start"));
  EXPECT_EQ(p + u"*.pak", make_resource_path(resource_path_kinds, 0, u"*.pak"));
  EXPECT_EQ(p + loc + u"data\\items.dat", std::u16string(resource_path_ansi(4, "items")));
  EXPECT_EQ(p + loc + u"script\\start.lua", std::u16string(resource_path_ansi(7, "start")));
  // A null name counts as empty and leaves only the extension.
  EXPECT_EQ(p + loc + u"data\\.dat", std::u16string(resource_path_ansi(4, nullptr)));
  char16_t buffer[400];
  EXPECT_EQ(S_OK, CreateFileName(buffer, 400, resource_path_kinds, 5, u"face"));
  EXPECT_EQ(p + loc + u"sprite\\face.spr", buffer);
}

TEST_F(ResourcePaths, UserKindsUseTheirRoots)
{
  const std::u16string root = user_root();
  EXPECT_EQ(root + u"save\\save003.dat", make_user_file_path(user_file_kinds, 1, 3));
  EXPECT_EQ(root + u"save\\save007.dat", make_user_file_path(user_file_kinds, 2, 7));
  EXPECT_EQ(root + u"edit\\notes", make_user_file_path(user_file_kinds, 4, u"notes"));
  // This kind takes a folder and a file name and lies under the cache root. As above, *.* keeps
  // its own extension and setup gets .tmp.
  EXPECT_EQ(wide(root_ / "cache" / "TallimoWorks" / "dorvani_3_trial") + u"/dorvani_3_trial\\*.*",
            make_user_file_path(user_file_kinds, 3, u"dorvani_3_trial", u"*.*"));
  EXPECT_EQ(wide(root_ / "cache" / "TallimoWorks" / "dorvani_3_trial") + u"/dorvani_3_trial\\setup.tmp",
            make_user_file_path(user_file_kinds, 3, u"dorvani_3_trial", u"setup"));
}

TEST_F(ResourcePaths, RootsFollowTheXdgFoldersAndNeverTmp)
{
  ::unsetenv("GAME_USER_ROOT");
  ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  // The tables still hold the roots of SetUp; they follow the new variables only after this second
  // call.
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  EXPECT_EQ(wide(root_ / "data" / "TallimoWorks" / "dorvani_3_trial") + u"/", user_root_folder(1));
  EXPECT_EQ(wide(root_ / "cache" / "TallimoWorks" / "dorvani_3_trial") + u"/", user_root_folder(2));
  EXPECT_EQ(wide(root_ / "data") + u"/", user_root_folder(3));
  // Kind 2 starts at the data folder itself, without the company and game folders that root 1
  // adds.
  EXPECT_EQ(wide(root_ / "data") + u"/save\\save012.dat", make_user_file_path(user_file_kinds, 2, 12));
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CACHE_HOME");
}

TEST_F(ResourcePaths, FallbackKindWhenTheFileIsMissing)
{
  temp_folder tmp;
  // Puts one sound only into an archive, to show that the search covers archives as well as loose
  // files.
  ASSERT_TRUE(pak_mount(wide(write_archive(tmp.path() / "s.pak", {pak_folder("sound", {pak_file("packed.ogg", "o")})})),
                        nullptr));
  const fs::path loose = fs::path(std::string(program_folder().begin(), program_folder().end())) / "sound";
  fs::create_directories(loose);
  std::ofstream(loose / "loose_only.ogg") << "o";
  std::ofstream(loose / "wav_only.wav") << "w";
  const std::u16string p = program_folder();
  EXPECT_EQ(p + u"sound\\loose_only.ogg", make_resource_path(resource_path_kinds, 8, u"loose_only"));
  EXPECT_EQ(p + u"sound\\packed.ogg", make_resource_path(resource_path_kinds, 8, u"packed"));
  EXPECT_EQ(p + u"sound\\wav_only.wav", make_resource_path(resource_path_kinds, 8, u"wav_only"));
  // With neither file present the result is still the fallback path, so the caller gets a name to
  // report or open.
  EXPECT_EQ(p + u"sound\\neither.wav", make_resource_path(resource_path_kinds, 8, u"neither"));
  // The program folder is not temporary, so files left here would be found by later runs.
  fs::remove_all(loose);
}

TEST_F(ResourcePaths, FailuresClearTheOutputAndAreLogged)
{
  struct case_t {
    int kind;
    std::size_t size;
    const char16_t* name;
    HRESULT hr;
  } cases[] = {
      {99, 400, u"x", make_hresult(0x8007054Fu)},
      {4, 0, u"x", STRSAFE_E_INSUFFICIENT_BUFFER},
      {4, 5, u"x", STRSAFE_E_INSUFFICIENT_BUFFER},
      {0, program_folder().size() + 3, u"long_name", make_hresult(0x80070216u)},
      {4, 400, u"..\\..\\secret", HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME)},
      {0, 400, u"/etc/passwd", HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME)},
  };
  for (const case_t& c : cases) {
    // Old text in the buffer shows that a failure clears it, so a caller that ignores the result
    // does not use a stale path.
    char16_t buffer[400] = u"dirty";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.hr, CreateFileName(buffer, c.size, resource_path_kinds, c.kind, c.name)) << c.kind;
    const std::string log = ::testing::internal::GetCapturedStderr();
    // With size 0 there is no element that may be written.
    if (c.size > 0) {
      EXPECT_EQ(u'\0', buffer[0]);
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "error: CreateFileName: %08x ", static_cast<unsigned>(c.hr));
    EXPECT_EQ(0u, log.find(expected)) << log;
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(std::u16string(), make_resource_path(resource_path_kinds, 99, u"x"));
  EXPECT_EQ("error: CreateFileName: 8007054f ERROR_INTERNAL_ERROR\n", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(E_INVALIDARG, CreateUserFileName(nullptr, 10, user_file_kinds, 1, 1));
  // One step down and three up ends above the starting folder and is refused. The next name goes
  // down and up once, stays inside and is allowed.
  EXPECT_EQ(u"", std::u16string(make_resource_path(resource_path_kinds, 4, u"a\\..\\..\\..\\b")));
  EXPECT_NE(u"", std::u16string(make_resource_path(resource_path_kinds, 4, u"a\\..\\b")));
}

TEST_F(ResourcePaths, LocalizePathFindsTheLanguageCopy)
{
  // Japanese is current, but loc.txt exists only in the English folder, so finding it shows the
  // fallback to English.
  set_current_language_folder(u"lang_ja-JP");
  temp_folder tmp;
  ASSERT_TRUE(pak_mount(
      wide(write_archive(
          tmp.path() / "l.pak",
          {pak_folder("data", {pak_folder("lang_en-US", {pak_file("loc.txt", "en")}), pak_file("plain.txt", "p")}),
           pak_folder("lang_ja-JP", {pak_folder("data", {pak_file("jp.txt", "j")})})})),
      nullptr));
  const std::u16string p = program_folder();
  struct case_t {
    std::u16string path;
    HRESULT hr;
    std::u16string expected;
  } cases[] = {
      {u"data\\loc.txt", S_OK, p + u"data\\lang_en-US\\loc.txt"},
      {u"data\\plain.txt", S_OK, p + u"data\\plain.txt"},
      {u"data\\none.txt", S_FALSE, p + u"data\\none.txt"},
      {u"lang_ja-JP\\data\\jp.txt", S_FALSE, p + u"lang_ja-JP\\data\\jp.txt"},
      {u"/elsewhere/x.txt", S_FALSE, u"/elsewhere/x.txt"},
      {p + u"data\\loc.txt", S_OK, p + u"data\\lang_en-US\\loc.txt"},
  };
  for (const case_t& c : cases) {
    char16_t out[600];
    EXPECT_EQ(c.hr, localize_path(out, 600, c.path.c_str()));
    EXPECT_EQ(c.expected, out);
  }
  char16_t out[4];
  // A null path and a buffer without room are told apart, and neither may write to the output
  // beyond its size.
  EXPECT_EQ(E_INVALIDARG, localize_path(out, 4, nullptr));
  EXPECT_EQ(STRSAFE_E_INSUFFICIENT_BUFFER, localize_path(out, 0, u"x"));
}
