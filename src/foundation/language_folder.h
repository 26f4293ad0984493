// The data folder of the current language ("lang_xx-XX"), set once the
// language is chosen; "lang_en-US" until then.
#pragma once

#include <string>

std::u16string current_language_folder();
void set_current_language_folder(std::u16string folder);
