/*
 * Opens the variable viewer when its word has been typed and refills its values on request.
 * ListedNames is the shared state: opening stores the names, refreshing reads them in row order,
 * and closing clears them. The order of names must match the rows, since the values are passed
 * without names.
 */
#include "script/value_viewer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "foundation/registry.h"
#include "foundation/utf_text.h"
#include "script/value_list.h"
#include "shell/main_window.h"
#include "shell/value_list_view.h"
#include "shell/window_proc.h"

namespace {

constexpr std::size_t kWordLength = 8;
constexpr const char* kDefaultWord = "showvars";

// The names the open viewer lists, in row order.
std::vector<std::string>& ListedNames()
{
  static std::vector<std::string> names;
  return names;
}

}  // namespace

std::string ValueViewerWord()
{
  char16_t text[kWordLength + 2] = {};
  DWORD size = 0;
  // The size passed leaves out the last unit, which stays zero and ends the text. There is still
  // room for nine letters, so a longer word fails the length check and is not cut to fit.
  if (ReadRegistryValue(u"main", u"ValueListWord", text, sizeof text - sizeof(char16_t), &size)) {
    const std::string word = u16_to_utf8(text);
    if (word.size() == kWordLength &&
        std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      return word;
  }
  return kDefaultWord;
}

void OpenValueViewerOnWord()
{
  if (!main_window::windowed_state || value_list_view_open()) return;
  if (!typed_characters_end_with(ValueViewerWord())) return;
  clear_typed_characters();
  ValueListEntries entries = ReadValueList();
  std::vector<value_list_row> rows;
  // Copies the names, because the originals are moved into ListedNames below.
  for (std::size_t i = 0; i < entries.names.size(); ++i) rows.push_back({entries.names[i], entries.comments[i]});
  if (!open_value_list_view(rows, [] { ListedNames().clear(); })) return;
  // Stored only once the view is open, so a failed opening leaves the list alone.
  ListedNames() = std::move(entries.names);
  RefreshValueViewer();
}

void RefreshValueViewer()
{
  if (!value_list_view_open()) return;
  std::vector<std::pair<std::string, std::string>> values;
  for (const std::string& name : ListedNames()) {
    ValueCells cells = ValueCellsOf(name);
    values.emplace_back(std::move(cells.decimal), std::move(cells.hexadecimal));
  }
  refresh_value_list_view(values);
}
