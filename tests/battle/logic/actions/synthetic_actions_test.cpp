/*
 * Checks which actions the engine adds by itself to those of a skill, and the records it builds
 * for them. kinds_made() turns a user, targets and a skill use into the action list and returns
 * the effect kinds in order; the list stays in the fixture so that a test can look at its last
 * action. unit_with() supplies the passives and type words that decide what is added. The last
 * test reads the engine's own records by byte offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "battle/logic/actions/capture_action.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/use_protocol.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit_world.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

constexpr std::int32_t attack_requesting_inflict = 0x22000502;  // one attack record, flag bit 0

class SyntheticActions : public battle_kit::UnitFixture {
 protected:
  // Each passive entry points at its record in the passives member, so those records must stay in
  // place while the unit is in use. The table is filled directly, which is why the caches are
  // dropped before the unit is handed out.
  std::shared_ptr<battle_kit::test_unit_t> unit_with(std::uint32_t type_word, std::initializer_list<int> kinds)
  {
    auto unit = make_unit(battle_kit::race_enemy, {0, 0}, nullptr, type_word);
    for (const int kind : kinds) {
      info::passiveinf_t& p = passives.emplace_back();
      p.kind = kind;
      unit->passives->emplace(kind, std::pair{data::passive_t{0, 0, &p}, 1u});
    }
    unit->drop_caches();
    return unit;
  }

  // The effect kinds of the use's actions, in order.
  std::vector<std::int32_t> kinds_made(const std::shared_ptr<battle_kit::test_unit_t>& user,
                                       const std::vector<std::shared_ptr<battle_kit::test_unit_t>>& target_units,
                                       skill_use_t& use)
  {
    // The combatants are locals and end with this call, so callers read only plain fields of the
    // stored actions afterwards.
    combatant_t participant(user);
    targets_t targets;
    for (const auto& t : target_units) targets.push_back(std::make_unique<combatant_t>(t));
    std::set<std::int32_t> items;
    actions = create_use_actions(order, participant, targets, items, use);
    std::vector<std::int32_t> kinds;
    for (const auto& a : actions) kinds.push_back(a->record->effect_kind);
    return kinds;
  }

  // A deque leaves earlier elements where they are when it grows at the end; a vector could move
  // them and leave the units' pointers dangling.
  std::deque<info::passiveinf_t> passives;
  battle::act::action_t order;
  action_list_t actions;
};

TEST_F(SyntheticActions, TheEngineAddsItsOwnActionsAfterTheSkillsInAFixedOrder)
{
  const info::skillinf_t* attack = data::find_skillinf(attack_requesting_inflict);
  ASSERT_NE(attack, nullptr);
  const auto plain = unit_with(0x100, {});
  const auto bad = unit_with(0x100, {114});

  skill_use_t use(attack, 0, {}, false);
  EXPECT_EQ(kinds_made(unit_with(0x100, {}), {plain, plain, plain}, use), (std::vector<std::int32_t>{2, 28}));
  // The user and both targets have passive 114, yet kind 60 comes once; passive 120 on the user
  // adds 64 behind it.
  EXPECT_EQ(kinds_made(unit_with(0x100, {114, 120}), {bad, bad}, use), (std::vector<std::int32_t>{2, 28, 60, 64}))
      << "one bad-condition action however many participants have the passive";
  EXPECT_EQ(kinds_made(unit_with(0x100, {}), {plain, plain, bad}, use), (std::vector<std::int32_t>{2, 28, 60}))
      << "a target's passive counts as well";
  EXPECT_EQ(kinds_made(unit_with(0x101, {}), {plain}, use), (std::vector<std::int32_t>{2, 28, 74}));
  const auto* capture = dynamic_cast<const auto_capture_t*>(actions.back().get());
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->certain_on_overkill, 1) << "an attack by a unit with flag-word bit 0";
  // Bit 1 in place of bit 0 still brings the capture action, but without certainty on overkill.
  // The cast to a reference throws if the last action is of another type.
  kinds_made(unit_with(0x102, {}), {plain}, use);
  EXPECT_EQ(dynamic_cast<const auto_capture_t&>(*actions.back()).certain_on_overkill, 0);
}

TEST_F(SyntheticActions, AUseHeadedByAnItemRecordNeverCapturesOnItsOwn)
{
  info::skillinf_t item_head{};
  item_head.effect_kind = 1;
  skill_use_t use(&item_head, 0, {}, false);
  use.effect_record = data::find_skillinf(attack_requesting_inflict);
  // 0x1FF sets bits 0 to 8, including the two that brought a capture action in the test before, so
  // its absence here comes from the head record. The one inflict action shows that the effect
  // record was used.
  const auto kinds = kinds_made(unit_with(0x1FF, {}), {unit_with(0x100, {})}, use);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), effect_kind_auto_capture), 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), effect_kind_inflict), 1);
}

TEST_F(SyntheticActions, TheEnginesRecordsHaveTheFixedLayout)
{
  static_assert(sizeof(info::skillinf_t) == 88);
  for (const std::int32_t kind :
       {effect_kind_inflict, effect_kind_bad_condition, effect_kind_hug_condition, effect_kind_auto_capture}) {
    unsigned char bytes[88];
    std::memcpy(bytes, &synthetic_skill_record(kind), sizeof bytes);
    std::int32_t word = 0;
    for (int offset = 0; offset < 28; offset += 4) {
      std::memcpy(&word, bytes + offset, 4);
      EXPECT_EQ(word, 0) << kind << " +" << offset;
    }
    std::memcpy(&word, bytes + 28, 4);
    EXPECT_EQ(word, kind);
    // Offsets 36 to 51 are four integers and 52 to 67 four floats; the floats need isnan because
    // NaN compares unequal even to itself.
    for (int offset = 36; offset < 52; offset += 4) {
      std::memcpy(&word, bytes + offset, 4);
      EXPECT_EQ(word, INT_MIN) << kind << " +" << offset;
    }
    for (int offset = 52; offset < 68; offset += 4) {
      float real = 0.0f;
      std::memcpy(&real, bytes + offset, 4);
      EXPECT_TRUE(std::isnan(real)) << kind << " +" << offset;
    }
    for (const int offset : {32, 33, 34, 35, 68, 72, 76, 80, 83, 85, 86, 87})
      EXPECT_EQ(bytes[offset], 0) << kind << " +" << offset;
    EXPECT_EQ(bytes[84], 0x20);
    if (kind != effect_kind_inflict) {
      EXPECT_EQ(make_action(nullptr, nullptr, nullptr, nullptr, &synthetic_skill_record(kind), nullptr), nullptr)
          << "the factory makes none of the engine's own kinds";
    }
  }
}

}  // namespace
