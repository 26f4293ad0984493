// The battle configuration, parameter, motion and order-list documents from
// arbitrary bytes: conversion, the document check and every read must stay
// defined.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "battle/act/motion_table.h"
#include "battle/act/order_list_reader.h"
#include "battle/act/value_tree.h"
#include "game_data/bt_config.h"
#include "game_data/bt_param.h"
#include "foundation/log.h"
#include "tlib/tdx_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled.store(0);
  std::vector<std::uint8_t> bytes(data, data + size);

  tdx_cursor p = bytes.data();
  const tdx_value_t root = tdx_parse(p, bytes.data() + bytes.size(), false);
  try {
    const std::vector<tobiro::data::config_value_t> table = tobiro::data::bt_config_convert(root);
    tobiro::data::bt_config_check(table);
    for (const auto& v : table) {
      (void)v.as_int(0);
      (void)v.as_float(0.0f);
      (void)v.as_double(0.0);
    }
  } catch (const std::exception&) {
    // A root that is not an array is reported by the loader.
  }

  tobiro::battle::act::motion_table_t motions;
  // The second read merges into the records of the first.
  for (int pass = 0; pass < 2; ++pass) tobiro::battle::act::read_motion_document(motions, bytes.data(), bytes.size());
  for (const auto& [key, record] : motions)
    (void)tobiro::battle::act::find_motion_in(motions, static_cast<std::int32_t>(key), record.number);

  // The presentation's value readers over the root's elements, and the
  // order lists that are read through them.
  if (const auto* items = root.array()) {
    tobiro::battle::act::value_cursor_t cursor(std::span<const tdx_value_t>(items->data(), items->size()));
    while (!cursor.at_end()) {
      (void)cursor.next_float(0.0f);
      (void)cursor.next_int(0);
    }
    for (const tdx_value_t& item : *items) {
      (void)tobiro::battle::act::value_get_or(item, 0.0);
      (void)tobiro::battle::act::value_string(item);
    }
  }
  (void)tobiro::battle::act::read_order_list(bytes, [](std::int32_t unit) {
    return tobiro::h_rect_t<int>{unit, 0, unit + 1, 1};
  });

  tobiro::data::bt_param_reset(std::move(bytes));
  for (std::int32_t id : {1, 2, 3, 12, -1}) {
    const auto& section = tobiro::data::bt_param_section(id);
    (void)tobiro::data::bt_param_number(section, "life", 0.0);
    (void)tobiro::data::bt_param_number_at(
        section, "usage-rate", [] { return 2u; }, 0.0);
    (void)tobiro::data::deliverable_list(section, 0, true);
    (void)tobiro::data::deliverable_list(section, 7, false);
  }
  tobiro::data::bt_param_reset();
  return 0;
}
