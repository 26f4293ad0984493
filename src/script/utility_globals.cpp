/*
 * Implements the small global functions that scripts call and registers them from one table. Each
 * function reads its arguments from the Lua stack, usually copies them and clears the stack, then
 * pushes its results and returns their count. Text crosses the border as UTF-8 and is handled
 * inside as UTF-16. The two text-entry functions share the slot of PendingTextInput: one fills it
 * and the other empties it.
 */
#include "script/utility_globals.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include <lua.hpp>

#include "foundation/data_name.h"
#include "foundation/utf_text.h"
#include "foundation/grapheme.h"
#include "foundation/text_utils.h"
#include "script/disk_folder.h"
#include "script/script_paths.h"
#include "script/text_input.h"

namespace {

// Windows wildcards: '*' any run, '?' one character, case ignored.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
  // Greedy matching with one point of return: star is the last '*' seen and mark is where its run
  // ends in the name. For "*.txt" against "a.b.txt", the first '.' matches but 'b' fails against
  // 't', so the run grows until the second '.' fits.
  size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == u'?' || upper_data_name_unit(pattern[p]) == upper_data_name_unit(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      mark = n;
    } else if (star != std::u16string_view::npos) {
      // Lets the last '*' take one more character and tries the rest of the pattern again from
      // there.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // The name is used up, so what is left of the pattern may only be stars, which match an empty
  // run.
  return p == pattern.size();
}

std::u16string ArgumentText(lua_State* L, int index)
{
  size_t length = 0;
  // lua_isstring also accepts numbers, which are read as their text; other types give an empty
  // string.
  const char* s = lua_isstring(L, index) ? lua_tolstring(L, index, &length) : nullptr;
  return s ? utf8_to_u16(std::string_view(s, length)) : std::u16string();
}

void PushWide(lua_State* L, std::u16string_view text)
{
  std::string utf8 = u16_to_utf8(text);
  lua_pushlstring(L, utf8.data(), utf8.size());
}

int FindEntries(lua_State* L, bool folders)
{
  size_t length = 1;
  // The pattern is the last argument, whatever comes before it; with no argument, "*" lists
  // everything.
  const char* s = lua_gettop(L) >= 1 ? luaL_checklstring(L, lua_gettop(L), &length) : "*";
  // Copied before the stack is cleared, because Lua may free the string once nothing refers to it.
  std::u16string pattern = utf8_to_u16(std::string_view(s, length));
  lua_settop(L, 0);
  lua_newtable(L);
  // A pattern that cannot be a path below the data folder gives no path.
  std::u16string search = PlainDataPath(pattern);
  if (search.empty()) return 1;
  size_t slash = search.find_last_of(u"\\/");
  std::u16string folder = slash == std::u16string::npos ? u"" : search.substr(0, slash);
  std::u16string wildcard = slash == std::u16string::npos ? search : search.substr(slash + 1);
  std::error_code error;
  // With the error code, a folder that cannot be opened raises nothing: the loop is skipped and
  // the script gets an empty table.
  std::filesystem::directory_iterator it(DiskFolder(folder), error), end;
  int index = 0;
  for (; !error && it != end; it.increment(error)) {
    std::u16string name = it->path().filename().u16string();
    if (name.empty() || name[0] == u'.') continue;  // hidden entries, "." and ".."
    if (it->is_directory(error) != folders) continue;
    if (!WildcardMatch(wildcard, name)) continue;
    PushWide(L, name);
    lua_rawseti(L, 1, ++index);
  }
  return 1;
}

int FindFile(lua_State* L) { return FindEntries(L, false); }

int FindDir(lua_State* L) { return FindEntries(L, true); }

int InputText(lua_State* L)
{
  std::u16string prompt = ArgumentText(L, 1);
  std::u16string text = ArgumentText(L, 2);
  lua_settop(L, 0);
  // A new request takes the place of one that was never collected.
  PendingTextInput() = RequestTextInput(prompt, text);
  return 0;
}

int InputedText(lua_State* L)
{
  lua_settop(L, 0);
  // Taking the request out empties the slot, so a second call without a new request answers -2.
  // Otherwise the results are 1 or 0 for accepted, then the text.
  std::shared_ptr<INPUTTEXTINFO> request = std::move(PendingTextInput());
  PendingTextInput().reset();
  if (!request) {
    lua_pushinteger(L, -2);
    return 1;
  }
  lua_pushinteger(L, request->accepted ? 1 : 0);
  PushWide(L, request->text);
  return 2;
}

int ArgCount(lua_State* L)
{
  int n = lua_gettop(L);
  lua_settop(L, 0);
  lua_pushinteger(L, n);
  return 1;
}

// Argument 1 truncated toward zero; out of range saturates, NaN gives 0.
int64_t IntegerArgument(lua_State* L)
{
  double d = lua_tonumber(L, 1);
  if (std::isnan(d)) return 0;
  // Limited before the cast, because converting a double outside the range of int64_t is
  // undefined.
  return static_cast<int64_t>(std::fmax(std::fmin(std::trunc(d), 1e15), -1e15));
}

int ArgValue(lua_State* L)
{
  // The count includes the index argument itself. In _argv(2, "a", "b", "c") it is 4 and stack
  // slot 3 gives "b"; -1 becomes 3 and gives "c". Index 0 and anything out of range give nil.
  int count = lua_gettop(L);
  int64_t n = IntegerArgument(L);
  if (n < 0) n += count;
  if (n <= 0 || n >= count) {
    lua_settop(L, 0);
    lua_pushnil(L);
    return 1;
  }
  lua_pushvalue(L, static_cast<int>(n) + 1);
  return 1;
}

int Reduce(lua_State* L)
{
  if (lua_gettop(L) == 0) return luaL_error(L, "There is nothing in the arguments.");
  int64_t n = IntegerArgument(L);
  lua_remove(L, 1);
  int64_t c = lua_gettop(L);
  // _reduce(1, "a", "b", "c") has c = 3 and returns the top 2 values, "b" and "c"; an n of 3 or
  // more returns nothing.
  if (n >= 0) return static_cast<int>(c - (n < c ? n : c));  // the last values are the results
  // A negative n drops values from the end: -1 with three values keeps the first 2.
  int64_t keep = c + n > 0 ? c + n : 0;
  lua_settop(L, static_cast<int>(keep));
  return static_cast<int>(keep);
}

// Drops leading nils and returns the first value left. Only nil is skipped, so false counts as a
// value.
int NilCoalescing(lua_State* L)
{
  while (lua_gettop(L) > 0 && lua_isnil(L, 1)) lua_remove(L, 1);
  if (lua_gettop(L) == 0) return luaL_error(L, "There is no non-nil arguments.");
  lua_settop(L, 1);
  return 1;
}

int RemoveNoPrint(lua_State* L)
{
  // Only a true string is cleaned; a number gives empty text here, although ArgumentText alone
  // would convert it.
  std::u16string text = lua_type(L, 1) == LUA_TSTRING ? ArgumentText(L, 1) : std::u16string();
  bool strip = lua_toboolean(L, 2) != 0;
  lua_settop(L, 0);
  PushWide(L, RemoveNoPrintChar(text, strip));
  return 1;
}

// The test is a template argument, so each instance is a plain function that fits the Lua table. A
// missing or non-numeric argument gives false for every test, IsNaN included.
template <bool (*Test)(double)>
int NumberTest(lua_State* L)
{
  bool result = lua_gettop(L) >= 1 && lua_isnumber(L, 1) && Test(lua_tonumber(L, 1));
  lua_settop(L, 0);
  lua_pushboolean(L, result ? 1 : 0);
  return 1;
}

bool Finite(double d) { return std::isfinite(d); }
bool Infinite(double d) { return std::isinf(d); }
bool NotANumber(double d) { return std::isnan(d); }

int ToCharacterArray(lua_State* L)
{
  const char* s = lua_tostring(L, 1);
  // Splits by bytes, not characters: a two-byte UTF-8 letter becomes two entries. The copy ends at
  // the first zero byte, and a value with no text gives an empty table.
  std::string bytes = s ? s : "";
  lua_settop(L, 0);
  lua_newtable(L);
  for (size_t i = 0; i < bytes.size(); ++i) {
    lua_pushlstring(L, &bytes[i], 1);
    lua_rawseti(L, 1, static_cast<int>(i + 1));
  }
  return 1;
}

int ToGraphemeArray(lua_State* L)
{
  std::u16string text = ArgumentText(L, 1);
  lua_settop(L, 0);
  lua_newtable(L);
  int index = 0;
  GRAPHEME::for_each_grapheme(text.data(), static_cast<int32_t>(text.size()), [&](GRAPHEME::SSEGMENT s) {
    PushWide(L, std::u16string_view(text).substr(s.begin, s.end - s.begin));
    lua_rawseti(L, 1, ++index);
    return true;
  });
  return 1;
}

// The leading run of choice marks: one of * @ + !, or '&' with an optional
// '+' or '-' and one more character (not a line terminator).
size_t ChoiceMarksLength(std::u16string_view text)
{
  auto line_end = [](char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; };
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c == u'*' || c == u'@' || c == u'+' || c == u'!') {
      ++i;
    } else if (c == u'&') {
      // "*&+3Hi" gives 4: one for '*', then three for "&+3". In "&+" at the end of the text
      // nothing follows the sign, so '+' itself is taken as the one character.
      bool sign = i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-');
      if (sign && i + 2 < text.size() && !line_end(text[i + 2]))
        i += 3;
      else if (i + 1 < text.size() && !line_end(text[i + 1]))
        i += 2;
      else
        break;
    } else {
      break;
    }
  }
  return i;
}

bool AsciiAlnum(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Removes every "[...]" and "{...}" whose content is ASCII letters and digits.
std::u16string RemoveBracketTags(std::u16string_view text)
{
  // One pass without nesting: "[b]Hi{x1}" becomes "Hi", "[a b]" stays because of the space, and
  // "[[a]]" leaves "[]". Empty brackets are removed too.
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    char16_t open = text[i];
    char16_t close = open == u'[' ? u']' : open == u'{' ? u'}' : 0;
    if (close) {
      size_t j = i + 1;
      while (j < text.size() && AsciiAlnum(text[j])) ++j;
      if (j < text.size() && text[j] == close) {
        i = j + 1;
        continue;
      }
    }
    out += open;
    ++i;
  }
  return out;
}

const luaL_Reg kUtilityGlobals[] = {
    {"_find_file", FindFile},
    {"_find_dir", FindDir},
    {"_input_text", InputText},
    {"_inputed_text", InputedText},
    {"_argc", ArgCount},
    {"_argv", ArgValue},
    {"_reduce", Reduce},
    {"_nil_coalescing", NilCoalescing},
    {"_remove_no_print_char", RemoveNoPrint},
    {"IsFinite", NumberTest<Finite>},
    {"IsInfinite", NumberTest<Infinite>},
    {"IsNaN", NumberTest<NotANumber>},
    {"ToCharacterArray", ToCharacterArray},
    {"ToGraphemeArray", ToGraphemeArray},
};

}  // namespace

std::u16string RemoveNoPrintChar(std::u16string_view text, bool stripMarks)
{
  std::u16string kept;
  GRAPHEME::for_each_grapheme(text.data(), static_cast<int32_t>(text.size()), [&](GRAPHEME::SSEGMENT s) {
    return append_printable_segment(text.substr(s.begin, s.end - s.begin), kept);
  });
  // Marks are counted before the tags go, so only marks at the very start are cut: "[a]*Hi" still
  // ends up as "*Hi".
  if (stripMarks) kept.erase(0, ChoiceMarksLength(kept));
  return RemoveBracketTags(kept);
}

void RegisterUtilityGlobals(lua_State* L)
{
  for (const luaL_Reg& entry : kUtilityGlobals) lua_register(L, entry.name, entry.func);
}
