// The battle configuration, parameter and motion documents from arbitrary
// bytes: conversion, the document check and every read must stay defined.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "battle/act/motion_table.h"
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
