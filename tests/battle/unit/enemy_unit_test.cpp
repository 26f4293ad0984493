/*
 * Tests an enemy's own state: passives, HP, random streams, saved bytes, money and carried items.
 * Most enemies are built without a battle from a fixed record, so the results depend only on level
 * and record. Several tests look for kept results, such as the passive map and the encoded bytes,
 * which must be dropped when the state behind them changes. Others push values to their limits to
 * check clamping and saturation.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>

#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_world.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class EnemyUnit : public UnitFixture {
 protected:
  // Without a record the enemy is made from race_fighter. The system pointer is null, so nothing
  // here may rely on a battle.
  std::shared_ptr<enemy_unit_t> make_enemy(std::int32_t level, const info::unitinf_t* record = nullptr)
  {
    return std::make_shared<enemy_unit_t>(
        make_unit_init(nullptr, serial, seeds, record ? *record : *data::find_unitinf(race_fighter), {1, 1}, 4,
                       type_word_enemy),
        level);
  }

  static std::vector<std::uint8_t> saved_bytes(const enemy_unit_t& enemy)
  {
    tdx_writer_t group = tdx_writer_begin_object();
    enemy.save(group);
    std::vector<std::uint8_t> bytes;
    group.finish(bytes);
    return bytes;
  }
};

TEST_F(EnemyUnit, ItsOwnPassivesFollowItsRecord)
{
  // The enemy keeps the map of its record's passives until a new record
  // drops it.
  const auto enemy = make_enemy(1, data::find_unitinf(race_summoner));
  EXPECT_TRUE(enemy->has_passive(41));
  EXPECT_TRUE(enemy->has_passive(41)) << "asked again, from the kept map";
  enemy->switch_record(*data::find_unitinf(race_fighter), false, false);
  EXPECT_FALSE(enemy->has_passive(41)) << "the fighter's record has none";
  enemy->switch_record(*data::find_unitinf(race_summoner), false, false);
  EXPECT_TRUE(enemy->has_passive(41));
}

TEST_F(EnemyUnit, ThePinchRatioGrowsWithTheLevel)
{
  // Race 502 has 300 HP at every level.
  struct case_t {
    std::int32_t level;
    double hp;
    bool pinched;
  };
  // Of 300 HP the limits are 30 at level 1, 60 at level 34 and 120 at level 200, that is 10, 20
  // and 40 percent. Each is tested at the limit, which counts as pinched, and one point above it.
  for (const case_t& c : {case_t{34, 60, true},
                          {34, 61, false},
                          {1, 30, true},
                          {1, 31, false},
                          {200, 120, true},
                          {200, 121, false},
                          {34, 0.5, true}}) {
    const auto enemy = make_enemy(c.level);
    enemy->set_hp(c.hp, false);
    EXPECT_EQ(enemy->is_pinched(), c.pinched) << c.level << " " << c.hp;
  }
}

TEST_F(EnemyUnit, OnlyAMarkedEnemyStirsItsStreamsEachByAFreshCount)
{
  // The clock stands still so that every stream is stirred within one tick, where the step counts
  // follow each other predictably. It is declared before the scoped install and therefore outlives
  // it.
  struct fixed_clock_t : reseed_clock_t {
    std::uint32_t milliseconds() override { return 55 * 3; }
  } clock;
  scoped_install<reseed_clock_t> use(reseed_clock(), clock);
  // Finds how many steps, 0 to 12, lead from one stream to the other by comparing values, or gives
  // -1 when none do. `from` is taken by value, so the caller's stream does not move.
  const auto steps_between = [](stream_t from, const stream_t& to) {
    for (int n = 0; n < 13; ++n, from.step())
      if (from.value() == to.value()) return n;
    return -1;
  };
  const unit_init_t init =
      make_unit_init(nullptr, serial, seeds, *data::find_unitinf(race_fighter), {1, 1}, 4, type_word_enemy);
  const auto plain = std::make_shared<enemy_unit_t>(init, 1);
  EXPECT_EQ(plain->stream.value(), init.stream.value());
  EXPECT_EQ(plain->ai, nullptr);

  unit_init_t marked_init = init;
  // The bit 0x200 marks the enemy. The plain one above keeps its initial stream and gets no AI
  // memory.
  marked_init.type_word |= 0x200;
  const auto marked = std::make_shared<enemy_unit_t>(marked_init, 1);
  ASSERT_NE(marked->ai, nullptr) << "the AI memory is made to be stirred";
  std::vector<int> counts{steps_between(init.stream, marked->stream)};
  const stream_t* ai_streams[] = {&marked->ai->rng0, &marked->ai->rng1, &marked->ai->rng2, &marked->ai->rng3};
  for (int i = 0; i < 4; ++i) {
    stream_t made = marked->stream;  // the AI's streams start from the stirred stream
    // AI stream i begins i steps after the enemy's own stirred stream, so that offset is taken off
    // before its stirring is counted.
    made.discard(std::uint64_t(i));
    counts.push_back(steps_between(made, *ai_streams[i]));
  }
  for (std::size_t i = 0; i < counts.size(); ++i) {
    EXPECT_GE(counts[i], 0) << "stream " << i << " moved 0 to 12 steps";
    // The counts wrap at 13, so a stream moved by 12 steps is followed by one moved by 0.
    if (i > 0) EXPECT_EQ(counts[i], (counts[i - 1] + 1) % 13) << "each stream takes the next count in one tick";
  }
}

TEST_F(EnemyUnit, StoringHpClampsHealingToTheMaximum)
{
  const auto enemy = make_enemy(1);
  EXPECT_FALSE(enemy->set_hp_within(150000, false, 80));
  EXPECT_EQ(enemy->hp(), 80) << "99999 or more stands for the maximum";
  enemy->set_hp_within(50, false, 80);
  // The second argument asks for clamping: 90 is cut to 80 and the call returns false. Without it
  // 90 is stored above the maximum and the call returns true.
  EXPECT_FALSE(enemy->set_hp_within(90, true, 80));
  EXPECT_EQ(enemy->hp(), 80);
  EXPECT_TRUE(enemy->set_hp_within(90, false, 80));
  EXPECT_EQ(enemy->hp(), 90);

  info::unitinf_t unclamped = *data::find_unitinf(race_fighter);
  // This flag exempts the record from clamping. The changed copy is declared before the enemy, so
  // it lives at least as long.
  unclamped.flags69 |= 0x40;
  const auto wild = make_enemy(1, &unclamped);
  wild->set_hp_within(50, false, 80);
  EXPECT_TRUE(wild->set_hp_within(90, true, 80)) << "never clamped";
  EXPECT_EQ(wild->hp(), 90);
}

TEST_F(EnemyUnit, DamageToAVeryStrongEnemyNeverHealsIt)
{
  const auto enemy = make_enemy(1);
  enemy->set_hp_within(300000, false, 300000);
  // 250000 is over 99999 too, but below this enemy's maximum. Reading it as the maximum would turn
  // the damage into a full heal, so it must be stored as it is.
  enemy->set_hp_within(250000, false, 300000);
  EXPECT_EQ(enemy->hp(), 250000);
}

TEST_F(EnemyUnit, AFreshEnemyHasItsLevelAndFullHp)
{
  const auto enemy = make_enemy(7);
  EXPECT_EQ(enemy->level(), 7);
  EXPECT_EQ(enemy->status().base_level, 7);
  EXPECT_EQ(enemy->hp(), 300);
  EXPECT_TRUE(enemy->status().items.empty()) << "configuration 127 gives no drop";
  enemy->set_level(9);
  EXPECT_EQ(enemy->status().base_level, 9);
}

TEST_F(EnemyUnit, SavingTwiceWithoutAChangeEncodesOnce)
{
  const auto enemy = make_enemy(3);
  const std::vector<std::uint8_t> first = saved_bytes(*enemy);
  // Writing past the setters leaves the enemy unaware of the change, so the kept bytes come back.
  // Setting the same 12 through set_hp marks a change, and the new encoding differs.
  const_cast<enemy_status_t&>(enemy->status()).hp = 12;
  EXPECT_EQ(saved_bytes(*enemy), first) << "unchanged: the kept bytes";
  enemy->set_hp(12, false);
  EXPECT_NE(saved_bytes(*enemy), first) << "a change encodes again";
}

TEST_F(EnemyUnit, MoneyChangesHandsWithinItsBounds)
{
  const auto enemy = make_enemy(1);
  EXPECT_EQ(enemy->money(7), 7) << "never set: the rule's amount";
  EXPECT_EQ(enemy->add_money(50), 50);
  EXPECT_EQ(enemy->money(7), 50);
  // A negative amount adds nothing and takes nothing; money leaves only through the losing and
  // taking calls.
  EXPECT_EQ(enemy->add_money(-5), 0);

  const auto robbed = make_enemy(1);
  robbed->add_money(25);
  // The loss is the smallest of the two arguments and the money held: 20 out of 25, then the
  // remaining 5, then 0.
  EXPECT_EQ(robbed->lose_money(20, 30), 20) << "capped by the rule";
  EXPECT_EQ(robbed->money(0), 5);
  EXPECT_EQ(robbed->lose_money(20, 30), 5);
  EXPECT_EQ(robbed->lose_money(20, 30), 0) << "never below 0";

  const auto rich = make_enemy(1);
  rich->add_money(10);
  // The return value is the amount really added, so a caller can tell how much did not fit.
  EXPECT_EQ(rich->add_money(INT_MAX), INT_MAX - 10) << "the sum saturates";
  EXPECT_EQ(rich->add_money(1), 0);
  EXPECT_EQ(rich->take_all_money(), INT_MAX);
  EXPECT_EQ(rich->take_all_money(), 0);
}

TEST_F(EnemyUnit, CarriedItemsComeAndGoInOrder)
{
  const auto enemy = make_enemy(1);
  data::item_t herb(data::find_unitinf(item_herb), 0);
  herb.id = item_herb;
  // The count of 2 is set to show that it does not survive: the item comes back with
  // owner_or_count 0.
  herb.set_count(2);
  enemy->push_item_front(herb);
  enemy->push_item_front(data::item_t{});
  EXPECT_EQ(enemy->status().items.size(), 1u) << "an empty item is ignored";
  EXPECT_TRUE(enemy->any_item([](const data::item_t& i) { return i.id == item_herb; }));
  // When nothing matches, an item with id 0 is returned and the carried list is left alone, as the
  // next call shows by still finding the herb.
  EXPECT_EQ(enemy->take_item_if([](const data::item_t& i) { return i.id == 1; }).id, 0);
  EXPECT_EQ(enemy->take_item_if([](const data::item_t& i) { return i.id == item_herb; }).owner_or_count, 0)
      << "a weapon kind is individual and carried without a count";
  EXPECT_TRUE(enemy->take_queue().empty());
}

}  // namespace
}  // namespace tobiro::battle::unit
