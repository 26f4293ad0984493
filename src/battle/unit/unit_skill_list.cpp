/*
 * Builds the list of skills a unit may use and caches it together with its reach. Entries from the
 * master table pass through a fixed sequence: the passive-94 substitution, the removal of
 * superseded skills, the scripted battle's extra skill, and the narrowing by type bit 0x10.
 * Queries made during a build use a second cache slot, so they cannot disturb the list in
 * progress.
 */
#include <algorithm>

#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t own_attack_skill = 0x10000001;
// The skills a unit of bit 9 gains on scripted battles 2 to 5.
constexpr std::int32_t scripted_battle_skills[] = {0x100801B4, 0x100801B5, 0x100801B6, 0x100801B7};

bool is_attack_kind(std::int32_t skill_id)
{
  const info::skillinf_t* skill = data::find_skillinf(skill_id);
  return skill && (skill->flags84 & 0x80);
}

std::int32_t skill_of(const data::skill_reference_t& item) { return item.entry ? item.entry->skill_id : 0; }

// Items without an entry are handed to the rule as skill id 0.
std::int32_t reach_of(const skill_list_t& list, reach_rule_t reach, const info::unitinf_t& record, std::uint32_t type)
{
  std::vector<std::int32_t> ids;
  ids.reserve(list.items.size());
  for (const data::skill_reference_t& item : list.items) ids.push_back(skill_of(item));
  return reach(ids, record, static_cast<std::int32_t>(type));
}

}  // namespace

const skill_list_t& unit_t::skill_list(reach_rule_t reach)
{
  const bool outer = skill_list_depth_ == 0;
  ++skill_list_depth_;
  struct leave_t {
    std::int32_t& depth;
    // Lowers the depth on every way out, exceptions included; otherwise later outer queries would
    // be taken for nested ones.
    ~leave_t() { --depth; }
  } leave{skill_list_depth_};

  cached_skill_list_t& cached = skill_lists_[outer ? 0 : 1];
  // The depth is already raised here, so a query coming from has_passive lands in slot 1 and does
  // not ask for the passive again.
  const bool p94 = outer && has_passive(info::passive_attack_skill);
  if (cached.p94 != p94) {
    cached.p94 = p94;
    cached.list.reset();
  }
  if (cached.list) {
    // A list built for the passives has no reach yet.
    if (reach && !cached.reach_known && current_record) {
      cached.list->reach = reach_of(*cached.list, reach, *current_record, type_word());
      cached.reach_known = true;
    }
    return *cached.list;
  }

  auto list = std::make_unique<skill_list_t>();
  std::vector<data::skill_reference_t>& items = list->items;
  items = data::masterinf_skills_in_range(current_record ? data::find_masterinf(current_record->id) : nullptr,
                                          attack_level(), valet_value());

  if (p94) {
    const auto first = std::find_if(items.begin(), items.end(), [](const data::skill_reference_t& item) {
      return skill_of(item) == own_attack_skill || is_attack_kind(skill_of(item));
    });
    if (first != items.end()) {
      // The item is pointed at a copy, leaving the table's entry untouched. The copy lives beside
      // the cached list, so the pointer lasts as long as the list does.
      cached.substitute = *first->entry;
      cached.substitute.skill_id = attack_source().skill_id;
      first->entry = &cached.substitute;
    }
  }

  data::drop_superseded_skills(items);

  if ((type_word() & 0x200) && system) {
    const std::int32_t battle = system->lifecycle.stage_rank();
    // Battle 2 takes the first skill and battle 5 the fourth. Being added after the removal above,
    // the skill is not subject to it.
    if (battle >= 2 && battle <= 5) items.push_back({&set_extra_skill_entry(scripted_battle_skills[battle - 2]), 0, 1});
  }

  if (type_word() & 0x10) {
    const attack_source_t& source = attack_source();
    const auto own =
        source.skill
            ? std::find_if(items.begin(), items.end(),
                           [&](const data::skill_reference_t& item) { return skill_of(item) == source.skill_id; })
            : items.end();
    if (own != items.end()) {
      items = {*own};
    } else {
      std::erase_if(items, [](const data::skill_reference_t& item) { return !is_attack_kind(skill_of(item)); });
    }
  }

  // Without a rule or a record the reach stays open, and a later query can fill it in. Once known,
  // it is not recomputed for another rule.
  cached.reach_known = reach && current_record;
  if (cached.reach_known) list->reach = reach_of(*list, reach, *current_record, type_word());

  cached.list = std::move(list);
  return *cached.list;
}

}  // namespace tobiro::battle::unit
