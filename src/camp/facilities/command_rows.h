// The command rows: each is named by the id of its text.
#pragma once

#include <cstdint>

namespace tobiro::camp {

enum command_id : std::int32_t {
  row_belongings_34 = 34,
  row_belongings_35 = 35,
  row_underfoot = 36,
  row_skills = 37,
  row_deviltry = 38,
  row_switch_player = 39,
  row_load = 40,
  row_save = 41,
  row_return_title = 42,
  row_back = 43,
  row_refine = 44,
  row_goods = 45,
  row_sale = 46,
  row_entrust = 47,
  row_withdraw = 48,
  row_delivery = 49,
  row_shortcuts = 50,
  row_exchange_goods = 53,
  row_build_up = 54,
  row_youkon = 56,
  row_repositioning = 60,
  row_youriki = 61,
  row_options = 69,
  row_records = 75,
  row_appraise = 92,
  row_summon = 93,
  row_transfer = 94,
};

}  // namespace tobiro::camp
