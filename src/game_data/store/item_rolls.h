// Finishing a new item: the append codes, extra attribute, curse and
// refinement level an equipment item rolls on a floor, and whether its kind
// is identified, remembered per kind for the rest of a dungeon run.
#pragma once

#include <cstdint>

#include "game_data/store/item_record.h"
#include "game_data/store/xorshift.h"
#include "runtime/streak_breaker.h"

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::data {

struct item_roll_streams_t {
  Xorshift::xorshift_t<64> append_stream;  // appends and level, from a copy
  Xorshift::xorshift_t<64> attribute_stream;
  Xorshift::xorshift_t<64> curse_stream;
  Xorshift::xorshift_t<32> appraisal_stream;
};

// Four successive states of a 64-bit xorshift from the seed, the last
// one's low word for the appraisal.
item_roll_streams_t roll_streams_from(std::uint64_t seed);
// The streams of rolls outside a battle, made once from a fixed seed.
inline constexpr std::uint64_t fallback_roll_seed = 0x0139408DCBBF7A44ull;
item_roll_streams_t& fallback_roll_streams();
// The battle's streams while one runs, else the fallback set.
item_roll_streams_t& current_roll_streams();

// The run of equal outcomes of the kind appraisal chance; lives for the
// process.
chance_streak_t& appraisal_streak();

inline constexpr std::int32_t append_code_attribute = 19;
inline constexpr std::int32_t append_code_curse = 41;

// Codes 1 to 9 go into the append slots, 19 is the extra attribute, 41 the
// curse. Placing into a slot shuffles the slots with the stream kept in
// integer value 23.
bool add_append(item_t& item, std::int32_t code);
// Whether add_append would succeed; the item and integer value 23 stay as
// they are.
bool can_add_append(item_t& item, std::int32_t code);

// Curse 0 leaves the curse, -1 lifts it, others set it (individual items).
// Appraisal 0 lets the roll decide, 1 leaves unidentified, 2 identifies.
// Both answer whether the kind had been met in this run.
bool roll_attributes(item_t& item, const info::floorinf_t& floor, item_roll_streams_t& streams, std::int32_t difficulty,
                     std::int32_t curse, std::int32_t appraisal);
bool roll_identified(item_t& item, item_roll_streams_t& streams, std::int32_t curse, std::int32_t appraisal);
// Marks a kind identified for good; false for id 0 and, in a battle, for a
// kind already identified for good.
bool identify_item_kind(std::int32_t id);

bool randomize(item_t& item, const info::floorinf_t* floor, item_roll_streams_t& streams, std::int32_t difficulty,
               std::int32_t count, std::int32_t curse, std::int32_t appraisal);
// With the kind's initial stack, leaving curse and appraisal to the roll.
bool randomize_new(item_t& item, const info::floorinf_t* floor, item_roll_streams_t& streams, std::int32_t difficulty);

// Clears the script-selected weapon or protection's attributes and rolls
// them again for the floor; false without such an item or floor.
bool roll_selected_equipment(std::int32_t floor_id);

}  // namespace tobiro::data
