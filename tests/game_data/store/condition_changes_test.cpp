/*
 * Checks the operations that run down, drop, filter and move conditions in a list. Each test fills
 * lists through the fixture from the installed item world, runs an operation and compares the
 * remaining turns with the change it reports. That report holds the ids from before the change,
 * which the tests also use to see whether anything was removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_data/store/condition_changes.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;

constexpr std::int32_t plain = 0x24000004;
constexpr std::int32_t marked = 0x24000010;    // refreshable, transferable, kept
constexpr std::int32_t lasting = 0x24000011;   // never runs down
constexpr std::int32_t held = 0x24000012;      // held, reports its end
constexpr std::int32_t speed_up = 0x24000020;  // marked runs down 0.5 faster per count

class ConditionChanges : public testing::Test {
 protected:
  void SetUp() override { fixture::install_item_world(); }

  // The entry goes in under the kind of the id's first passive record, or under 0 when the id has
  // none.
  static void add(condition_list_t& list, std::int32_t id, double turns)
  {
    const auto records = passive_records_of(id);
    condition_entry_t e{id, 0, records.empty() ? nullptr : &records[0], find_conditioninf(id), turns};
    list.insert(e.passive != nullptr ? e.passive->kind : 0, e);
  }
  static std::vector<double> turns(const condition_list_t& list)
  {
    std::vector<double> out;
    for (const auto& slot : list.slots) out.push_back(slot.entry.turns);
    return out;
  }
};

TEST_F(ConditionChanges, AdvanceRunsDownEndsAndHolds)
{
  const passive_counts_t none;
  // Two counts of the speed_up record add 2 * 0.5 to the normal step of 1, so marked falls from
  // 3.0 to 1.0.
  const passive_counts_t faster = {{&passive_records_of(speed_up)[0], 2u}};
  struct row_t {
    const char* name;
    std::int32_t id;
    double turns;
    const passive_counts_t& counts;
    bool halve, hold;
    std::vector<double> left;
    std::vector<std::int32_t> ended;
  } rows[] = {
      {"0.95 survives", plain, 0.95, none, false, false, {0.95 - 1.0}, {}},
      {"0.85 ends", plain, 0.85, none, false, false, {}, {}},
      {"never runs down", lasting, -5.0, none, true, false, {-5.0}, {}},
      {"halved", marked, 3.0, none, true, false, {2.5}, {}},
      {"not halved", plain, 3.0, none, true, false, {2.0}, {}},
      {"sped up by two counts", marked, 3.0, faster, false, false, {1.0}, {}},
      {"held", held, 0.0, none, false, true, {0.0}, {}},
      {"ends and reports", held, 0.0, none, false, false, {}, {held}},
  };
  for (const row_t& row : rows) {
    condition_list_t list;
    add(list, row.id, row.turns);
    std::vector<std::int32_t> ended;
    const condition_change_t change = advance_conditions(list, row.counts, row.halve, row.hold, &ended);
    ASSERT_EQ(turns(list).size(), row.left.size()) << row.name;
    for (std::size_t i = 0; i < row.left.size(); ++i) EXPECT_DOUBLE_EQ(turns(list)[i], row.left[i]) << row.name;
    EXPECT_EQ(ended, row.ended) << row.name;
    EXPECT_EQ(change.removed, row.left.empty()) << row.name;
    // The earlier ids are filled in only when an entry was removed; a mere change of turns leaves
    // them empty.
    EXPECT_EQ(change.ids_before, row.left.empty() ? std::vector<std::int32_t>{row.id} : std::vector<std::int32_t>{})
        << row.name;
  }
}

TEST_F(ConditionChanges, EntriesWithoutAPassiveRecordAreDropped)
{
  condition_list_t list;
  add(list, marked, 2.0);
  list.insert(0, {plain, 7, nullptr, find_conditioninf(plain), 4.0});  // a variant the table lacks
  add(list, marked, 1.0);
  const condition_change_t advanced = advance_conditions(list, {}, false, false, nullptr);
  // The list held marked, plain, marked; the ids come back sorted and without the duplicate. The
  // last entry reaches exactly 0.0 and stays.
  EXPECT_EQ(advanced.ids_before, (std::vector<std::int32_t>{plain, marked}));
  EXPECT_EQ(turns(list), (std::vector<double>{1.0, 0.0}));

  list.insert(0, {plain, 7, nullptr, nullptr, 4.0});
  // No entry has this id, so the removal can only come from the missing passive record, and a
  // second call finds nothing left to drop.
  const condition_change_t removed = remove_conditions_by_id(list, 12345);
  EXPECT_TRUE(removed.removed) << "an unknown id still drops the entry without a record";
  EXPECT_EQ(turns(list), (std::vector<double>{1.0, 0.0}));
  EXPECT_FALSE(remove_conditions_by_id(list, 12345).removed);
}

TEST_F(ConditionChanges, ShortenRefreshKeepAndTransfer)
{
  condition_list_t list;
  add(list, marked, 0.5);
  add(list, plain, 0.5);
  add(list, marked, 3.0);
  // Only entries of the given id lose a turn: marked at 0.5 ends, marked at 3.0 drops to 2.0 and
  // plain keeps its 0.5.
  EXPECT_TRUE(shorten_conditions(list, marked).removed);
  EXPECT_EQ(turns(list), (std::vector<double>{0.5, 2.0}));

  // The copy lets the keep and refresh steps start from the same two entries; they leave opposite
  // halves of the list.
  condition_list_t keep = list;
  EXPECT_EQ(keep_marked_conditions(keep).ids_before, (std::vector<std::int32_t>{plain, marked}));
  EXPECT_EQ(turns(keep), (std::vector<double>{2.0}));
  EXPECT_TRUE(refresh_conditions(list).removed);
  EXPECT_EQ(turns(list), (std::vector<double>{0.5}));

  condition_list_t from;
  add(from, marked, 3.0);
  add(from, lasting, 1.0);
  condition_list_t to;
  add(to, plain, 1.0);
  // Only marked moves over, behind the entry already there. With lasting alone left in the source,
  // the second transfer moves nothing.
  const condition_transfer_t moved = transfer_conditions(to, from, false);
  EXPECT_TRUE(moved.moved);
  EXPECT_EQ(moved.destination_ids_before, (std::vector<std::int32_t>{plain}));
  EXPECT_EQ(moved.source_ids_before, (std::vector<std::int32_t>{marked, lasting}));
  EXPECT_EQ(condition_ids(to), (std::vector<std::int32_t>{plain, marked}));
  EXPECT_EQ(condition_ids(from), (std::vector<std::int32_t>{lasting}));
  EXPECT_FALSE(transfer_conditions(to, from, false).moved);
}

}  // namespace
