/*
 * Reads the list of variables to show and formats their values. ReadValueList loads the file, has
 * DecodeValueListText turn its bytes into UTF-16, and passes the text with the language's marker
 * to ParseValueList. A missing file, marker text or marker line leads to empty lists, not an
 * error. ValueCellsOf is separate and looks up the current value on each call.
 */
#include "script/value_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/text_regex.h"
#include "foundation/utf_text.h"
#include "platform/code_page.h"
#include "script/script_paths.h"
#include "script/script_variables.h"
#include "shell/local_text.h"

namespace {

// The language's text that opens the list.
constexpr std::int32_t kListMarkerText = 224;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool IsNameCharacter(char16_t c) { return IsLetter(c) || (c >= u'0' && c <= u'9'); }
bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// Where the list begins: after the first line or tab-separated field that
// equals the marker; npos without one.
std::size_t ListStart(std::u16string_view text, std::u16string_view marker)
{
  std::size_t field = 0;
  // Runs one step past the last character so that a field ended by the end of the text is compared
  // too. The result is the position of the separator, which the parser then skips.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsLineEnd(text[i]) && text[i] != u'\t') continue;
    if (text.substr(field, i - field) == marker) return i;
    field = i + 1;
  }
  return std::u16string_view::npos;
}

}  // namespace

std::u16string DecodeValueListText(std::string_view bytes, UINT default_code_page)
{
  // Matched on the raw bytes, since the code page must be known before the text can be decoded.
  static const narrow_regex line(R"(^\s*//\s*codepage\s+(\d+).*$)");
  UINT code_page = default_code_page;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    if (const auto match = line.match(bytes.substr(at, end - at))) {
      const unsigned long number = std::strtoul(match->str(1).c_str(), nullptr, 10);
      if (number > 0 && number <= 65535)
        code_page = static_cast<UINT>(number);
      else
        debug_log("Could not get codepage from line.");
      // The first code page line decides, even when its number is unusable: 0 or 70000 is logged
      // and the default stays.
      break;
    }
    at = end + 1;
  }
  return code_page_to_u16(bytes, code_page);
}

ValueListEntries ParseValueList(std::u16string_view text, std::u16string_view marker)
{
  ValueListEntries out;
  std::size_t at = ListStart(text, marker);
  if (at == std::u16string_view::npos) return out;
  while (at < text.size()) {
    const char16_t c = text[at];
    if (c == u'/') {
      while (at < text.size() && !IsLineEnd(text[at])) ++at;
      // A slash met where a name could begin hides the rest of its line, so a commented-out line
      // adds no name.
      continue;
    }
    if (!IsLetter(c)) {
      ++at;
      continue;
    }
    const std::size_t begin = at;
    while (at < text.size() && IsNameCharacter(text[at])) ++at;
    const std::u16string_view name = text.substr(begin, at - begin);
    // The whole name is compared, so a variable called "endurance" does not end the list.
    if (name == u"end") break;
    out.names.push_back(u16_to_utf8(name));
    // A name without a comment on its line takes the next line's.
    std::size_t comment = text.find(u'/', at);
    if (comment == std::u16string_view::npos) {
      // An empty comment keeps both lists the same length, which the viewer relies on when it
      // indexes them together.
      out.comments.emplace_back();
      continue;
    }
    // For "hp // hit points" this skips the slashes and blanks, leaving "hit points".
    while (comment < text.size() && (text[comment] == u'/' || text[comment] == u' ' || text[comment] == u'\t'))
      ++comment;
    std::size_t end = comment;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    out.comments.emplace_back(text.substr(comment, end - comment));
    at = end;
  }
  return out;
}

ValueListEntries ReadValueList()
{
  const std::u16string path = PlainDataPath(u"script\\_variable.esc");
  std::size_t size = 0;
  const loaded_block file = load_file(path.c_str(), &size);
  if (!file) return {};
  const std::u16string text =
      DecodeValueListText(std::string_view(reinterpret_cast<const char*>(file.data()), size), thread_ansi_code_page());
  const char16_t* marker = get_ui_text(ui_text_table::system, kListMarkerText);
  return marker ? ParseValueList(text, marker) : ValueListEntries{};
}

ValueCells ValueCellsOf(std::string_view name)
{
  const int32_t value = GetScriptVariable(name);
  // Room enough for the longest results, "-2147483648" and eight hex digits, each with its end
  // zero. A value of -1 shows as "-1" and "ffffffff".
  char decimal[16], hexadecimal[16];
  std::snprintf(decimal, sizeof decimal, "%d", value);
  std::snprintf(hexadecimal, sizeof hexadecimal, "%08x", static_cast<uint32_t>(value));
  return {decimal, hexadecimal};
}
