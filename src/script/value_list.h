#pragma once
// The value viewer's list: which script variables it shows, with a comment
// beside each, read from "_variable.esc" of the script folder. The file
// names its code page on a line "// codepage N" (else the language's) and
// lists its names after the line that equals the language's marker text,
// each followed on its line by slashes and the comment, up to "end".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

struct ValueListEntries {
  std::vector<std::string> names;        // UTF-8, as the variables are named
  std::vector<std::u16string> comments;  // one per name
};

// The file's bytes as text in the code page its code page line names, else
// in `default_code_page`; a line naming no usable code page is logged and
// the default taken.
std::u16string DecodeValueListText(std::string_view bytes, UINT default_code_page);
// The names and comments after the marker; none when no line or field
// equals it.
ValueListEntries ParseValueList(std::u16string_view text, std::u16string_view marker);
// The file of the script folder with the language's marker; empty when
// the file is missing.
ValueListEntries ReadValueList();

// A variable's low word as the viewer shows it: signed decimal and eight
// hexadecimal digits; 0 for a variable never set.
struct ValueCells {
  std::string decimal, hexadecimal;
};
ValueCells ValueCellsOf(std::string_view name);
