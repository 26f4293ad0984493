/*
 * Builds the state of one skill or item use and the snapshot of each unit taking part. The
 * constructors differ mainly in where the item id comes from: nowhere, the record's skill id or
 * the object on the floor. A combatant reads its unit's maximum HP, type word and stats once, and
 * HP is then set and capped against that recorded maximum.
 */
#include "battle/logic/skill_use.h"

#include "battle/logic/unit_view.h"
#include "battle/system/lower_objects.h"
#include "game_data/store/item_record.h"

namespace tobiro::battle::logic {

namespace {

// The id of what lies in a floor object: an item's, else none.
std::int32_t lying_item_id(const std::shared_ptr<lower_t>& floor_object)
{
  // The cast gives null both for an empty pointer and for a floor object that is not an item, so
  // either one yields id 0.
  const auto* lying = dynamic_cast<const litem_t*>(floor_object.get());
  return lying ? lying->item.id : 0;
}

// A placed item's copy: an individual item whole, a stackable one without
// its append words, which only individual items carry.
std::shared_ptr<data::item_t> copy_item(const data::item_t& item)
{
  auto copy = std::make_shared<data::item_t>();
  copy->id = item.id;
  copy->record = item.record;
  copy->flags = item.flags;
  copy->owner_or_count = item.owner_or_count;
  copy->level_or_rot = item.level_or_rot;
  if (item.individual()) {
    copy->appends[0] = item.appends[0];
    copy->appends[1] = item.appends[1];
  }
  return copy;
}

}  // namespace

skill_use_t::skill_use_t(const info::skillinf_t* record_, std::int32_t value_, std::weak_ptr<battle::unit_t> aimed,
                         bool player_choice_)
    : record(record_), player_choice(player_choice_), aimed_target(std::move(aimed)), value(value_)
{
}

// The record may be null, in which case the item id stays 0.
skill_use_t::skill_use_t(std::int32_t inventory_index_, const info::skillinf_t* record_, std::int32_t value_)
    : record(record_), item_id(record_ ? record_->skill_id : 0), inventory_index(inventory_index_), value(value_)
{
}

skill_use_t::skill_use_t(const std::shared_ptr<lower_t>& floor_object, const info::skillinf_t* record_,
                         std::int32_t value_)
    : record(record_), item_id(lying_item_id(floor_object)), floor_item(floor_object), value(value_)
{
}

// The floor object is held only weakly, so the copy is what can still be read if the object goes
// away during the use.
skill_use_t::skill_use_t(const std::shared_ptr<lower_t>& floor_object, const data::item_t& item,
                         const info::skillinf_t* record_, const info::skillinf_t* override_record_,
                         std::shared_ptr<void> keep_alive_)
    : record(record_),
      override_record(override_record_),
      item_id(lying_item_id(floor_object)),
      floor_item(floor_object),
      item_copy(copy_item(item)),
      keep_alive(std::move(keep_alive_))
{
}

skill_use_t::~skill_use_t() = default;

const info::skillinf_t* skill_use_t::applied_record() const
{
  if (effect_record) return effect_record;
  return override_record ? override_record : record;
}

std::int32_t kind_class_of(std::uint32_t type_word)
{
  // Bit 9 lies inside 0xFF00 and has to be tested first: 0x300 gives 2, 0x100 gives 1 and 0x0FF
  // gives 0.
  if (type_word & 0x200) return 2;
  return (type_word & 0xFF00) ? 1 : 0;
}

// The raw pointer is taken from the member, not from the moved-from parameter. This works because
// unit is declared before unit_ptr.
combatant_t::combatant_t(std::shared_ptr<unit::unit_t> unit_) : unit(std::move(unit_)), unit_ptr(unit.get())
{
  max_hp = unit->max_hp();
  const std::uint32_t type_word = unit->type_word();
  kind_flagged = (type_word & 0xFF00) ? 1 : 0;
  kind_class = kind_class_of(type_word);
  base_stats = unit->stats();
  // Both bonus calls are given the plain base stats, so neither builds on the other. The equipment
  // part stays apart in extra and is not added to stats.
  unit::stats_t bonus{};
  unit->stat_bonuses(bonus, base_stats);
  for (std::size_t i = 0; i < stats.size(); ++i) stats[i] = base_stats[i] + bonus[i];
  unit->equipment_bonuses(extra, base_stats);
  was_pinched = unit->is_pinched();
  was_marked = is_marked(*unit);
}

combatant_t::~combatant_t() = default;

double combatant_t::cap_by_hp() const { return unit->hp_up_to(max_hp); }

void combatant_t::set_hp(double value)
{
  if (unit->set_hp_within(value, false, max_hp)) max_hp = unit->max_hp();
}

// HP is fractional, so 0.5 already counts as down while 1.0 does not.
bool combatant_t::is_down() const { return unit->hp() < 1.0; }

bool combatant_t::marks_set() const { return repelled || evaded || cover_skill != 0; }

}  // namespace tobiro::battle::logic
