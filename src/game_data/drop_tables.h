// The drop tables: what is placed on a floor and how likely. Two tables are
// consulted at once: the one of the current game mode (the dungeon kind) and
// the one of a signed difficulty offset, whose visible records hide the
// dungeon-kind records of the same id.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game_data/game_mode.h"
#include "game_data/records/drop_records.h"
#include "game_data/weighted_list.h"

namespace tobiro::data {

// The weight of a record at a floor level, from the first band holding the
// level; band weights are percentages, so the result is a fraction.
double drop_weight_at(const info::droppedinf_t& record, std::int32_t level);

bool visible_in_mode(const info::droppedinf_t& record, const game_mode_t& mode);
bool visible_in_mode(const info::droppedinf_t& record);

// Which ids a builder collects.
enum class drop_class { trap, stop, plain, item, all };

// The two record sources of one query and the mode that filters them.
struct drop_sources_t {
  std::span<const info::droppedinf_t> difficulty;
  std::span<const info::droppedinf_t> kind;
  game_mode_t mode;
};

bool drop_id_in_class(std::int32_t id, drop_class cls, std::int32_t side);

weighted_ids_t weighted_candidates(const drop_sources_t& sources, std::int32_t level, drop_class cls,
                                   std::int32_t side = 0);
std::vector<std::int32_t> periodic_ids(const drop_sources_t& sources, std::int32_t level, drop_class cls,
                                       std::int32_t side = 0);

// The tables of the current mode and of a difficulty offset.
std::span<const info::droppedinf_t> kind_drops();
std::size_t kind_drops_count();
const info::droppedinf_t* kind_drops_find(std::int32_t id);
std::span<const info::droppedinf_t> difficulty_drops(std::int32_t d);
std::size_t difficulty_drops_count(std::int32_t d);
const info::droppedinf_t* difficulty_drops_find(std::int32_t id, std::int32_t d);

// Visits the current mode's records of the difficulty's table that the mode
// shows, then the dungeon-kind records whose ids those did not show.
void for_each_drop_record(std::int32_t d, const std::function<void(const info::droppedinf_t&)>& visit);

// The data names of the chosen tables.
const char16_t* kind_drops_name(const game_mode_t& mode);
const char16_t* difficulty_drops_name(std::int32_t d);

// Builders over the current mode's tables. A stop side below 0 selects class
// 0x29, 0 class 0x26, above 0 class 0x2A.
weighted_ids_t trap_candidates(std::int32_t level, std::int32_t d);
weighted_ids_t drop_candidates(std::int32_t level, std::int32_t d);
weighted_ids_t plain_id_candidates(std::int32_t level, std::int32_t d);
weighted_ids_t stop_candidates(std::int32_t level, std::int32_t d, std::int32_t side);
std::vector<std::int32_t> periodic_trap_ids(std::int32_t level, std::int32_t d);
std::vector<std::int32_t> periodic_stop_ids(std::int32_t level, std::int32_t d, std::int32_t side);
std::vector<std::int32_t> periodic_item_ids(std::int32_t level, std::int32_t d);
std::vector<std::int32_t> periodic_all_ids(std::int32_t level, std::int32_t d);

// The record of one id: the difficulty table's when it is there and visible,
// else the dungeon-kind table's; null when neither has it.
const info::droppedinf_t* resolve_drop_record(const drop_sources_t& sources, std::int32_t id);
const info::droppedinf_t* resolve_drop_record(std::int32_t id, std::int32_t d);

}  // namespace tobiro::data
