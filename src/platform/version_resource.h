// The program's version resource: its fixed product version and its
// strings, compiled into the program.
#pragma once

#include <string>

#include "platform/win_types.h"

struct version_record {
  WORD major;
  WORD minor;
  WORD revision;
  WORD build;
};

// The fixed version record, read once; null when the program has none.
const version_record* GetProgramVersion();

// A string of the version resource ("FileDescription", "ProductName",
// "CompanyName", "LegalCopyright", …); empty when missing.
std::u16string query_version_string(const char16_t* name);
