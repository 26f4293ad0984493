// Questions the camp, the battle and the scripts ask the static tables beyond
// a plain lookup by id. Most come in two forms: over given record ranges (the
// rule itself) and over the loaded tables.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::data {

// An element of the skill lists handed to the camp and battle menus.
struct skill_reference_t {
  const info::skill_entry_t* entry = nullptr;
  std::int32_t value = 0;
  std::uint8_t enabled = 1;
};

struct deviltry_list_t {
  std::vector<skill_reference_t> skills;  // ordinary skills sorted, special ones after
  std::int32_t max_rank = 0;
  std::map<std::int32_t, float> rank_slopes;
};

const info::unitinf_t* find_unitinf(std::int32_t id);
const info::captureinf_t* find_captureinf(std::int32_t id);
const info::growinf_t* find_growinf(std::int32_t id);
const info::conditioninf_t* find_conditioninf(std::int32_t id);
const info::floorinf_t* find_floorinf(std::int32_t id);
const info::masterinf_t* find_masterinf(std::int32_t id);
const info::deviltryinf_t* find_deviltryinf(std::int32_t id);
// The first effect record of a skill (file order among equal ids), or null.
const info::skillinf_t* find_skillinf(std::int32_t id);
std::span<const info::skillinf_t> skill_records_of(std::int32_t id);
std::span<const info::passiveinf_t> passive_records_of(std::int32_t id);
std::span<const info::removerinf_t> remover_records_of(std::int32_t id);
// The race number of a unit id (tag 0x30002), 0 when there is none.
std::int32_t race_number_of(std::int32_t id);

// The capture record of a unit, with the rule for grouped (spoofer) units;
// a copy, so that a later call never changes a record a caller holds.
std::optional<info::captureinf_t> capture_for_unit(std::span<const info::unitinf_t> units,
                                                   std::span<const info::captureinf_t> captures, std::int32_t id);
std::optional<info::captureinf_t> capture_for_unit(std::int32_t id);

// The unit a race turns into as a mutant: the first unit named by its
// substitute passives (kind 49) when its record allows substitution (byte
// 73 bit 1); null otherwise.
const info::unitinf_t* mutant_form_of(std::int32_t race);

// 1..13, the category the initial item placement counts per.
std::int32_t item_category(const info::unitinf_t& unit);

// The built-in difficulty: all zero but the four factors, which are 1.0.
const info::difficultyinf_t& default_difficultyinf();
const info::difficultyinf_t& find_difficultyinf(std::span<const info::difficultyinf_t> records, std::int32_t level);
const info::difficultyinf_t& find_difficultyinf(std::int32_t level);
std::int16_t difficulty_step_value(const info::difficultyinf_t& record, std::int32_t table, std::int32_t key,
                                   std::int16_t def);

// Ids 0x25000000..0x25FFFFFF are serials (first record of the serial in id
// order); any other id is looked up by id.
const info::floorinf_t* find_floorinf_by_id_or_serial(std::span<const info::floorinf_t> floors, std::int32_t id);
const info::floorinf_t* find_floorinf_by_id_or_serial(std::int32_t id);
// The id of the boss floor (role 3) of the dungeon of a floor id or serial,
// walking forward over the records of the same serial; 0 when none.
std::int32_t find_boss_floor(std::span<const info::floorinf_t> floors, std::int32_t id);
std::int32_t find_boss_floor(std::int32_t id);

// The goods of the camp's list of ids: an id of class 0 is a shop and stands
// for the goods of its records ("btShop" for variant 0, "btExchange" for the
// others); other non-negative ids name items. Only ids with a unit record
// are listed, in the unit table's file order.
std::vector<const info::unitinf_t*> shop_goods_list(std::span<const std::int32_t> ids, std::int32_t variant);

std::vector<skill_reference_t> masterinf_skills_in_range(const info::masterinf_t* master, std::int32_t level,
                                                         std::int32_t rank);
std::vector<skill_reference_t> masterinf_skills_in_range(std::int32_t master_id, std::int32_t level, std::int32_t rank);
deviltry_list_t deviltry_skill_list(std::int32_t level);
// Drops every listed skill that has remover records when the list also holds
// the superseding skill of any of them; the others keep their order.
void drop_superseded_skills(std::span<const info::removerinf_t> removers, std::vector<skill_reference_t>& skills);
void drop_superseded_skills(std::vector<skill_reference_t>& skills);
bool skill_entry_order_less(const skill_reference_t& a, const skill_reference_t& b);

bool effect_is_hostile(const info::skillinf_t& skill);
bool skill_target_filter(std::int32_t filter, std::uint8_t a, std::uint8_t b);
std::int32_t state_byte_class(std::uint8_t a, std::uint8_t b);

// "0x%08x" of the id.
std::u16string hex_id_text(std::int32_t id);
// The battle-text name of a game id (stops by their low 24 bits), else its
// hexadecimal text; for the developer console.
std::u16string id_display_name(std::int32_t id);
// The name of an equipment slot state, for the developer console.
std::u16string slot_state_display_name(std::int32_t value);

}  // namespace tobiro::data
