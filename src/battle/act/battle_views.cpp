/*
 * Answers two questions the presentation asks of the running battle: who the partner is, and how a
 * unit becomes a stage actor. Each accessor hands out one static object through its interface.
 * Neither object keeps state, so the partner is looked up afresh on every call.
 */
#include "battle/act/battle_views.h"

#include "battle/stage/actor_records.h"
#include "battle/stage/object_actor_init.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::act {

namespace {

class bogey_partner_t final : public partner_query_t {
 public:
  partner_record_t partner() override
  {
    system_t* system = running_system();
    if (!system || !system->party.bogey()) return {};
    const unit_t& bogey = *system->party.bogey();
    const info::unitinf_t* record = record_in_effect(bogey);
    // A bogey without a record in effect still answers with its unit id; only its race is 0.
    return {record ? record->id : 0, bogey.id, system->player_unit_id()};
  }
};

class stage_unit_actor_maker_t final : public unit_actor_maker_t {
 public:
  std::shared_ptr<driver::node_t> add_actor(Interface::interface_t& iface, const battle::unit_t& unit,
                                            horizontal_t<int> cell, std::int32_t facing) override
  {
    return iface.add_actor(Interface::make_unit_actor_init(unit, cell, facing));
  }
};

}  // namespace

partner_query_t& battle_partner_query()
{
  static bogey_partner_t query;
  return query;
}

unit_actor_maker_t& battle_unit_actor_maker()
{
  static stage_unit_actor_maker_t maker;
  return maker;
}

}  // namespace tobiro::battle::act
