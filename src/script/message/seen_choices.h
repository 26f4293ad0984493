#pragma once
// Which values the player has chosen at which choice points of which
// scripts, kept in the user file 901 and written whenever a new one is
// chosen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/message/script_marks_file.h"

struct SeenChoiceStore {
  std::u16string file;                   // the store's file
  std::vector<SeenChoiceEntry> entries;  // one per script, names without case
  bool loaded = false;
};

// The program's store, in the user file 901.
SeenChoiceStore& SeenChoices();

// Records the value chosen at the point; a new value writes the file. False
// for a negative point or one above kLargestMarkNumber, for a file that
// cannot be read (the store stays unloaded) and when writing the file failed.
bool MarkChoiceSeen(SeenChoiceStore& store, std::u16string_view script_path, std::int32_t point, std::uint32_t value);

void ClearChoiceMarks(SeenChoiceStore& store);
// Replaces the entries by the file's (an empty file keeps them); false,
// with a log line and the entries kept, when the file is missing or
// damaged.
bool LoadChoiceMarks(SeenChoiceStore& store, const char16_t* path);
bool SaveChoiceMarks(const SeenChoiceStore& store, const char16_t* path);
