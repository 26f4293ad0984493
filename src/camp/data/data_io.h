// The interface both data implementations derive from: the camp's operations
// and the unit stats and passive bonuses behind them.
#pragma once

#include "camp/io.h"

namespace tobiro::data {

class io_t : public camp::io_t {
 public:
  virtual stat_block_t unit_base_stats(std::int32_t unit_id) = 0;
  virtual stat_block_t passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base) = 0;
  virtual stat_block_t player_passive_stat_bonus(const stat_block_t& base) = 0;
  virtual bool has_passive_107() = 0;
  virtual bool unit_has_passive_107(std::int32_t unit_id) = 0;

 protected:
  // The equip both implementations share: a battle reveals the curse of an
  // always-cursed kind unless the owner shakes it off.
  data::item_result equip_body(const equip_ref_t& ref);
};

}  // namespace tobiro::data
