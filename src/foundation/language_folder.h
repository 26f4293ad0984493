#pragma once
// The language folder of the current language ("lang_" followed by its tag),
// which data lookups and the archive merge prefer. The language table sets it
// once it has chosen the language; until then it is "lang_en-US".
#include <string>

std::u16string current_language_folder();
void set_current_language_folder(std::u16string folder);
