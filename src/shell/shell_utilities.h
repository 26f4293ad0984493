#pragma once
// Small services of the shell used by start-up, the window procedure and
// scripts.
#include <string>

// The full path of the program file.
const std::u16string& GetModulePath();
// The characters of the product title.
const std::u16string& GetProductTitleText();
// Whether the program may switch desktop composition off: never here, the
// desktop composites as it sees fit.
bool CanDisableComposition();
// The implementation of `_GetLoginParam`: no sign-in ever fills the list,
// so every search finds nothing.
const char* GetLoginParam(const char* name);
