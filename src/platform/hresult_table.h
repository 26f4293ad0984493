// The table of result codes with a symbolic name. Areas that need more names
// add rows to hresult_table.cpp.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

struct hresult_row {
  HRESULT code;
  const char* name;
};

extern const hresult_row g_hresult_rows[];
extern const std::size_t g_hresult_row_count;
