/*
 * Runs stage orders on the test stage and checks what each leaves behind: the unit's tail, the
 * nodes pushed onto its start, the actors, sounds and effects. Some tests run the order through a
 * context, which stores and chains tails; others call its body with a start node and compare the
 * node it returns. Pushed work does nothing until frames are advanced, and a start node made by a
 * test has to be pushed onto the driver first.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "act_kit.h"
#include "battle/act/run_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/stage/effects_kit.h"
#include "battle/stage/actor_fader.h"
#include "battle/stage/stage_actor.h"
#include "foundation/service_slot.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"

namespace {

using act_kit::probe_t;
namespace act = tobiro::battle::act;

class StageOrders : public act_kit::ActFixture {
 protected:
  double opacity(std::int32_t unit)
  {
    const auto actor = impl.find_actor(unit);
    // An actor without a fader counts as fully opaque.
    return actor->fader ? *actor->fader->factor : 1.0;
  }
};

TEST_F(StageOrders, EmptyDiscardPushesNothingAndKeepsTheTail)
{
  act::context_t ctx(&stage);
  probe_t first(started, frame_index, "first", 5);
  first.chained = true;
  first.hold = 0.2;
  first.run(ctx);
  const act::tail_t tail = ctx.tails[5];
  // Both with and without a delay, since a wait pushed for an empty list would already replace the
  // tail.
  for (const double delay : {0.0, 0.5}) {
    act::waited_discard_t discard(5);
    discard.chained = true;
    discard.delay = delay;
    discard.run(ctx);
    EXPECT_TRUE(discard.fresh) << "nothing to discard, nothing run";
    EXPECT_EQ(ctx.tails[5], tail);
  }
  auto kept = std::make_shared<int>(0);
  std::weak_ptr<int> watched = kept;
  act::discard_t discard(5);
  discard.chained = true;
  discard.objects.push_back(std::move(kept));
  discard.run(ctx);
  // The order's own references go, so if the object lives on, the queued release is what holds it.
  discard.objects.clear();
  EXPECT_NE(ctx.tails[5], tail) << "a successor waits for the release";
  EXPECT_FALSE(watched.expired());
  frames(12);
  EXPECT_TRUE(watched.expired()) << "released once the chain reaches it";
}

TEST_F(StageOrders, DeletedActorFadesWaitsThenGoes)
{
  act::del_unit_actor_t at_once(6);
  act::del_unit_actor_t faded(5);
  faded.fade_time = 0.4;
  // The orders live on the stack, so the shared pointers get a deleter that does nothing; the
  // objects outlast the frames below.
  act::run_orders(&stage, {std::shared_ptr<act::order_t>(&at_once, [](auto*) {}),
                           std::shared_ptr<act::order_t>(&faded, [](auto*) {})});
  frames(2);
  EXPECT_FALSE(impl.find_actor(6)) << "no fade time: erased at once";
  ASSERT_TRUE(impl.find_actor(5));
  frames(8);
  EXPECT_EQ(opacity(5), 0.0) << "transparent after the default 0.25 s";
  EXPECT_TRUE(impl.find_actor(5)) << "still there at 0.33 s";
  // 14 frames in all, about 0.47 s, so the wait of 0.4 s is over.
  frames(4);
  EXPECT_FALSE(impl.find_actor(5)) << "erased after 0.4 s";
}

TEST_F(StageOrders, AddedActorDropsInWhenItsEntryAsks)
{
  auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
  unit->id = 5;
  act::add_unit_actor_t gone;
  gone.entry = 1;
  act::context_t ctx(&stage);
  EXPECT_EQ(gone.body(stage, stage.driver()), stage.driver()) << "no unit, nothing";

  act::add_unit_actor_t order;
  order.source = unit;
  order.cell_x = 2;
  order.cell_y = 3;
  order.facing = 6;
  order.entry = 1;
  auto start = std::make_shared<act_kit::counting_node_t>();
  EXPECT_EQ(order.body(stage, start), start);
  EXPECT_EQ(start->pushed, 1) << "no battle behind the stage: only the drop";

  // Takes the place of the actor maker and records unit, cell and facing; the callback it returns
  // gives the order a node to push.
  struct maker_t : act::unit_actor_maker_t {
    std::shared_ptr<tobiro::driver::node_t> add_actor(tobiro::Interface::interface_t& iface,
                                                      const tobiro::battle::unit_t& made,
                                                      tobiro::horizontal_t<int> cell, std::int32_t facing) override
    {
      asked.emplace_back(made.id, cell, facing);
      return iface.callback_function([] {});
    }
    std::vector<std::tuple<std::int32_t, tobiro::horizontal_t<int>, std::int32_t>> asked;
  } maker;
  scoped_install<act::unit_actor_maker_t> installed(act::unit_actor_maker(), maker);
  order.entry = 0;
  // Unlike the order's cell 2, 3, so the record shows which of the two was used.
  unit->cell = {8, 8};
  auto plain_start = std::make_shared<act_kit::counting_node_t>();
  order.body(stage, plain_start);
  EXPECT_EQ(plain_start->pushed, 1) << "only the actor, no drop";
  ASSERT_EQ(maker.asked.size(), 1u);
  EXPECT_EQ(maker.asked[0], std::make_tuple(5, tobiro::horizontal_t<int>{2, 3}, 6)) << "the stored cell and facing";
  EXPECT_EQ(unit->cell, (tobiro::horizontal_t<int>{8, 8})) << "the unit itself is not moved for it";
  // The drop prepared earlier has not moved anything yet; it begins with this push.
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(start));
  frames(1);
  const auto actor = impl.find_actor(5);
  EXPECT_GT(actor->position.y, 9.0f) << "lifted to its display offset, then sinking";
  frames(30);
  EXPECT_EQ(actor->position.y, 0.0f) << "landed";
}

TEST_F(StageOrders, OnEnemyWithoutAPendingNodeKeepsItsStart)
{
  act::on_enemy_t order;
  EXPECT_EQ(order.body(stage, stage.driver()), stage.driver()) << "no run context";
  act::context_t ctx(&stage);
  ctx.queued = true;
  order.context = &ctx;
  EXPECT_EQ(order.body(stage, stage.driver()), stage.driver()) << "no pending node";
  // With a node pending the order no longer hands back its start: it returns a new tail, which is
  // not the node left pending.
  ctx.pending = stage.make_wait_time(0.1);
  const act::tail_t tail = order.body(stage, stage.driver());
  EXPECT_NE(tail, stage.driver());
  EXPECT_TRUE(ctx.pending) << "a stopper takes the pending node's place";
  EXPECT_NE(ctx.pending, tail);
}

TEST_F(StageOrders, MirrorSoundsAndLetsTheNextUnitOrderJoinTheFirstDriver)
{
  act::context_t ctx(&stage);
  // Set to something other than the values expected below, so the resets are the mirror's doing.
  ctx.last_kind = act::context_t::kAction;
  ctx.seen = {3, 4};
  act::mirror_t mirror(5);
  mirror.run(ctx);
  EXPECT_EQ(ctx.mirror_unit, 5);
  EXPECT_EQ(ctx.last_kind, 0);
  EXPECT_TRUE(ctx.seen.empty());
  frames(3);
  EXPECT_EQ(sounds.lines, std::vector<std::string>{"ef906 1.000000"});
}

TEST_F(StageOrders, TheDropInAndTheMirrorPlayTheirOneShotEffects)
{
  const fixture::private_data_folder_t own_tables;
  own_tables.write("btSingly", fixture::table_bytes("singly", R"([
    {"id": 41, "effect": 141, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"},
    {"id": 46, "effect": 146, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"}
  ])"));
  // Drops a table that may already be loaded, so that the next lookup reads the rows just written.
  fld_unload(tobiro::data::singly_table());
  effects_kit::spawn_recorder_t spawns;
  const scoped_install<tobiro::Interface::stage_effects_t> recording(tobiro::Interface::stage_effects(), spawns);
  const auto effects = [&spawns] {
    std::vector<std::int32_t> ids;
    for (const effects_kit::spawn_t& spawn : spawns.spawns) ids.push_back(spawn.block.id);
    return ids;
  };

  auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
  unit->id = 5;
  act::add_unit_actor_t order;
  order.source = unit;
  order.cell_x = 2;
  order.cell_y = 3;
  order.entry = 1;
  act::context_t ctx(&stage);
  auto start = std::make_shared<act_kit::counting_node_t>();
  order.body(stage, start);
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(start));
  frames(70);
  EXPECT_EQ(effects(), std::vector<std::int32_t>{141}) << "the drop's one-shot effect";

  act::mirror_t mirror(5);
  mirror.run(ctx);
  frames(3);
  // The recorder is not cleared in between, so 141 is still there and 146 is what the mirror
  // added.
  EXPECT_EQ(effects(), (std::vector<std::int32_t>{141, 146}));
  // Unloaded again so that the test's rows do not stay for later tests; the private folder goes
  // only when the scope ends.
  fld_unload(tobiro::data::singly_table());
}

}  // namespace
