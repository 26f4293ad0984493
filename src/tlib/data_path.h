// The path of a data table or document: "data\<name>.dat" in the program
// folder, in the language folder when one holds it (the form of path kind
// 4, built here so that it needs no path tables set up at start-up).
#pragma once

#include <string>

std::u16string tlib_data_path(const char16_t* name);
