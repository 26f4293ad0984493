/*
 * Answers the camp menus' questions from the running battle and turns their choices into turns of
 * the player. Queries fetch the player unit anew on each call and, when there is none, fall back
 * to stored data, the camp's answer or a plain refusal. Skill and item commands test record,
 * player and controller first, then build a skill_use_t and pass it to `main->turns`, so a refusal
 * leaves no turn begun. `system` and `main` are plain pointers that the gateway does not own, and
 * either may be null.
 */
#include "battle/controller/gateway/gateway.h"

#include <algorithm>

#include "battle/controller/gateway/inventory_checks.h"
#include "battle/controller/main.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/summon_permission.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_permission.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/unit_turn_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/valet_unit.h"
#include "camp/skills/summon_menu.h"
#include "game_data/floor/floor_names.h"
#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/passive_map.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

constexpr std::uint8_t attack_style_bit = 0x80;
constexpr std::uint8_t valet_side_bit = 0x02;

std::int32_t current_player_id() { return data::get_integer_value(data::current_player_entry); }

bool attack_style(const info::skillinf_t& record) { return (record.flags84 & attack_style_bit) != 0; }

// The record chosen is the unit's own attack, which runs as a strike.
bool is_attack_of(const info::skillinf_t& record, const unit::unit_t& unit)
{
  // The style bit alone is not enough: an attack-style record with another skill id still runs as
  // an ordinary skill use.
  return attack_style(record) && record.skill_id == unit.attack_source().skill_id;
}

std::int32_t unit_record_id(const unit::unit_t& unit) { return unit.record ? unit.record->id : 0; }

// The entry of the inventory at the index, when there is one.
const data::item_t* inventory_entry(std::int32_t index)
{
  // The pointer returned leads into the live inventory, so it holds only until the list changes.
  // With five entries, index 4 is the last one answered; 5 and -1 give null.
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  if (index < 0 || std::size_t(index) >= inventory.items.size()) return nullptr;
  return &inventory.items[std::size_t(index)];
}

// The stored value within the maximum, and 0 for a negative one.
std::int32_t stored_within(std::int32_t stored, std::int32_t maximum)
{
  // With a maximum of 100, a stored 120 gives 100 and a stored -5 gives 0.
  if (maximum < stored) return maximum;
  return std::max(stored, 0);
}

}  // namespace

// Constructing a gateway already takes a serial, even if nothing is asked of it afterwards, so
// making one is not free of effects.
io_t::io_t(system_t* system, main_t* main) : system(system), main(main) { logic::take_action_serial(); }

io_t::~io_t() = default;

std::shared_ptr<unit::unit_t> io_t::player() { return system ? gateway::player_of(*system) : nullptr; }

bool io_t::has_player_unit() { return player() != nullptr; }

bool io_t::menu_enabled() { return !system || !system_busy(*system); }

bool io_t::player_has_passive_37()
{
  const std::shared_ptr<unit::unit_t> unit = player();
  return unit && unit->has_passive(info::passive_power);
}

bool io_t::game_mode_flag() { return data::game_mode().mode_flag != 0; }

data::gauge_t<double> io_t::player_hp()
{
  const std::shared_ptr<unit::unit_t> unit = player();
  // Without a player the current value is 0 and the stored HP stands in the maximum's place; the
  // MP and TP gauges follow the same pattern.
  if (!unit) return {0.0, std::max(data::status_section_get().hp, 0.0)};
  const double maximum = unit->max_hp();
  const double hp = unit->hp();
  // HP of 0.6 shows as 0 and 1.5 stays 1.5, while 120 of 100 shows as 100.
  return {hp < 1.0 ? 0.0 : std::min(hp, maximum), maximum};
}

data::gauge_t<std::int32_t> io_t::player_mp()
{
  const std::int32_t maximum = data::get_integer_value(data::mp_limit_entry);
  const std::int32_t stored = data::status_section_get().mp;
  // The limit is raised to 0 before the comparison, since stored_within would hand a negative
  // maximum straight back. Stored 30 with a limit of 20 gives 0 of 20.
  if (!player()) return {0, stored_within(stored, std::max(maximum, 0))};
  return {stored_within(stored, maximum), maximum};
}

data::gauge_t<std::int32_t> io_t::player_tp()
{
  if (!player()) return {0, camp_io_t::player_tp().current};
  const std::int32_t maximum = unit::tp_limit();
  return {stored_within(data::status_section_get().tp, maximum), maximum};
}

io_t::stat_block_t io_t::player_stats()
{
  if (const std::shared_ptr<unit::unit_t> unit = player()) return unit->stats();
  // Without a player unit this ends in the camp's figures, because unit_base_stats finds no live
  // unit to match either.
  return unit_base_stats(current_player_id());
}

io_t::stat_block_t io_t::unit_base_stats(std::int32_t unit_id)
{
  const std::shared_ptr<unit::unit_t> unit = player();
  // Only the player's unit is answered live; another id gets the camp's figures even if that unit
  // stands on the field.
  if (unit && unit_record_id(*unit) == unit_id) return unit->stats();
  return camp_io_t::unit_base_stats(unit_id);
}

io_t::stat_block_t io_t::passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base)
{
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!unit || unit_record_id(*unit) != unit_id) return camp_io_t::passive_stat_bonus(unit_id, base);
  stat_block_t bonus{};
  unit->stat_bonuses(bonus, base);
  return bonus;
}

io_t::stat_block_t io_t::player_passive_stat_bonus(const stat_block_t& base)
{
  const std::shared_ptr<unit::unit_t> unit = player();
  // With a player unit no id is compared, unlike passive_stat_bonus; the current player's id
  // serves only when the unit is missing.
  if (!unit) return passive_stat_bonus(current_player_id(), base);
  stat_block_t bonus{};
  unit->stat_bonuses(bonus, base);
  return bonus;
}

bool io_t::has_passive_107()
{
  const std::shared_ptr<unit::unit_t> unit = player();
  return unit && unit->has_passive(info::passive_curse_ward);
}

bool io_t::unit_has_passive_107(std::int32_t unit_id)
{
  const std::shared_ptr<unit::unit_t> unit = player();
  if (unit && unit_record_id(*unit) == unit_id) return unit->has_passive(info::passive_curse_ward);
  // A unit other than the player's is judged by its stored passives, and having no passive map
  // counts as not having the passive.
  const data::shared_passive_map_t passives = data::member_passives(unit_id);
  return passives && data::passive_map_contains(*passives, info::passive_curse_ward);
}

bool io_t::location_caption(std::u16string_view text, const owner_token_t& owner, bool replace)
{
  // The clearing comes before the owner test, so a replacing call without an owner still empties
  // the stack, though it shows nothing and answers false.
  if (replace) captions.clear();
  if (!owner) return false;
  while (!captions.empty() && captions.back().owner.expired()) captions.pop_back();
  // Expired captions have been dropped from the top only; one below a live caption waits until it
  // surfaces. An empty text without `replace` adds nothing and so brings back the caption beneath:
  // with A and B pushed and B's menu closed, such a call shows A.
  if (replace || !text.empty()) captions.push_back({std::u16string(text), owner});
  const std::u16string shown = captions.empty() ? std::u16string(text) : captions.back().text;
  auto* stage = system ? dynamic_cast<stage_parts_t*>(system->parts.stage.get()) : nullptr;
  if (!stage) return camp_io_t::location_caption(shown, owner, false);
  // On the cockpit's wide caption, under the battle's style, while the menu
  // that pushed it lives; the command itself keeps no menu alive.
  auto style =
      std::make_shared<const std::u16string>(floor_display_name(data::get_integer_value(data::floor_id_entry)));
  // The command owns its texts through shared pointers, since it may run after this call has
  // returned and the caller's view is gone.
  auto line = std::make_shared<const std::u16string>(shown);
  std::weak_ptr<const void> keep = owner;
  const std::shared_ptr<driver::node_t> command =
      Interface::hud_command::on_cockpit(stage->stage, [style, line, keep](Interface::cockpit_t& cockpit) {
        if (const std::shared_ptr<const void> held = keep.lock()) cockpit.caption(style, line, held, true);
      });
  stage->stage.driver()->push(command);
  return true;
}

// A valet needs both the side bit and the valet type. One without a record still adds a 0, so the
// list's length remains the number of valets found, which field_valet_count relies on.
std::vector<std::int32_t> io_t::field_valets()
{
  std::vector<std::int32_t> ids;
  if (!system) return ids;
  for (const auto& [id, unit] : system->registry.units())
    if (unit && (unit->flags[0] & valet_side_bit) && dynamic_cast<unit::valet_unit_t*>(unit.get()))
      ids.push_back(unit->record ? unit->record->id : 0);
  return ids;
}

std::int32_t io_t::field_valet_count() { return std::int32_t(field_valets().size()); }

std::vector<io_t::valet_entry_t> io_t::valet_entries()
{
  std::vector<valet_entry_t> entries;
  if (!system) return entries;
  // The list comes from the stored valets, so those not on the field appear too, with the second
  // value telling whether they are present.
  for (const auto& [id, valet] : data::valet_section_get()) entries.push_back({id, system->unit_exists(id, true)});
  return entries;
}

bool io_t::valet_present(std::int32_t valet_id) { return system && system->unit_exists(valet_id, true); }

bool io_t::can_summon_valet(std::int32_t valet_id)
{
  // A valet already on the field cannot be called a second time.
  if (!has_player_unit() || valet_present(valet_id)) return false;
  const info::unitinf_t* record = data::find_unitinf(valet_id);
  return record && record->type == 1 && data::valet_section_get().contains(valet_id);
}

bool io_t::can_use_skill(std::int32_t skill)
{
  const info::skillinf_t* record = data::find_skillinf(skill);
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!record || !unit) return false;
  // The unit's own attack depends on this one check; the skill permission and formation tests
  // below are not asked, just as use_skill runs it without a skill use.
  if (is_attack_of(*record, *unit)) return logic::passive25_allows(*unit);
  // The summon menu's skill also asks whether a summon may be called now.
  if (record->skill_id == camp::kSummonSkill && !logic::player_may_summon(false, *unit, *record)) return false;
  return logic::player_may_use(*unit, *record) && gateway::formation_ready(*record);
}

io_t::result_id io_t::use_skill(std::int32_t skill, std::int32_t)
{
  // The permission tests of can_use_skill are not repeated here, so a caller has to ask them
  // beforehand.
  const info::skillinf_t* record = data::find_skillinf(skill);
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!record || !unit || !main) return refused;
  if (is_attack_of(*record, *unit)) {
    main->turns.attack_turn(*unit, turn::pc_turn_flag(*unit));
    // The key that closed the menu must not strike again.
    main->reader.swallow_pointer();
    return handed_over;
  }
  logic::skill_use_t use(record, 0, {}, true);
  main->turns.skill_turn(*unit, use);
  return handed_over;
}

io_t::result_id io_t::use_deviltry(std::int32_t skill, std::int32_t)
{
  const info::skillinf_t* record = data::find_skillinf(skill);
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!record || !unit || !main) return refused;
  // There is no strike branch as in use_skill: even an attack-style record goes through the skill
  // turn.
  logic::skill_use_t use(record, 0, {}, true);
  main->turns.skill_turn(*unit, use);
  return handed_over;
}

io_t::result_id io_t::summon(std::int32_t skill, std::int32_t value, std::int32_t)
{
  const info::skillinf_t* record = data::find_skillinf(skill);
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!record || !unit || !main) return refused;
  // `value` takes the place where the other skill commands pass 0, and the use goes through
  // run_summon, which also needs the turn flag.
  logic::skill_use_t use(record, value, {}, true);
  main->turns.run_summon(*unit, turn::pc_turn_flag(*unit), use);
  return handed_over;
}

io_t::result_id io_t::food_to_sweets(std::int32_t skill, std::int32_t index, std::int32_t)
{
  const info::skillinf_t* record = data::find_skillinf(skill);
  const std::shared_ptr<unit::unit_t> unit = player();
  const data::item_t* entry = inventory_entry(index);
  if (!record || !unit || !main || !entry) return refused;
  // A use of the skill, not of the food: the food is named (its id, and its
  // index as a hint) for the change to find, and is not used up.
  logic::skill_use_t use(record, 0, {}, true);
  // Id and index are copied into the use before the turn starts, as `entry` points into an
  // inventory that the turn may change.
  use.word_c = entry->id;
  use.word_d = index;
  main->turns.skill_turn(*unit, use);
  return handed_over;
}

io_t::result_id io_t::use_item(std::int32_t index, std::int32_t, const item_t* before, const item_t* after)
{
  const data::item_t* entry = inventory_entry(index);
  if (!entry) return refused;
  // A copy, so that the steps below do not depend on the list entry staying in place.
  const data::item_t item = *entry;
  const info::skillinf_t* record = data::find_skillinf(item.id);
  const std::shared_ptr<unit::unit_t> unit = player();
  // An item acts through the skill record bearing its own id: item 40 needs a record whose
  // skill_id is 40, and a differing record is refused.
  if (!record || record->skill_id != item.id || !unit || !main) return refused;
  // This form of the use starts with the inventory index, tying it to the entry; prepare_item_use
  // must complete it before the turn takes it.
  logic::skill_use_t use(index, record, 0);
  gateway::prepare_item_use(item, use, before, after);
  main->turns.skill_turn(*unit, use);
  return handed_over;
}

io_t::result_id io_t::config_command(std::int32_t, std::int32_t)
{
  // Opening the menu needs only the controller, so neither a player nor a system is asked for.
  if (!main) return refused;
  main->commands.open_hud_menu();
  return handed_over;
}

std::shared_ptr<io_t> make_battle_io()
{
  system_t* system = running_system();
  if (!system) return nullptr;
  // The gateway keeps just the plain pointer and does not prolong the controller's life, so it
  // must not be used after the controller or the system is gone.
  main_t* main = dynamic_cast<main_t*>(system->lifecycle.controller().get());
  if (!main) return nullptr;
  return std::make_shared<io_t>(system, main);
}

std::uint8_t battle_io_hook(system_t& system, std::int32_t argument)
{
  const std::shared_ptr<controller_t> controller = system.lifecycle.controller();
  // `controller` holds the object alive for the whole call. If it is null the cast gives null too,
  // which the put-down check allows because it uses only the system.
  io_t io(&system, dynamic_cast<main_t*>(controller.get()));
  return std::uint8_t(io.battle_item_check_c(argument, true));
}

}  // namespace tobiro::battle
