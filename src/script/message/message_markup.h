#pragma once
// The markup of scenario texts as the scenario itself reads it: splitting a
// script text into lines, and reducing the lines of a backlog entry to at
// most three clean ones. Marks: `*`, `@`, `+`, `!`; `&`, an optional `-` and
// one word character at a line's start; bracket groups `[...]` (colours,
// `[]` ends one); brace escapes `{hex}`.
//
// The work is done by plain scans rather than a regular-expression engine:
// the standard matcher recurses per character and can overflow the stack on
// long input, and these forms need no backtracking.
#include <string>
#include <string_view>
#include <vector>

namespace message_markup {

// Longest text that is measured or cleaned; longer lines are handled on
// their first this-many characters.
inline constexpr std::size_t kMarkupTextLimit = 4095;

// The characters that count as blank besides white space (UI text 13 of
// the language; empty when the table has none). Read once.
const std::u16string& BlankSet();

// The text without its brace escapes "{hex digits}" (icons and colours).
std::u16string WithoutBraceEscapes(std::u16string_view text);

// Removes every brace escape "{hex digits}" and splits at CR LF, CR and LF;
// empty lines vanish. A text without line breaks is one line, possibly
// empty.
std::vector<std::u16string> SplitScriptText(std::u16string_view text);

// Number of visible characters once the font's escapes are removed, counted
// on at most kMarkupTextLimit characters.
std::size_t VisibleLength(std::u16string_view line);

bool IsBlankLine(std::u16string_view line, std::u16string_view blanks);

// Line stripped of leading and trailing blanks and bracket groups; a leading
// group's content is put back in front as "[content]".
std::u16string CleanBacklogLine(std::u16string_view line, std::u16string_view blanks);

// The clean lines joined with " []" (ends the words and any open colour).
std::u16string JoinBacklogLines(const std::u16string* first, const std::u16string* last, std::u16string_view blanks);

// Marks removed; with four lines or more the blank ones dropped, and when
// four or more remain, compressed around the longest line to two or three.
void NormaliseBacklogLines(std::vector<std::u16string>& lines, std::u16string_view blanks);

}  // namespace message_markup
