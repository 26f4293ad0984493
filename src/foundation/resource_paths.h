#pragma once
// Path kinds: code names a kind and the arguments of its format, and these
// tables build the full path. Resource kinds start at the program folder and
// may put the language placeholder before the name; user kinds start at one
// of the user roots. A row may name a default extension (added only when the
// name has none) and a fallback kind used when the first file is missing.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win_types.h"

struct path_kind_row {
  int kind;
  const char16_t* subfolder;  // null: none; "" or a folder: language-dependent
  const char16_t* format;
  const char16_t* extension;  // null: none
  int fallback;               // -1: none
  int root;                   // user kinds: 1 user folder, 2 temporary folder, 3 documents folder
};

struct path_kind_table {
  const path_kind_row* rows;
};

extern const path_kind_table resource_path_kinds;
extern const path_kind_table user_file_kinds;

// Builds the kind maps and sets the user folder's text ("maker\product").
void init_path_tables(const char16_t* maker_and_product);

// Format a path of a kind into the caller's buffer (size in characters).
// Unknown kind: 0x8007054F; a result that does not fit: an error; in every
// failure the buffer is cleared and the failure logged.
HRESULT CreateFileName(char16_t* buffer, std::size_t size, const path_kind_table& table, int kind, ...);
HRESULT CreateUserFileName(char16_t* buffer, std::size_t size, const path_kind_table& table, int kind, ...);

// A name from data stays below its root: not absolute, and no ".." that
// climbs above where it starts.
bool stays_below(std::u16string_view name);

// The same into a work buffer; an empty text on failure.
const char16_t* make_resource_path(const path_kind_table& table, int kind, ...);
const char16_t* make_user_file_path(const path_kind_table& table, int kind, ...);
// A resource path of a kind whose one argument is a name in the thread's
// ANSI code page (null counts as empty); in the same work buffer.
const char16_t* resource_path_ansi(int kind, const char* name);

// The folder of a user root, with a trailing separator. With GAME_USER_ROOT
// set, roots 1 and 3 are that folder itself.
std::u16string user_root_folder(int root);

// Finds an existing language copy of a path: S_OK with the copy, S_FALSE
// with the path itself when there is none or the path needs none.
HRESULT localize_path(char16_t* out, std::size_t size, const char16_t* path);
