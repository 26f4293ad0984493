// The data folder of the current language ("lang_xx-XX"), set once the
// language is chosen; "lang_en-US" until then. Its tag ("ja-JP"), empty
// until then and for a language without one.
#pragma once

#include <string>

std::u16string current_language_folder();
void set_current_language_folder(std::u16string folder);

std::u16string current_language_tag();
void set_current_language_tag(std::u16string tag);
