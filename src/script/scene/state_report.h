#pragma once
// The state report the player writes into the log with Shift+Print Screen:
// the last save's header, the system flags that are on, the process and
// script stacks, the message window and an open choice menu.
#include <cstdint>
#include <string>

// What the report shows of the header of the last save.
struct SaveHeaderReport {
  uint32_t size = 0;
  uint32_t version = 0;
  uint32_t product_version = 0;  // build in the low 16 bits, minor, major
  std::string product_name;
  std::u16string title;
  std::string filename;
  std::string label;
};

// The saving side installs its reader; without one the fields are empty.
using SaveHeaderReader = void (*)(SaveHeaderReport& out);
void SetSaveHeaderReader(SaveHeaderReader reader);

void WriteStateReport();
