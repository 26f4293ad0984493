#pragma once
// The texts of the program's own windows (launcher, settings dialog,
// notices, language dialog): one object per window in the interface text
// table of the language in use, its members named by stable keys. The
// Japanese text a window was designed with stands in, with one log line per
// key, where the language has no text.
#include <string>
#include <string_view>

namespace picojson {
class value;
}

// The window's text under `key` from the language in use's "local.json".
std::u16string window_text(std::string_view window, std::string_view key, std::u16string_view japanese);
// The same from a document of one's own (null: none), for texts needed
// before the archives are mounted.
std::u16string window_text_in(const picojson::value* document, std::string_view window, std::string_view key,
                              std::u16string_view japanese);
