#pragma once
// The update server's answer: a status token (101 when a newer version
// exists), then lines "key=value" with the keys "name", "major", "minor",
// "revision", "file" and "exec", matched without case over the key's length
// (so "filename=x" is no key and is ignored).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True exactly when the first token (up to a blank, CR or LF) starts with
// the digits of 101; `rest` gets what follows the token.
bool update_status_is_new(std::string_view reply, std::string_view* rest);

struct update_offer {
  // The first "name" line's value; a later line of the other keys replaces
  // an earlier one.
  std::string name;
  std::uint16_t major = 0, minor = 0, revision = 0;
  // Every "file" line's address in order, and the first "exec" line's.
  std::vector<std::string> files;
  std::string exec;
  // A blank for revision 0, else "a" for 1, "b" for 2…
  char16_t letter() const { return revision == 0 ? u' ' : char16_t(96 + revision); }
};

// The offer of the lines after the status token. A CR before a line's LF
// is not part of its value.
update_offer parse_update_offer(std::string_view rest);
