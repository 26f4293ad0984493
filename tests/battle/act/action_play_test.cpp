/*
 * Plays actions from a motion record made of sounds and checks which sounds are heard, in what
 * order and when. The fixture writes the record to the btMotion file, attack() builds an action of
 * unit 3 on unit 4, and play() runs the orders one frame at a time. Each sound heard is noted with
 * its frame, and names() drops the frame again where only the order counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "act_kit.h"
#include "battle/act/motion_table.h"
#include "battle/act/run_orders.h"
#include "battle/logic/actions/use_order.h"
#include "foundation/random.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace {

namespace act = tobiro::battle::act;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

constexpr std::int32_t kMotion = 0x23000001;

tv sound(std::uint32_t kind, const char* id) { return tv_array{tv(kind), tv(id)}; }

// Motion kMotion: one sound in every part map, a second timed sound at
// t1, and the end entry 0.5 s after t2.
void write_motions()
{
  const tv record = tv_array{
      tv("attack"),
      sound(3, "always"),
      sound(3 | act::kIfGraded, "graded"),
      sound(3 | act::kIfUnlisted, "unlisted"),
      sound(3 | act::kIfListed, "listed"),
      sound(3 | act::kIfMoved, "moved"),
      sound(3 | act::kIfStill, "still"),
      tv_array{tv(0x400u), tv(0.2)},
      sound(3, "late"),
      tv_array{tv(0x1000u), tv(0.5)},
      tv_array{tv(0x80u)},
  };
  // The key is the motion id in decimal: 587202561 is 0x23000001, the value of kMotion. The two
  // must change together.
  fixture::write_data_file("btMotion", fixture::document(tv_object{{"587202561", tv_object{{"0", record}}}}));
  // Drops the table in memory, so that one read earlier cannot hide the file just written.
  act::release_motion_table();
}

class ActionPlay : public act_kit::ActFixture {
 protected:
  ActionPlay() { write_motions(); }
  ~ActionPlay() override { act::release_motion_table(); }

  std::shared_ptr<act::action_t> attack(std::int32_t result, std::int32_t support, bool moved)
  {
    auto action = std::make_shared<act::action_t>();
    action->motion_id = kMotion;
    action->user_id = 3;
    action->user_area = {1, 1, 2, 2};
    // Without a new area the action counts as standing still.
    if (moved) action->new_area = {2, 1, 3, 2};
    action->result = result;
    auto target = std::make_unique<act::subject_t>();
    target->unit_id = 4;
    target->state = result;
    target->support = support;
    action->subjects.push_back(std::move(target));
    action->timing.t1 = 0.5;
    action->timing.t2 = 1.0;
    action->timing.t8 = 1.0;
    return action;
  }

  // The sounds heard, each with the frame it was heard on.
  std::vector<std::string> play(const std::vector<std::shared_ptr<act::order_t>>& orders, int count = 45)
  {
    sounds.lines.clear();
    std::vector<std::string> heard;
    act::run_orders(&stage, orders);
    for (int i = 0; i < count; ++i) {
      // Only lines added during this frame get its number.
      const std::size_t before = sounds.lines.size();
      frames(1);
      for (std::size_t n = before; n < sounds.lines.size(); ++n)
        heard.push_back(std::to_string(i) + " " + sounds.lines[n].substr(0, sounds.lines[n].find(' ')));
    }
    return heard;
  }

  static std::vector<std::string> names(const std::vector<std::string>& heard)
  {
    std::vector<std::string> out;
    for (const auto& line : heard) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }
};

TEST_F(ActionPlay, GradeAndMovePickThePartMaps)
{
  struct row_t {
    std::int32_t result;
    std::int32_t support;
    bool moved;
    std::vector<std::string> heard;
  };
  // Result 2 picks the graded sound. With result 1 the support number decides: 0 gives unlisted, 9
  // gives listed.
  const row_t rows[] = {
      {2, 0, false, {"always", "graded", "still", "late"}},
      {1, 0, true, {"always", "unlisted", "moved", "late"}},
      {1, 9, false, {"always", "listed", "still", "late"}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(testing::Message() << row.result << " " << row.support << " " << row.moved);
    EXPECT_EQ(names(play({attack(row.result, row.support, row.moved)})), row.heard);
  }
}

TEST_F(ActionPlay, TimedPartsWaitForTheirTimeAndTheEndMovesOut)
{
  auto action = attack(2, 0, false);
  const std::vector<std::string> heard = play({action});
  ASSERT_EQ(heard.size(), 4u);
  const int first = std::stoi(heard.front());
  const int late = std::stoi(heard.back());
  // The late sound is due at t1 + 0.2 = 0.7 s, which is 21 frames, and the limits leave one frame
  // before and two after.
  EXPECT_GE(late - first, 20) << "0.7 s after the start at 30 frames a second";
  EXPECT_LE(late - first, 23);
  // The end entry lies 0.5 s after t2 = 1.0, so t3 becomes 1.5, and t2 and t8 are moved out to it.
  EXPECT_DOUBLE_EQ(action->timing.t3, 1.5);
  EXPECT_DOUBLE_EQ(action->timing.t2, 1.5);
  EXPECT_DOUBLE_EQ(action->timing.t8, 1.5);
}

TEST_F(ActionPlay, AnActionWithoutARecordPlaysNothing)
{
  auto action = attack(2, 0, false);
  action->motion_id = 77;
  EXPECT_TRUE(play({action}).empty());
  fixture::write_data_file("btMotion", {0x13, 0x37});
  act::release_motion_table();
  EXPECT_TRUE(play({attack(2, 0, false)}).empty()) << "a malformed document gives no records";
}

TEST_F(ActionPlay, SameOrdersAndSeedGiveTheSameTrace)
{
  const auto run = [&] {
    // The generator is global, so both runs must start it from the same four numbers.
    xorshift128_global() = {1, 2, 3, 4};
    frame_index = 0;
    return play({attack(2, 0, false), nullptr, attack(1, 9, true), attack(3, 0, false)}, 120);
  };
  const std::vector<std::string> first = run();
  // Three actions with four sounds each make 12. The null order in the list is passed over.
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(run(), first);
}

}  // namespace
