#pragma once
// The value viewer on the screen: a modeless window "Value List" of one
// list with a row per variable (number, name, decimal and hexadecimal
// value, comment), which stays open beside the game until the player
// closes it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct value_list_row {
  std::string name;  // UTF-8
  std::u16string comment;
};

// Opens the window; false without a display. `closed` runs when the player
// has closed it.
bool open_value_list_view(const std::vector<value_list_row>& rows, std::function<void()> closed);
// Rewrites the decimal and hexadecimal cells of every row, in row order.
void refresh_value_list_view(const std::vector<std::pair<std::string, std::string>>& values);
bool value_list_view_open();
