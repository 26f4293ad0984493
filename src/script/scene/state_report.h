#pragma once
// The state report the player writes into the log with Shift+Print Screen:
// the last save's header, the system flags that are on, the process and
// script stacks, the message window and an open choice menu.
#include <cstdint>
#include <string>

#include "foundation/service_slot.h"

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

// The header of the last save as the saving side reads it; the game
// installs that reader. Without it (the null reader) the fields are empty.
class save_header_reader_t {
 public:
  virtual ~save_header_reader_t() = default;
  virtual void read(SaveHeaderReport&) = 0;
};

class null_save_header_reader_t : public save_header_reader_t {
 public:
  void read(SaveHeaderReport&) override {}
};
service_slot<save_header_reader_t>& save_header_reader();

void WriteStateReport();
