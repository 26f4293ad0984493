#pragma once
// The title's item files: 252-byte definition records, each making a grid
// of cells, and 48-byte animation records linked to the items by id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "system_menus/title/title_state.h"

inline constexpr std::size_t kTitleItemRecordSize = 252;
inline constexpr std::size_t kTitleAnimationRecordSize = 48;

struct title_item_record {
  uint32_t id = 0;
  std::string images[3];  // "*" for none
  int32_t layer = 0, style = 0;
  int32_t count_a = 0, count_b = 0, max_cells = 0, arrangement = 0;
  int32_t cell_width = 0, cell_height = 0, step_x = 0, step_y = 0, x = 0, y = 0;
  int32_t origins[3][2] = {};
  std::string script_name;   // UTF-8, "*" for the title script
  std::string script_label;  // "*" for none
  int32_t decide = -1, cancel = -1, seen_condition = -1, page_filter = 0;
};

// One cell a record makes: its grid place, gallery entry and values.
struct title_cell {
  int32_t column = 0, row = 0;
  int32_t entry = -1;
  int32_t decide = -1, cancel = -1;
};

// The whole records of the bytes; a trailing part record is ignored.
std::vector<title_item_record> ParseTitleItemRecords(const uint8_t* bytes, std::size_t size);
// Records whose easing number lies outside the table are left out.
std::vector<title_animation> ParseTitleAnimations(const uint8_t* bytes, std::size_t size);

// Whether the record applies on the page (-1 for none).
bool TitleRecordOnPage(const title_item_record& record, int32_t page);
// The cells the record makes on the page, after the seen condition.
std::vector<title_cell> LayOutTitleCells(const title_item_record& record, int32_t page);

// Appends the items of the definition file, with the animations of the
// second file when it is named and exists; false on the first failure.
bool AddTitleItems(const std::string& definitions, const std::string& animations);
void BeginAddTitleItems();
// The items added since BeginAddTitleItems replace the older ones; the
// targets are rebuilt and the pointer state reset.
void EndAddTitleItems();
