#pragma once
// The gallery's lasting data, kept across title runs until a loader replaces
// it: the entries (up to eight file names joined by "+"; a name beginning
// with "*" is a placeholder that never counts), one seen-flag byte per entry
// (bit b: file b has been seen), the seen log the flag file stores, the
// balloon texts, the scramble code, the title's modes and pages and the
// recollection entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct gallery_data {
  std::vector<std::string> entries;
  std::vector<uint8_t> flags;
  std::string seen_log;  // each name followed by a NUL, in marking order
  std::vector<std::u16string> balloons;
  uint32_t scramble_code = 0;  // 0: not loaded
  std::u16string flag_path;
  int32_t mode = -1;
  std::vector<int32_t> pages;        // per mode, -1 unset
  std::vector<int32_t> page_counts;  // per mode
  int32_t recollection_entry = -1;
};

gallery_data& Gallery();
// Back to the start values (for a fresh run and for tests).
void ResetGallery();

// The file names of an entry, from at most its first 63 bytes.
std::vector<std::string_view> EntryNames(const std::string& entry);

// Loaders of the data folder's files (names in the thread's code page).
// Each logs its "Title: ... error." line and returns false on failure.
bool LoadTitleNames(const std::string& file);
bool LoadTitleBalloons(const std::string& file);
bool LoadTitlePages(const std::string& file);
bool LoadTitleScrambleCode(const std::string& file);
// The flag file of a user-file number: the names it lists are marked seen
// again and the file is written anew with a fresh seed. Numbers that belong
// to saves are refused.
bool LoadTitleFlags(int32_t number);
// The flag file's bytes (unscrambled in place): each name it lists is
// marked seen without writing; under 10 bytes it lists none. False for an
// unknown scramble mode.
bool MarkFlagFileNames(uint8_t* bytes, std::size_t size);
// Writes the seen log when it is not empty and the code is loaded.
bool SaveTitleFlags();

// Marks a file seen; true when some entry names it.
bool SetMeFlag(std::string_view name, bool save);
// Whether the first entry that names the file has it marked.
bool CheckFlag(std::string_view name);
bool SetFullCompFlag(bool save);
bool CheckFullCompFlag();
int32_t GetSave99Flag(int32_t index);
void SetSave99Flag(int32_t index, int32_t value);
// Every flag byte becomes 0xFF for this run; the seen log and the file stay.
void UnlockGallery();

void SetTitleMode(int32_t mode);
void SetTitlePage(int32_t page);
void SetTitlePageMax(int32_t count);
// The current mode's page, -1 when the mode is negative or has none.
int32_t GetTitlePage();
// Steps the current page by +1 or -1, wrapping between 1 and the count.
void StepTitlePage(int32_t step);

// The state of entry e for a seen condition: 2 seen, 1 not seen, -1 a
// placeholder entry or none.
int32_t EntrySeenState(int32_t entry);
