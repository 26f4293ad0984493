#pragma once
// The fourteen small globals every script sees: file and folder listings,
// text entry, argument lists, text cleaning, number tests, text splitting.

#include <string>
#include <string_view>

struct lua_State;

void RegisterUtilityGlobals(lua_State* L);

// The text cleaner of _remove_no_print_char.
std::u16string RemoveNoPrintChar(std::u16string_view text, bool stripMarks);
