// The running program's own location and libraries.
#pragma once

#include <string>

#include "platform/win_types.h"

// The executable's folder with a trailing '/', its full path, and its file
// name without extension. Computed once.
const std::u16string& program_folder();
const std::u16string& module_path();
const std::u16string& program_base_name();

using HMODULE = void*;

// Loads a library by bare file name from the system's library folders only
// (never the working folder). An empty name or a name with a folder part
// sets ERROR_BAD_ARGUMENTS and gives null; a missing library gives null with
// ERROR_MOD_NOT_FOUND.
HMODULE LoadSystemLibrary(const char* file_name);
void* GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
