// A battle resumed from its backup draws its AI numbers from generators
// stirred by the clock: the same backup and clock give the same memories
// and the same bytes when saved again; another clock gives others.
#include <deque>
#include <vector>

#include "battle/logic/memory_backup.h"
#include "battle/logic/step_board.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_save.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro::battle;
using range_kit::StepBoard;

// Holds the time at value, so a test chooses the exact moment at which a memory is restored.
struct fixed_clock_t final : logic::memory_clock_t {
  double seconds() override { return value; }
  double value = 0.0;
};

class MemoryReplay : public StepBoard {
 protected:
  // The unit is written as an object inside a root array. The object must be ended before the root
  // is finished, and resumed finds it again as the array's front element.
  static std::vector<std::uint8_t> saved(const unit_t& unit)
  {
    tdx_writer_t root = tdx_writer_begin_array();
    tdx_writer_t g = tdx_writer_child_object(root);
    unit.save(g);
    tdx_writer_end(g);
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    return bytes;
  }

  // The unit of the backup, restored at the clock, saved again.
  std::vector<std::uint8_t> resumed(const std::vector<std::uint8_t>& backup, double seconds,
                                    std::shared_ptr<unit::enemy_unit_t>* out = nullptr)
  {
    // The clock must be set before restore_unit, because the generators are stirred while the
    // memory is read.
    clock.value = seconds;
    // The parsed root points into this buffer, so the copy is kept in the fixture rather than
    // relying on the caller's vector.
    buffers.push_back(backup);
    tdx_cursor cursor = buffers.back().data();
    const tdx_value_t root = tdx_parse(cursor, buffers.back().data() + buffers.back().size(), false);
    std::int32_t counter = 100;
    auto back = std::dynamic_pointer_cast<unit::enemy_unit_t>(unit::unit_classes_maker().restore_unit(
        root.array()->front(), counter, *tobiro::data::find_unitinf(battle_kit::race_fighter)));
    // A fatal assertion cannot be used in a function that returns a value, so a failed restore is
    // reported here and ends with empty bytes.
    EXPECT_NE(back, nullptr);
    if (!back) return {};
    if (out) *out = back;
    return saved(*back);
  }

  fixed_clock_t clock;
  scoped_install<logic::memory_clock_t> fixed{logic::memory_clock(), clock};
  std::deque<std::vector<std::uint8_t>> buffers;
};

TEST_F(MemoryReplay, TheSameBackupAndClockGiveTheSameMemories)
{
  auto& system = board({"#####", "#000#", "#####"});
  auto enemy = std::make_shared<unit::enemy_unit_t>(
      unit::make_unit_init(&system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_fighter), {1, 1}, 4,
                           type_word_enemy),
      1);
  logic::ai_t& ai = enemy->ai_memory();
  ai.counter = 3;
  ai.queue = {5, -1};
  ai.ai_flag4 = true;
  const std::vector<std::uint8_t> backup = saved(*enemy);

  std::shared_ptr<unit::enemy_unit_t> first;
  // Only whole tenths count: 7.75 gives 77 and 7.85 gives 78. Both lie in the middle of a tenth,
  // away from rounding at its edge.
  const std::vector<std::uint8_t> once = resumed(backup, 7.75, &first);  // 77 tenths: 12 steps for rng0
  EXPECT_EQ(resumed(backup, 7.75), once) << "a replay with the same clock";
  EXPECT_NE(resumed(backup, 7.85), once) << "another moment stirs the generators otherwise";

  ASSERT_NE(first, nullptr);
  const logic::ai_t& back = first->ai_memory();
  EXPECT_EQ(back.counter, 3);
  EXPECT_EQ(back.queue, ai.queue);
  EXPECT_TRUE(back.ai_flag4);
  // Saving does not stir the live enemy's generator, so its state plus the 12 steps taken on
  // restoring must equal the restored one.
  logic::generator_t expected = ai.rng0;
  expected.discard(12);
  EXPECT_EQ(back.rng0.value(), expected.value());
}

TEST_F(MemoryReplay, RememberedCellsOffTheFloorAreDropped)
{
  auto& system = board({"#####", "#000#", "#####"});  // 15 cells
  auto enemy = std::make_shared<unit::enemy_unit_t>(
      unit::make_unit_init(&system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_fighter), {1, 1}, 4,
                           type_word_enemy),
      1);
  logic::ai_t& ai = enemy->ai_memory();
  // Valid cells run from 0 to 14. So 15 and -7 are dropped, while -1 is kept as an entry that
  // names no cell; the order of the rest is unchanged.
  ai.queue = {14, 15, -1, -7, 6};
  ai.ai_queue = {0, 4000000};

  std::shared_ptr<unit::enemy_unit_t> back;
  // The bytes of the second save are not needed, only the restored unit handed out through back.
  resumed(saved(*enemy), 1.0, &back);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ai_memory().queue, (std::deque<std::int32_t>{14, -1, 6}));
  EXPECT_EQ(back->ai_memory().ai_queue, (std::deque<std::int32_t>{0}));
}

TEST_F(MemoryReplay, AGoalCellOffTheFloorIsForgotten)
{
  auto& system = board({"#####", "#000#", "#####"});  // 15 cells
  auto enemy = std::make_shared<unit::enemy_unit_t>(
      unit::make_unit_init(&system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_fighter), {1, 1}, 4,
                           type_word_enemy),
      1);
  // A goal is a single value and cannot be dropped like a queue entry, so an invalid one becomes
  // -1: 14 is the last cell and stays, 15 is the first one past the floor.
  for (const auto& [saved_goal, restored_goal] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{7, 7}, {14, 14}, {-1, -1}, {15, -1}, {-9, -1}}) {
    enemy->ai_memory().mark = saved_goal;
    std::shared_ptr<unit::enemy_unit_t> back;
    resumed(saved(*enemy), 1.0, &back);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ai_memory().mark, restored_goal) << saved_goal;
  }
}

}  // namespace
