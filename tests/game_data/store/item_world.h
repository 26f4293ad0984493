// The item world: stackable goods with small stack limits, weapons,
// protections and an accessory (some always cursed or always identified,
// two lost when the party falls),
// two wearers, one of whom can hold the weapons, units with and without
// growth, storage expansions and the price and growth configuration.
#pragma once

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/store/item_record.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace fixture {

inline constexpr std::int32_t potion = 10;  // type 6, limit 4
inline constexpr std::int32_t herb = 11;    // type 10, limit 99, always identified
inline constexpr std::int32_t sword = 20;   // class 1
inline constexpr std::int32_t cursed_sword = 21;
inline constexpr std::int32_t armour = 30;
inline constexpr std::int32_t cursed_armour = 31;
inline constexpr std::int32_t set_sword = 23;     // two slots, stat descriptors, a set bonus with the armour
inline constexpr std::int32_t plain_blade = 24;   // one slot, always rolls an append
inline constexpr std::int32_t wide_armour = 32;   // two slots
inline constexpr std::int32_t grey = 0x21000090;  // the cursed armour's appearance
inline constexpr std::int32_t ring = 40;          // price field -1
inline constexpr std::int32_t expansion = 12;     // type 6, priced by btExpansion
inline constexpr std::int32_t lost_good = 13;     // type 6, lost when the party falls
inline constexpr std::int32_t lost_blade = 25;    // class 1, lost when the party falls
inline constexpr std::int32_t grower = 50;        // growth record 1
inline constexpr std::int32_t stayer = 51;        // no growth record
inline constexpr std::int32_t fighter = 100;      // holds class 1 weapons
inline constexpr std::int32_t mage = 101;         // holds class 2 weapons

// Labels and name texts: label n's element i reads "Ln.i"; the words of
// the effect list are short tags.
inline std::vector<std::uint8_t> item_texts()
{
  using namespace bt_text_fixture;
  std::vector<member> interface_texts = {
      {"105", array{"Unknown", "", "", "", "Strange %s"}},
      {"225", array{"", "fixed-curse"}},
      {"226", array{"", "k19"}},
      {"227", array{"", "<%s>"}},
      {"228", array{"", "k20"}},
      {"229", array{"", "k21"}},
      {"230", array{"", "cursed"}},
      {"279", array{"blockW", "blockP"}},
  };
  for (int id = 280; id <= 286; ++id)
    interface_texts.push_back({std::to_string(id), array{"w" + std::to_string(id), "p" + std::to_string(id)}});
  for (int id = 265; id <= 273; ++id) {
    array label;
    for (int i = 0; i < 12; ++i) label.push_back("L" + std::to_string(id) + "." + std::to_string(i));
    interface_texts.push_back({std::to_string(id), label});
  }
  return bt_text_fixture::document(
      {{"0", interface_texts},
       {"1",
        {{"10", "Potion"},
         {"12", array{"Crate", "Holds %d more %s"}},
         {"20", array{"Sword", "A plain sword", "Sword2", "Sword3", "", "Keen edge", "", "Biting edge"}},
         {"23", "Blade"},
         {"30", "Mail"},
         {"31", "Dark mail"},
         {"101", "Ke\u0301n"},
         {std::to_string(grey), "Grey"}}}});
}

inline void install_item_world()
{
  static const bool installed = [] {
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 6, "kind_bits": 4},
      {"id": 11, "type": 10, "kind_bits": 99, "item_flags": 65},
      {"id": 12, "type": 6, "effect_code": 7},
      {"id": 13, "type": 6, "kind_bits": 4, "flags69": 1},
      {"id": 20, "type": 7, "kind_bits": 1, "value_word": 100, "item_flags": 32},
      {"id": 21, "type": 7, "kind_bits": 1, "item_flags": 4},
      {"id": 23, "type": 7, "kind_bits": 1, "growth_id": 37097, "stats": [10, 2.5, 0.5, 0, 1.25], "item_flags": 8},
      {"id": 24, "type": 7, "kind_bits": 1, "flags69": 2},
      {"id": 25, "type": 7, "kind_bits": 1, "flags69": 1},
      {"id": 30, "type": 8},
      {"id": 31, "type": 8, "item_flags": 4, "race_id": 553648272},
      {"id": 32, "type": 8, "item_flags": 8},
      {"id": 40, "type": 9, "value_word": 2097151, "flags69": 4},
      {"id": 50, "type": 1, "growth_id": 1, "stats": [40, 5, 6, 7, 0]},
      {"id": 51, "type": 1, "growth_id": 2, "stats": [30, 1, 1, 1, 0]},
      {"id": 100, "type": 1, "value_word": 1},
      {"id": 101, "type": 1, "value_word": 2}])");
    write_table("btGrow", "grow", R"([{"id": 1, "factors": [0.5, 0, 0, 0], "addends": [2, 1, 0, 0]}])");
    // Conditions: 0x24000010 refreshable, transferable and kept into a
    // battle; 0x24000004 plain; 0x24000011 never runs down; 0x24000012 held
    // and reporting its end; 0x24000020 speeds 0x24000010 up by 0.5. Item
    // passives: the sword shares its flagged record with other wearers, herbs
    // count per unit, the ring's kind-61 passive reaches the whole party, and
    // weapon and protection append sources; 0x2C000001 every member has, with
    // its pair skills; the set sword's weapon bonus and its set with the armour
    // but not the ring; 900 adds twice to stat 2 (and to a stat that does not
    // exist); the set sword's effect words, and a weapon append source that
    // names an effect parameter.
    write_table("btPassive", "passive", R"([
      {"id": 603979780, "kind": 6},
      {"id": 603979792, "kind": 5, "flags": 1},
      {"id": 603979793, "kind": 7},
      {"id": 603979794, "kind": 8},
      {"id": 603979808, "kind": 9, "target1": 603979792, "addend": 0.5},
      {"id": 11, "kind": 19},
      {"id": 20, "kind": 2},
      {"id": 20, "kind": 3, "flags": 2},
      {"id": 40, "kind": 61},
      {"id": 608174081, "kind": 67},
      {"id": 612433921, "kind": 66},
      {"id": 612433922, "kind": 66},
      {"id": 23, "kind": 66, "addend": 3},
      {"id": 23, "kind": 21},
      {"id": 23, "kind": 57, "target1": 101, "addend": 1},
      {"id": 23, "kind": 20},
      {"id": 612368385, "kind": 2, "target1": 603979777},
      {"id": 23, "kind": 60, "target1": 23, "target2": 30, "target3": -40, "addend": 5, "factor": 0.5},
      {"id": 900, "kind": 1, "target1": 2, "addend": 1, "factor": 0.5},
      {"id": 900, "kind": 1, "target1": 2, "addend": 2},
      {"id": 900, "kind": 1, "target1": 7, "addend": 100},
      {"id": 738197505, "kind": 1},
      {"id": 738197505, "kind": 145, "target1": 570425345, "target2": 655365, "skill_id": 77},
      {"id": 738197505, "kind": 145, "target1": 570425345, "target2": 655365, "skill_id": 32767},
      {"id": 738197505, "kind": 145, "target1": 0, "target2": 655365, "skill_id": 78},
      {"id": 738197505, "kind": 145, "target1": 570425346, "target2": 1310730, "skill_id": 79}])");
    write_table("btCondition", "condition", R"([
      {"id": 603979780},
      {"id": 603979792, "flags1": 66},
      {"id": 603979793, "flags1": 32},
      {"id": 603979794, "flags3": 4}])");
    // Floors at level 10; the second is the curse-free one.
    write_table("btFloorDorvani", "floor", R"([
      {"id": 1000, "floor_level": 10, "serial": 620756994, "weapon_levels": [12, 16], "protection_levels": [1, 3]},
      {"id": 1001, "floor_level": 10, "serial": 620756993, "weapon_levels": [12, 16], "protection_levels": [1, 3]}])");
    // Weapons roll code 1 or 3, protection code 1, each at a half chance;
    // the extra attribute and the curse always come when rolled.
    write_table("btDropped", "dropped", R"([
      {"id": 1, "band1": [1, 99, 50, 50]},
      {"id": 3, "band1": [1, 99, 50, 50]},
      {"id": 19, "band1": [1, 99, 100, 100]},
      {"id": 21, "band1": [1, 99, 50, 50]},
      {"id": 39, "band1": [1, 99, 100, 100]},
      {"id": 41, "band1": [1, 99, 100, 100]}])");
    write_table("btDroppednormal", "dropped", "[]");
    write_data_file("btText", item_texts());
    // Icons of the grey appearance and of the set sword; the others have
    // no image.
    std::ifstream image_layout(std::string(GAME_DATA_SOURCES) + "/btImage.layout.json", std::ios::binary);
    write_data_file("btImage", fld_from_json(R"([{"id": 23, "glyph": 23}, {"id": 553648272, "glyph": 42}])",
                                             std::string(std::istreambuf_iterator<char>(image_layout), {}))
                                   .bytes);
    write_table("btExpansion", "expansion", R"([{"amount": 3}, {"amount": 500}, {"amount": 800}])");
    tv_array config(160, tv());
    for (const std::int32_t id : tobiro::data::bt_config_checker_ids)
      config[static_cast<std::size_t>(id)] = tv(tobiro::data::bt_config_checker_value);
    config[15] = tv(0.1);
    config[16] = tv(1.5);
    config[119] = tv(5);
    config[121] = tv(2.0);
    write_data_file("btConfig", document(tv(config)));
    return true;
  }();
  (void)installed;
}

// A new item of a kind of this world.
inline tobiro::data::item_t make(std::int32_t id, std::int32_t appraisal = 2, std::int32_t count = 1)
{
  tobiro::data::item_t item(tobiro::data::find_unitinf(id), appraisal);
  if (!item.individual()) item.owner_or_count = count;
  return item;
}

}  // namespace fixture
