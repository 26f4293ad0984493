// What the battle's menus list: the objects at the player's feet, the
// player's skills and the deviltry skills the party may call now.
#include <algorithm>

#include "battle/controller/gateway/gateway.h"
#include "battle/logic/actions/summon_permission.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/valet_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"
#include "game_data/text/bt_text_entry.h"

namespace tobiro::battle {

namespace {

// Floor objects whose record keeps them out of every list.
constexpr std::uint8_t unlisted_flag = 0x08;
// Compared with the record's type, and only for objects that are neither an item nor a trap.
constexpr std::int32_t listed_object_kinds[] = {3, 5};
constexpr std::uint32_t deviltry_cost_text = 136;
constexpr std::uint32_t skill_text_group = 1;
// Strings are counted from 0, so 3 is the fourth.
constexpr std::uint32_t summoned_valet_string = 3;
constexpr std::int32_t effect_kind_valet_summon = 75;
constexpr std::uint8_t attack_style_flag = 0x80;
constexpr std::uint32_t attack_text_group = 8;

// The right and bottom edges lie outside: an area with left 4 and right 5 holds only cells with x
// 4.
bool in_area(const h_rect_t<int>& area, horizontal_t<int> cell)
{
  return cell.x >= area.left && cell.x < area.right && cell.y >= area.top && cell.y < area.bottom;
}

bool summons_valets(std::int32_t skill)
{
  // One record with the summoning effect is enough, as a skill id may have several records.
  return std::ranges::any_of(data::skill_records_of(skill), [](const info::skillinf_t& record) {
    return record.effect_kind == effect_kind_valet_summon;
  });
}

}  // namespace

io_t::front_objects_t io_t::front_objects()
{
  front_objects_t front;
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!unit) return front;
  for (const auto& [key, object] : system->registry.lowers()) {
    // Objects without a record are dropped first, since the lines below read the record without
    // testing it again.
    if (!object || !object->record || (object->record->flags71 & unlisted_flag)) continue;
    if (!in_area(unit->area(), object->cell)) continue;
    // Items are listed by value and everything else by record id, so the menu acts on an item
    // through its contents and on a trap through its number.
    if (const auto* item = dynamic_cast<const litem_t*>(object.get())) {
      front.items.push_back(item->item);
    } else if (const auto* trap = dynamic_cast<const ltrap_t*>(object.get())) {
      // A trap with `ext` set is left out altogether; having entered this branch, it does not
      // reach the type test below either.
      if (!trap->ext) front.objects.push_back(object->record->id);
    } else if (std::ranges::find(listed_object_kinds, object->record->type) != std::end(listed_object_kinds)) {
      front.objects.push_back(object->record->id);
    }
  }
  return front;
}

bool io_t::input_allowed() { return !system || !system->lifecycle.save_disabled(); }

std::int32_t io_t::battle_handle() { return system ? system->strata.floor_state().floor_id : 0; }

io_t::skill_list_t io_t::learnable_skills()
{
  skill_list_t list;
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!unit) return list;
  for (const data::skill_reference_t& ref : unit->skill_list(nullptr).items)
    list.push_back({ref.entry, nullptr, ref.value, ref.enabled});
  // The pair passives follow the unit's own skills, and nothing here removes duplicates between
  // the two groups.
  for (const data::skill_list_entry_t& pair :
       data::gather_pair_passives(data::learnable_pair_kind, data::pc_section_get().best_level, 1))
    list.push_back(pair);
  return list;
}

// The balloon of a command that acts on the player marks the player's cell.
std::vector<std::array<std::int32_t, 2>> io_t::player_cells()
{
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!unit) return {};
  // Only the top left cell of the unit's area is given, even if the area is larger.
  return {{unit->area().left, unit->area().top}};
}

io_t::skill_list_t io_t::deviltry_skills()
{
  skill_list_t list;
  // A player found also proves that `system` is not null, so the next line may use it without a
  // test; can_use_deviltry relies on the same.
  if (!player()) return list;
  for (const data::skill_reference_t& ref : system->rewards.refresh_item_count().skills)
    list.push_back({ref.entry, nullptr, ref.value, ref.enabled});
  return list;
}

bool io_t::can_use_deviltry(std::int32_t skill)
{
  const info::skillinf_t* record = data::find_skillinf(skill);
  const std::shared_ptr<unit::unit_t> unit = player();
  if (!record || !unit || !logic::player_may_summon(false, *unit, *record)) return false;
  // The first entry with this skill id decides, even when it is disabled, and a skill absent from
  // the list cannot be used.
  for (const data::skill_reference_t& ref : system->rewards.refresh_item_count().skills)
    if (ref.entry && ref.entry->skill_id == skill) return ref.enabled != 0;
  return false;
}

wstring_t io_t::deviltry_text(const info::skillinf_t* skill)
{
  const info::deviltryinf_t* deviltry = skill ? data::find_deviltryinf(skill->skill_id) : nullptr;
  // Despite its name, `check_flag` is the cost: a value of 12 is the number put into the text, and
  // 0 means there is nothing to show.
  if (!deviltry || deviltry->check_flag == 0) return {};
  bt_message_t text{std::u16string(bt_text_view(0, deviltry_cost_text))};
  bt_message_put_num(text, deviltry->check_flag);
  text.body += u"  ";
  return text.text();
}

wstring_t io_t::skill_text(std::int32_t id, const info::skillinf_t* skill)
{
  // An attack-style skill is described by the attack the player's equipment
  // makes of it, unless that attack is the plain one.
  if (skill && (skill->flags84 & attack_style_flag))
    if (const std::shared_ptr<unit::unit_t> unit = player()) {
      // A set flag or an empty text does not end the search; the skill then goes on to the valet
      // test and finally to the camp's text.
      const unit::attack_description_t attack = unit->attack_description();
      const std::u16string_view text = bt_text_view(attack_text_group, std::uint32_t(attack.attack_id));
      if (!attack.flag && !text.empty()) return wstring_t(text);
    }
  const bt_text_entry_t* valet_text = bt_text_find_at(skill_text_group, std::uint32_t(id), summoned_valet_string);
  // The text and the effect are tested before the units are walked, so a skill that summons
  // nothing or lacks the fourth string skips the search.
  if (system && valet_text && !bt_text_entry_t::wide(valet_text).empty() && summons_valets(id)) {
    for (const auto& [key, unit] : system->registry.units()) {
      const auto* valet = dynamic_cast<const unit::valet_unit_t*>(unit.get());
      // The valet must carry this very skill id in `entry_value`; a valet called by another skill
      // leaves the text as the camp gives it.
      if (valet && valet->entry_value == id) return bt_text_entry_t::wide(valet_text);
    }
  }
  return camp_io_t::skill_text(id, skill);
}

}  // namespace tobiro::battle
