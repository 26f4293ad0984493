// The floor objects' message lines: which objects have lines, which lines
// are kept and which carries the first flag; and the chain of log commands
// closed by a pause only when something was logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/controller/floor_object_log.h"
#include "battle/kit/battle_world.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/lower_objects.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/pre_shared.h"
#include "runtime/scenario_bridge.h"
#include "runtime/three_d.h"

using namespace tobiro;
using namespace tobiro::battle;

namespace {

using lines_t = std::vector<std::pair<std::u16string, bool>>;

class FloorObjectLines : public ::testing::Test {
 protected:
  void SetUp() override
  {
    battle_kit::install_battle_world();
    data::reset_all();
  }
  std::shared_ptr<lower_t> object(std::int32_t record)
  {
    const info::unitinf_t* r = data::find_unitinf(record);
    EXPECT_NE(r, nullptr) << record;
    if (lower_class_of_record(*r) == lower_type_trap) return make_trap(nullptr, ids_, *r, {1, 1}, 0, false, trap_lasts);
    return make_lower(nullptr, ids_, *r, {1, 1});
  }

  lower_message_log_t log{nullptr, nullptr};
  std::int32_t ids_ = 1;
};

TEST_F(FloorObjectLines, OnlyItemsAndTrapsHaveLinesAndEmptyLinesAreSkipped)
{
  // 604 is a plain object; 600 a pit (its first line is empty), 601 a trap
  // of the second kind without a name, 700 an item.
  for (const std::int32_t record : {604, 600, 601, 700}) log.add_object(*object(record));
  EXPECT_EQ(log.lines, (lines_t{{u"[40ff40]Pit[] is set here.", true},
                                {u"A hidden [40ff40][] waits.", false},
                                {u"[ffff40]Herb[] lies here.", false}}));
}

TEST_F(FloorObjectLines, AKindWithoutAMessageAddsNothing)
{
  log.add_object(*object(604));
  EXPECT_TRUE(log.lines.empty());
  log.add_object(*object(700));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.lines[0].second);
}

// A stage with no cockpit: the log commands run and write nothing, so the
// chain shows only in how long its driver stays busy.
class FloorObjectChain : public ::testing::Test {
 protected:
  struct plain_core_t : core::core_t {
    plain_core_t(const std::shared_ptr<plain_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
  };

  void frame()
  {
    inputter::state_t state;
    state.dt = state.input_dt = 0.1;
    state.live = state.enabled = state.on_top = true;
    core->advancers.advance_pass(state);
  }
  bool idle_after(int frames)
  {
    for (int i = 0; i < frames; ++i) frame();
    return stage.driver()->idle();
  }
  std::shared_ptr<driver::node_t> start()
  {
    auto root = stage.make_wait_time(0.0);
    stage.driver()->push(root);
    return root;
  }

  core::has_3d_t layer;
  std::shared_ptr<plain_core_t> core = pre_shared::make<plain_core_t>(&layer);
  core::scenario_bridge_t events{core.get()};
  Interface::interface_t stage{*core, &layer, &events};
  lower_message_log_t log{nullptr, &stage};
};

TEST_F(FloorObjectChain, LinesRunInOrderThenAHalfSecondPause)
{
  log.lines = {{u"one", true}, {u"two", false}};
  const auto root = start();
  const auto last = log.push_lines(root, false);
  EXPECT_NE(last, root);
  EXPECT_TRUE(log.logged);
  log.close(last);
  EXPECT_FALSE(log.logged);
  EXPECT_FALSE(idle_after(3));
  EXPECT_TRUE(idle_after(5));
}

TEST_F(FloorObjectChain, NothingLoggedMeansNoPause)
{
  const auto root = start();
  EXPECT_EQ(log.push_lines(root, false), root);
  log.close(root);
  EXPECT_TRUE(idle_after(2));
}

TEST_F(FloorObjectChain, AnEmptyLinkStartsFromTheInterfacesChain)
{
  EXPECT_EQ(log.push_lines_or_start(nullptr, false), nullptr);
  log.lines = {{u"one", true}};
  const auto last = log.push_lines_or_start(nullptr, false);
  ASSERT_NE(last, nullptr);
  log.close(last);
  EXPECT_FALSE(idle_after(2));
  EXPECT_TRUE(idle_after(6));
}

TEST(AppendAndClear, MovesEveryCommandToTheEnd)
{
  const auto a = std::make_shared<driver::dummy_t>(), b = std::make_shared<driver::dummy_t>();
  const auto c = std::make_shared<driver::dummy_t>();
  std::vector<std::shared_ptr<driver::node_t>> to{a}, from{b, c};
  append_and_clear(to, from);
  EXPECT_EQ(to, (std::vector<std::shared_ptr<driver::node_t>>{a, b, c}));
  EXPECT_TRUE(from.empty());
}

}  // namespace
