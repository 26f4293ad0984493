// Every kind of battle object built from the demo's own records: an enemy
// carrying two items through a save, a lurking enemy, the bogey whose
// player's equipment passive chooses its attack, the Pit trap and an item.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/equipment_attack.h"
#include "battle/unit/unit_save.h"
#include "foundation/utf_text.h"
#include "game_data/demo_tables.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/value_tables.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {
namespace {

constexpr int demo_magpie = 3020;
constexpr int demo_shade = 3021;
constexpr int demo_pit = 0x06000002;
constexpr int demo_herb = 0x05000001;
constexpr int demo_knife = 0x02000001;

class DemoUnitsTest : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    fixture::write_demo_tables();
    data::reset_all();
    stratum::set_current_floor_size(20, 20);
  }
  // The id must be one the demo tables hold. The check is an EXPECT because gtest's fatal
  // assertions return without a value and so cannot stand in a function that returns one.
  const info::unitinf_t& record(int id)
  {
    const info::unitinf_t* found = data::find_unitinf(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  unit::unit_init_t init(int id, std::uint32_t type_word)
  {
    return unit::make_unit_init(nullptr, serial, seeds, record(id), {2, 2}, 4, type_word);
  }

  std::int32_t serial = 1;
  floor_seed_t seeds{1, 2, 3, 4};
};

TEST_F(DemoUnitsTest, AnEnemyCarriesTwoItemsThroughASave)
{
  const auto magpie = std::make_shared<unit::enemy_unit_t>(init(demo_magpie, type_word_enemy), 3);
  EXPECT_EQ(u16_to_utf8(magpie->name()), "Magpie");
  EXPECT_GT(magpie->max_hp(), 0.0);
  // Each push goes to the front, so the knife, pushed last, ends at index 0 and the herb at index
  // 1. The checks after the restore rely on that order.
  magpie->push_item_front(data::item_t(&record(demo_herb), 2));
  magpie->push_item_front(data::item_t(&record(demo_knife), 2));

  tdx_writer_t group = tdx_writer_begin_object();
  magpie->save(group);
  std::vector<std::uint8_t> bytes;
  group.finish(bytes);
  tdx_cursor cursor = bytes.data();
  const tdx_value_t saved = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  // The unit comes back through the class maker and not by a direct construction, so the cast also
  // checks the class: it gives null if the saved data was restored as anything but an enemy.
  const auto back = std::dynamic_pointer_cast<unit::enemy_unit_t>(
      unit::unit_classes_maker().restore_unit(saved, serial, record(demo_magpie)));
  ASSERT_NE(back, nullptr);
  // The count is asserted first because the next lines index both items.
  ASSERT_EQ(back->status().items.size(), 2u);
  EXPECT_EQ(back->status().items[0].id, demo_knife);
  EXPECT_EQ(back->status().items[1].id, demo_herb);
}

TEST_F(DemoUnitsTest, TheShadeLurks)
{
  EXPECT_TRUE(std::make_shared<unit::enemy_unit_t>(init(demo_shade, type_word_enemy), 1)->lurking);
  EXPECT_FALSE(std::make_shared<unit::enemy_unit_t>(init(demo_magpie, type_word_enemy), 1)->lurking);
}

TEST_F(DemoUnitsTest, TheBogeyAttacksWithWhatTheSecondPlayersPassiveChooses)
{
  // The bogey is built on record 10, while the value written here is 20, the id of the second demo
  // player. The player cache is dropped after the write so that an earlier player is not read in
  // its place.
  data::set_integer_value(0, 20);
  data::invalidate_player_cache();
  const auto bogey = std::make_shared<unit::bogey_unit_t>(init(10, type_word_bogey));
  std::int32_t value = 0;
  // This is not the attack that players 10 and 20 have from their master tables, which is
  // 0x22000001 at levels 1 and 5, so the id shows that the passive chose it.
  EXPECT_EQ(bogey->attack_info(value).attack_id, 0x22000002);
  EXPECT_TRUE(bogey->attack_overridden());
}

TEST_F(DemoUnitsTest, ThePitTrapAndAHerbLieOnTheFloor)
{
  const auto pit = make_trap(nullptr, serial, record(demo_pit), {3, 3}, 0, false, 3);
  EXPECT_EQ(u16_to_utf8(pit->default_name()), "Pit(3)");
  EXPECT_EQ(lower_class_of_record(record(demo_pit)), lower_type_trap);
  const auto herb = make_item(nullptr, serial, record(demo_herb), {4, 3}, data::item_t(&record(demo_herb), 2));
  // The name is only searched for the herb's words, so anything else it carries does not matter.
  // On a failure the whole name is printed.
  EXPECT_NE(u16_to_utf8(herb->name()).find("Healing Herb"), std::string::npos) << u16_to_utf8(herb->name());
}

}  // namespace
}  // namespace tobiro::battle
