// A floor drawn in text for placement tests: '.' is a free cell, any other
// character a blocked one; cells outside the drawing are blocked. Letters
// mark where a test puts its units.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/grid.h"

namespace battle_kit {

class ascii_floor_t {
 public:
  ascii_floor_t(std::initializer_list<std::string_view> rows) : rows_(rows.begin(), rows.end()) {}

  bool free(tobiro::horizontal_t<int> p) const { return at(p) == '.'; }

  char at(tobiro::horizontal_t<int> p) const
  {
    if (p.y < 0 || p.y >= int(rows_.size()) || p.x < 0 || p.x >= int(rows_[std::size_t(p.y)].size())) return '#';
    return rows_[std::size_t(p.y)][std::size_t(p.x)];
  }

  // The first cell holding the mark, row by row.
  tobiro::horizontal_t<int> find(char mark) const
  {
    for (std::size_t y = 0; y < rows_.size(); ++y)
      if (const std::size_t x = rows_[y].find(mark); x != std::string::npos) return {int(x), int(y)};
    return tobiro::empty_point;
  }

 private:
  std::vector<std::string> rows_;
};

}  // namespace battle_kit
