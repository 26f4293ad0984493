// A hidden trap the player steps on knowingly need not spring: a partner
// heroine may warn of it, the roll of the trap modifiers may let the
// player pass, and a protective item may take it instead.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/controller/controller_services.h"
#include "battle/controller/main.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "foundation/outcome_random.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

namespace {

// A trap guard's value: a protective item, or a partner's warning.
constexpr std::int32_t guard_item = 0;
constexpr std::int32_t guard_warning = 1;
constexpr std::uint8_t guard_names_no_skill = 0x04;

// The player's voice lines: a trap stepped round, one an item took, one a
// partner warned of (after a moment).
constexpr std::int32_t avoided_voice = 13;
constexpr std::int32_t guarded_voice = 14;
constexpr std::int32_t warned_voice = 37;
constexpr double warned_wait = 0.3;

constexpr std::uint32_t trap_avoided_text = 120;
constexpr std::uint32_t item_took_trap_text = 119;
constexpr std::uint32_t partner_warning_text = 265;

// A chance on the battle's outcome generator: certain at 1 and above,
// never at 0 and below (nor NaN), both without a draw; otherwise p above
// a uniform draw of two steps.
bool outcome_chance(double p)
{
  if (!(p > 0.0)) return false;
  if (p >= 1.0) return true;
  xorshift128_state_t& state = xorshift128_outcome();
  const double low = xorshift128_step(state);
  const double high = xorshift128_step(state);
  return p > (low + high * 4294967296.0) / 18446744073709551616.0;
}

double trap_modifiers(const unit::unit_t& unit)
{
  double sum = 0.0;
  for (const auto& [record, count] : unit.passive_entries(info::passive_trap_modifier))
    sum += double(float(count) * record->addend);
  return sum;
}

std::int32_t guard_value(const info::passiveinf_t& entry) { return std::int32_t(std::lround(entry.factor)); }

std::int32_t heroine_of(const unit::unit_t& unit) { return unit.record ? unit.record->id : 0; }

}  // namespace

bool underfoot_t::hidden_trap_springs(unit::unit_t& player, step_context_t& texts, trap_reaction_t& reaction)
{
  const data::passive_counts_t guards = player.passive_entries(info::passive_trap_guard);
  for (const auto& [entry, count] : guards) {
    if (guard_value(*entry) != guard_warning || !controller_services()->trap_warning_applies(player, *entry)) continue;
    const std::int32_t heroine = heroine_of(player);
    if (heroine != 10 && heroine != 20) continue;
    bt_message_t line = bt_text_plain(partner_warning_text);
    bt_message_put_unit(line, heroine == 10 ? 20 : 10);
    if (entry->flags & guard_names_no_skill)
      bt_text_replace_tag(line, bt_tag_skill, nullptr, nullptr);
    else
      bt_message_put_skill(line, std::uint32_t(entry->skill_id));
    if (!line.body.empty()) texts.lines.push_back({line.body, false});
    reaction = {warned_voice, warned_wait, false, heroine == 10 ? 20 : 10};
    return false;
  }
  const bool avoided = outcome_chance(data::bt_config_double_or(data::config_trap_avoidance_chance, 0.0));
  double modifiers = trap_modifiers(player);
  for (const auto& [id, unit] : system.registry.units())
    if (auto* other = dynamic_cast<const unit::unit_t*>(unit.get())) modifiers += trap_modifiers(*other);
  bool springs = false;
  if (modifiers == 0.0)
    springs = !avoided;
  else if (modifiers > 0.0)
    springs = !avoided || outcome_chance(modifiers);
  else
    springs = !avoided && !outcome_chance(-modifiers);
  if (!springs) {
    texts.add(trap_avoided_text, u"", bt_tag_trap);
    reaction = {avoided_voice, 0.0, false};
    return false;
  }
  for (const auto& [entry, count] : guards) {
    if (guard_value(*entry) != guard_item) continue;
    data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
    for (std::size_t at = 0; at < inventory.items.size(); ++at) {
      const data::item_t& held = inventory.items[at];
      if (held.id != entry->skill_id || held.equipped()) continue;
      bt_message_t line = bt_text_plain(item_took_trap_text);
      game_id_colored_name(line, std::uint32_t(held.id));
      const data::item_result erased =
          data::item_section_for_change(data::game_data_store().items).erase_one(at, false);
      if (erased == data::item_erased) {
        data::invalidate_player_cache();
        player.drop_caches();
      }
      if (!line.body.empty()) texts.lines.push_back({line.body, false});
      reaction.voice = guarded_voice;
      return false;
    }
  }
  return true;
}

}  // namespace tobiro::battle
