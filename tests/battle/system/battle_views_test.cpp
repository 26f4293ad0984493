// How the presentation and the stage see the running battle: the bogey
// beside the player as the partner that supports, and a trap laid on the
// floor shown by its marker figure.
#include <gtest/gtest.h>

#include <memory>

#include "battle/act/battle_views.h"
#include "battle/kit/battle_fixture.h"
#include "battle/stage/stage_actor.h"
#include "battle/hud/battle_stage.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

using BattleViews = BattleFixture;

// Changes a running battle and reads it back through two views. The partner query takes no battle
// argument; it answers from the battle that open_battle() set up, and its answer follows
// party.set_bogey() without any refresh in between. The stage works by id: population creates the
// trap first, add_actor() receives the trap's id, and the actor is then found under that same id.
TEST_F(BattleViews, TheBogeyBesideThePlayerIsThePartner)
{
  system_t& system = open_battle();
  const auto none = act::partner_query()->partner();
  EXPECT_EQ(none.unit, 0);
  const auto player = add_player(system, {3, 3});
  const auto bogey = add_unit(system, unit_type_bogey, race_valet, {4, 3});
  system.party.set_bogey(bogey);
  const act::partner_record_t partner = act::partner_query()->partner();
  EXPECT_EQ(partner.race, race_valet);
  EXPECT_EQ(partner.unit, bogey->id);
  EXPECT_EQ(partner.second_unit, player->id) << "the player's following bogey pauses while it supports";
  // Taking the bogey away has to show in the next query, so a record fetched earlier, like the one
  // above, goes stale once the party changes.
  system.party.set_bogey(nullptr);
  EXPECT_EQ(act::partner_query()->partner().race, 0);
}

TEST_F(BattleViews, ATrapLaidOnTheFloorGetsItsMarkerFigure)
{
  system_t& system = open_battle();
  battle_stage_t stage(system, &system, nullptr);
  info::unitinf_t record{};
  record.id = 0x01000105;
  record.race_id = actor_circle_trap;
  record.type = 3;
  const std::shared_ptr<lower_t> trap = system.population.add_lower(record, {2, 2}, 0, 0);
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(log->lines.front(), "actor " + std::to_string(trap->id));
  stage.add_actor(trap->id, actor_queue_t::in_order);
  const auto actor = stage.stage.impl->find_actor(trap->id);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->record->kind, 'E');
  EXPECT_EQ(actor->record->number, 712);
  EXPECT_EQ(actor->marker.kind, 1) << "a kind-3 trap";
  // The count of one covers both calls: the trap's actor stays and the unknown id adds no empty
  // entry.
  stage.add_actor(0x7FFFFFF0, actor_queue_t::in_order);
  EXPECT_EQ(stage.stage.impl->actors.size(), 1u) << "an id the battle does not hold shows nothing";
}

}  // namespace
}  // namespace tobiro::battle
