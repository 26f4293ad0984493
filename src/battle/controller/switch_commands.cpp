// The uses the player starts and the switches of the controlled heroine
// that come with them: a use may switch to another party member first,
// switch back to the one it left, call the partner heroine or send her
// away; then the use runs as a free use or as the player's turn. Also the
// player's plain commands by code, the use of a skill by its id and the
// switch of the active player by key.
#include <cstdint>
#include <memory>
#include <utility>

#include "battle/controller/main.h"
#include "battle/controller/switch_rules.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_permission.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/player_commands.h"
#include "battle/unit/unit_base.h"
#include "foundation/logstream.h"
#include "game_data/interface/msgbox.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"
#include "runtime/ui_sound.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t command_step = 1;
constexpr std::int32_t command_stay = 2;
constexpr std::int32_t command_attack = 3;
constexpr std::int32_t ready_motion = 8;
constexpr double ready_seconds = 0.2;
constexpr double partner_fade_seconds = 0.5;
constexpr double dismiss_fade_total = 0.6;
constexpr double dismiss_fade_seconds = 0.5;
constexpr double dismiss_wait_seconds = 0.5;
constexpr std::uint32_t text_cannot_act = 141;
constexpr std::uint32_t text_held = 142;
// The id kind (high byte) of a skill used together with the partner.
constexpr std::uint32_t partner_use_kind = 0x14;
constexpr std::int32_t placement_by_key = 0;
constexpr std::int32_t placement_switch_only = 1;
constexpr std::int32_t placement_before_use = 4;

std::int32_t character_id(const unit_t& unit) { return unit.record ? unit.record->id : 0; }

// The unit may take a step or any other action now.
bool may_act_now(const unit::unit_t& unit)
{
  return logic::use_block_reason(unit) == 0 && logic::passive25_allows(unit);
}

}  // namespace

void field_commands_t::use_command(unit::unit_t& user, inputter::state_t& state, logic::skill_use_t& use)
{
  if (!use.record) return;
  const switch_flags_t flags = switch_flags_of(*use.record);
  const std::int32_t user_id = character_id(user);
  std::int32_t candidate = 0;
  // The newcomer's placement mode; neither mode of a use greets, only the
  // switch key's does.
  std::int32_t placement = placement_before_use;
  bool run_after = true;
  // What the switch shows: the partner sent away (a unit id) and the
  // partner called (a heroine id); 0 for none.
  std::int32_t dismissed = 0;
  std::int32_t called = 0;

  if (flags.switch_back) {
    if (system.party.switch_back_player() != user_id) candidate = system.party.switch_back_player();
    system.party.set_switch_back_player(0);
    if (user.has_passive(info::passive_calls_partner)) called = partner_of(candidate != 0 ? candidate : user_id);
  } else {
    candidate = switch_target(flags.targets, data::player_section_get(), user_id);
    if (candidate != 0) {
      if (flags.switch_only) {
        system.party.set_switch_back_player(0);
        placement = placement_switch_only;
        run_after = false;
      } else if (system.party.switch_back_player() == 0) {
        system.party.set_switch_back_player(user_id);
      }
    }
  }
  if (flags.dismiss_partner) {
    system.party.set_switch_back_player(user_id);
    if (!flags.switch_back) {
      // The partner heroine leaves the field at once; her figure fades after.
      if (const std::shared_ptr<unit_t> partner = system.party.take_bogey()) {
        dismissed = partner->id;
        system.registry.units().erase(partner->id);
      }
    }
  }

  // A switch to the heroine already playing changes nothing.
  if (candidate != 0 && candidate != user_id && system.party.set_active_player(candidate, placement, true)) {
    const std::shared_ptr<driver::container_t> chain = iface ? iface->driver() : nullptr;
    if (chain) present_partner(*chain, dismissed, called);
    unit::unit_t* player = player_unit_of(system);
    if (player && run_after && !flags.switch_back && chain) {
      // The newcomer stands ready for a moment before the use.
      auto token = std::make_shared<int>(0);
      chain->push(iface->motion(player->id, ready_motion, token, nullptr, false));
      chain->push(iface->make_wait_time(ready_seconds))->push(iface->callback_function([token]() mutable {
        token.reset();
      }));
    }
    reader.swallow_pointer();
    hub.finish_input(state, false);
    if (player && run_after) run_use(*player, state, use);
    return;
  }
  if (iface) present_partner(*iface->driver(), dismissed, called);
  run_use(user, state, use);
}

void field_commands_t::present_partner(driver::has_push_t& chain, std::int32_t dismissed, std::int32_t called)
{
  if (dismissed != 0)
    chain.push(iface->time_alpha(dismissed, 0.0, dismiss_fade_total, dismiss_fade_seconds, 0.0))
        ->push(iface->make_wait_time(dismiss_wait_seconds))
        ->push(iface->erase_actor(dismissed));
  if (called != 0) {
    system_t* battle = &system;
    chain.push(iface->callback_function([battle, called] { battle->party.make_bogey(called, partner_fade_seconds); }));
  }
}

void field_commands_t::run_use(unit::unit_t& user, inputter::state_t& state, logic::skill_use_t& use)
{
  // A use of this kind takes the other heroine along as its partner (the
  // use's value) unless it names one already.
  if ((std::uint32_t(use.record->skill_id) >> 24) == partner_use_kind && use.value == 0 &&
      data::player_section_get().size() >= 2)
    use.value = partner_of(character_id(user));
  const switch_flags_t flags = switch_flags_of(*use.record);
  if (!flags.free_use || use.item_id != 0) {
    turns.skill_turn(user, state, use);
    return;
  }
  const auto found = system.registry.units().find(user.id);
  const std::shared_ptr<unit::unit_t> shared =
      found == system.registry.units().end() ? nullptr : std::dynamic_pointer_cast<unit::unit_t>(found->second);
  if (!shared) return;
  act::order_list_t orders;
  std::uint8_t stray = 0;
  logic::use_skill_fresh(orders, shared, use, stray);
  if (orders.empty()) return;
  request_autosave(true, true);
  hub.play(orders);
  turns.note_free_use();
  underfoot.restart_post_action();
  hub.finish_input(state, false);
  // A restrained heroine's free use still costs her the turn: the others
  // act next.
  if (!flags.keep_position && logic::use_block_reason(user) != 0) ++system.turns.block().turn_count;
}

bool field_commands_t::use_skill_by_id(inputter::state_t& state, std::int32_t id)
{
  const info::skillinf_t* record = data::find_skillinf(id);
  unit::unit_t* player = player_unit_of(system);
  if (record && record->skill_id == id && player && logic::player_may_use(*player, *record)) {
    logic::skill_use_t use(record, 0, {}, true);
    use_command(*player, state, use);
    reader.swallow_pointer();
    state.accept = false;
    return true;
  }
  ui_sound::play(u"se003");
  return false;
}

bool field_commands_t::player_command(inputter::state_t& state, std::int32_t code, std::int32_t argument)
{
  unit::unit_t* player = player_unit_of(system);
  if (!player) return false;
  switch (code) {
    case command_step:
      if (!may_act_now(*player)) {
        const std::uint32_t text = player->has_condition(info::condition_hold) ? text_held : text_cannot_act;
        hub.adopt_modal(Interface::make_notice_msgbox(system, 0.0f, bt_text_plain(text).body, nullptr), false);
        ui_sound::play(u"se001");
        return false;
      }
      if (!turns.step_turn(*player, state, argument)) return false;
      // Only a step taken holds the next direction key back a moment.
      reader.note_step();
      reader.swallow_pointer();
      return true;
    case command_stay:
      turns.stay_turn(*player, state, turn::stay_choice_t{argument, false});
      reader.swallow_pointer();
      return true;
    case command_attack:
      if (!logic::passive25_allows(*player)) return false;
      turns.attack_turn(*player, state);
      reader.swallow_pointer();
      return true;
    default:
      return false;
  }
}

bool field_commands_t::switch_player(inputter::state_t& state, std::int32_t id)
{
  const unit::unit_t* player = player_unit_of(system);
  if (!player || id == 0 || id == data::get_integer_value(data::current_player_entry)) return false;
  if (!system.party.set_active_player(id, placement_by_key, false)) return false;
  LOG::logstream_instance() << u"battle: heroine " << id << u" takes charge" << LOG::endl;
  reader.swallow_pointer();
  hub.finish_input(state, true);
  return true;
}

}  // namespace tobiro::battle
