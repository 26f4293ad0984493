/*
 * Runs the Win32-style file calls on real files in a temporary folder and checks both the result
 * on disk and the error number left behind. Other tests replace file errors and sleeping through
 * hooks, map errno values to Win32 numbers, and format a file time as local date and time.
 * GetLastError holds just the latest error, so it is read right after the call it belongs to. The
 * hooks stay installed until they are set to null, so the test that uses them has to clear them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_operations.h"
#include "platform/icu_dates.h"
#include "platform/last_error.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Searching backwards from position 0 can match only at the start of the name, which makes this a
// prefix test. The comparison adds 1 or 0 to the count.
size_t temp_files(const fs::path& folder)
{
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().rfind("TLX", 0) == 0;
  return n;
}

TEST(FileOperations, CopyReplacesTheTargetWholeAndKeepsTheWriteTime)
{
  temp_folder t;
  temp_folder::write(t.path() / "a.dat", "source bytes");
  temp_folder::write(t.path() / "b.dat", "old");
  // The source is dated 30 hours back, so a copy stamped with the current time would fail the
  // comparison below.
  fs::last_write_time(t.path() / "a.dat", fs::file_time_type::clock::now() - std::chrono::hours(30));
  ASSERT_TRUE(CopyFileW(t.wide("a.dat").c_str(), t.wide("b.dat").c_str(), FALSE));
  EXPECT_EQ(temp_folder::read(t.path() / "b.dat"), "source bytes");
  EXPECT_EQ(fs::last_write_time(t.path() / "b.dat"), fs::last_write_time(t.path() / "a.dat"));
  EXPECT_EQ(temp_files(t.path()), 0u);
}

TEST(FileOperations, FailuresCarryTheirErrorNumbers)
{
  temp_folder t;
  temp_folder::write(t.path() / "a.dat", "a");
  temp_folder::write(t.path() / "b.dat", "b");
  fs::create_directories(t.path() / "folder" / "inner");
  struct row {
    const char* from;
    const char* to;
    BOOL fail_if_exists;
    DWORD error;
  };
  // The rows keep a missing file apart from a missing folder on the way to it, for the source and
  // for the target. A folder at either end is refused as access denied, and an existing target is
  // an error only when fail_if_exists is set.
  const row rows[] = {
      {"missing.dat", "b.dat", FALSE, ERROR_FILE_NOT_FOUND}, {"nowhere/x.dat", "b.dat", FALSE, ERROR_PATH_NOT_FOUND},
      {"a.dat", "b.dat", TRUE, ERROR_FILE_EXISTS},           {"folder", "c.dat", FALSE, ERROR_ACCESS_DENIED},
      {"a.dat", "folder", FALSE, ERROR_ACCESS_DENIED},       {"a.dat", "nowhere/b.dat", FALSE, ERROR_PATH_NOT_FOUND}};
  for (const row& r : rows) {
    EXPECT_FALSE(CopyFileW(t.wide(r.from).c_str(), t.wide(r.to).c_str(), r.fail_if_exists)) << r.from;
    EXPECT_EQ(GetLastError(), r.error) << r.from << " " << r.to;
  }
  // b.dat was the target of three failed copies and the source of none, so its old content shows
  // that a failure leaves the target alone.
  EXPECT_EQ(temp_folder::read(t.path() / "b.dat"), "b");
  EXPECT_FALSE(fs::exists(t.path() / "c.dat"));
  EXPECT_EQ(temp_files(t.path()), 0u);

  EXPECT_FALSE(DeleteFileW(t.wide("missing.dat").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(t.wide("nowhere/x.dat").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(t.wide("folder").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The attribute query afterwards confirms the deletion from outside: the name is reported as not
  // found.
  EXPECT_TRUE(DeleteFileW(t.wide("a.dat").c_str()));
  EXPECT_EQ(GetFileAttributesW(t.wide("a.dat").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(t.wide("folder").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(t.wide("b.dat").c_str()), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileOperations, ReadOnlyFilesBecomeWritable)
{
  temp_folder t;
  temp_folder::write(t.path() / "r.dat", "r");
  ::chmod((t.path() / "r.dat").c_str(), 0444);
  // The file starts with mode 0444, readable by everyone and writable by no one. Setting the
  // normal attribute has to bring back the owner's write bit, which stat then checks directly.
  ASSERT_TRUE(SetFileAttributesW(t.wide("r.dat").c_str(), FILE_ATTRIBUTE_NORMAL));
  struct stat st {};
  ::stat((t.path() / "r.dat").c_str(), &st);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_FALSE(SetFileAttributesW(t.wide("gone.dat").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(FileOperations, TestHooksInjectBusyFilesAndInstantWaits)
{
  temp_folder t;
  temp_folder::write(t.path() / "a.dat", "a");
  temp_folder::write(t.path() / "b.dat", "b");
  for (DWORD error : {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_USER_MAPPED_FILE}) {
    // The hook ignores which operation and path it is given, so copy and delete both fail with the
    // chosen error. b.dat still holding its text afterwards shows that neither touched it.
    set_file_fault_hook([error](file_operation, std::u16string_view) { return error; });
    EXPECT_FALSE(CopyFileW(t.wide("a.dat").c_str(), t.wide("b.dat").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), error);
    EXPECT_FALSE(DeleteFileW(t.wide("b.dat").c_str()));
    EXPECT_EQ(GetLastError(), error);
  }
  set_file_fault_hook(nullptr);
  EXPECT_EQ(temp_folder::read(t.path() / "b.dat"), "b");
  DWORD slept = 0;
  // The lambda refers to the local slept, so the hook must be removed before this test returns.
  // The waits are added up instead: 50 + 50 = 100.
  set_sleep_hook([&slept](DWORD ms) { slept += ms; });
  Sleep(50);
  Sleep(50);
  set_sleep_hook(nullptr);
  EXPECT_EQ(slept, 100u);
}

TEST(FileOperations, ErrnoNamesOfBusyAndMissingFiles)
{
  struct row {
    int linux_errno;
    DWORD error;
  };
  // Several errno values may share one Win32 number: EDEADLK and ENOLCK both become 33.
  const row rows[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EAGAIN, 32}, {EDEADLK, 33}, {ENOLCK, 33}, {ETXTBSY, 1224}};
  for (const row& r : rows) EXPECT_EQ(win32_error_from_errno(r.linux_errno), r.error) << r.linux_errno;
}

TEST(IcuDates, ShortDateAndTimeOfAFileTime)
{
  ::setenv("TZ", "UTC", 1);
  // 2024-03-05 07:08:00 UTC in 100 ns steps since 1601.
  const uint64_t ticks = (1709622480ull + 11644473600ull) * 10000000ull;
  // A FILETIME keeps the 64-bit count in two halves; the first cast keeps the low 32 bits and the
  // shift supplies the high ones.
  const FILETIME t{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  const std::u16string date = local_short_date(t), time = local_short_time(t);
  // Only fragments are looked for, because order, separators and leading zeros depend on the
  // locale. The month is 3, the day 5 and the minutes 08.
  EXPECT_NE(date.find(u"3"), std::u16string::npos);
  EXPECT_NE(date.find(u"5"), std::u16string::npos);
  EXPECT_NE(time.find(u"08"), std::u16string::npos);
  const FILETIME now = current_file_time();
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  EXPECT_GT(static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime, ticks);
}

}  // namespace
