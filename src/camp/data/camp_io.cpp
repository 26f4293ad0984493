/*
 * Forwards the camp's operations to the data functions over the stored game data and turns their
 * result codes into those of the camp interface. Status and passive bonuses of the current player
 * start from the stored player id and then take the same path as for any other unit. Base stats
 * and bonuses are asked through virtual methods, so overriding those changes the status too. The
 * location caption alone goes elsewhere, to the strip of the camp system.
 */
#include "camp/data/camp_io.h"

#include "camp/viewers/captions.h"

#include "game_data/store/value_tables.h"

namespace tobiro::camp {

namespace {

// The cast keeps the number, so data::item_result and result_id must give the same number to the
// same outcome; a code added to one has to be added to the other.
io_t::result_id result(data::item_result r) { return static_cast<io_t::result_id>(r); }

// Translates the code alone; the count passes through unchanged.
io_t::counted_t counted(const data::counted_result_t& r) { return {result(r.code), r.count}; }

// Read from the store at each call and not kept, so a changed entry counts from the next call on.
std::int32_t current_player_id() { return data::get_integer_value(data::current_player_entry); }

}  // namespace

data::gauge_t<double> camp_io_t::player_hp() { return data::camp_player_hp(); }
data::gauge_t<std::int32_t> camp_io_t::player_mp() { return data::camp_player_mp(); }
data::gauge_t<std::int32_t> camp_io_t::player_tp() { return data::camp_player_tp(); }
data::level_info_t camp_io_t::player_level_info() { return data::player_level_info(); }
io_t::stat_block_t camp_io_t::player_stats() { return unit_base_stats(current_player_id()); }

// The base block and the passive bonuses come through this gateway, so that
// a battle's gateway shows the live player's.
io_t::status_t camp_io_t::unit_status(std::int32_t unit_id, const item_t* entry, bool equip, std::uint32_t colour)
{
  // The passive bonus is worked out from the base block, so the base is fetched first and the same
  // block goes into both steps.
  const stat_block_t base = unit_base_stats(unit_id);
  return data::unit_status(unit_id, base, passive_stat_bonus(unit_id, base), entry, equip, colour);
}

io_t::status_t camp_io_t::player_status(const item_t* entry, bool equip, std::uint32_t colour)
{
  return unit_status(current_player_id(), entry, equip, colour);
}

// The caption strip belongs to the camp system's run; until one runs there
// is no strip to show the text in.
bool camp_io_t::location_caption(std::u16string_view text, const owner_token_t& owner, bool replace)
{
  // Holding the strip here keeps it alive until show_text() has returned.
  const std::shared_ptr<captions_t> strip = current_captions();
  if (!strip) return false;
  strip->show_text(std::u16string(text), owner, replace);
  return true;
}

io_t::skill_list_t camp_io_t::learnable_skills() { return data::camp_learnable_skills(); }
io_t::skill_list_t camp_io_t::pair_skills() { return data::camp_pair_skills(); }
data::pair_skill_map_t camp_io_t::level_skills() { return data::camp_level_skills(); }
// The id alone picks the text; the skill record is ignored.
wstring_t camp_io_t::skill_text(std::int32_t id, const info::skillinf_t*) { return data::camp_skill_text(id); }

bool camp_io_t::can_take_item(const item_t& item) { return data::can_take_item(item); }
io_t::result_id camp_io_t::take_item(const item_t& item) { return result(data::take_item(item)); }
bool camp_io_t::can_remove_at(item_list_t& list, std::int32_t index) { return data::can_remove_at(list, index); }

io_t::counted_t camp_io_t::remove_at(item_list_t& list, std::int32_t index, std::int32_t count)
{
  return counted(data::remove_at(list, index, count));
}

bool camp_io_t::can_change_item_level(item_list_t& list, std::int32_t index, std::int32_t delta)
{
  return data::can_change_item_level(list, index, delta);
}

io_t::counted_t camp_io_t::change_item_level(item_list_t& list, std::int32_t index, std::int32_t delta)
{
  return counted(data::change_item_level(list, index, delta));
}

bool camp_io_t::can_transfer(item_list_t& destination, item_list_t& source, std::int32_t index)
{
  return data::can_transfer_item(destination, source, index);
}

io_t::result_id camp_io_t::transfer(item_list_t& destination, item_list_t& source, std::int32_t index, bool all)
{
  return result(data::transfer_item(destination, source, index, all));
}

bool camp_io_t::can_use_item(std::int32_t index) { return data::can_use_item(index); }

std::pair<bool, bool> camp_io_t::equip_checks(std::int32_t index, bool accept_cursed)
{
  return data::equip_checks(index, accept_cursed);
}

bool camp_io_t::can_equip(const equip_ref_t& ref, bool accept_cursed) { return data::can_equip(ref, accept_cursed); }

bool camp_io_t::can_unequip(const equip_ref_t& ref, bool accept_cursed)
{
  return data::can_unequip(ref, accept_cursed);
}

io_t::result_id camp_io_t::use_item(std::int32_t index, std::int32_t, const item_t* before, const item_t* after)
{
  // Only the presence of before and after counts, not their contents, and the second argument is
  // ignored.
  return result(data::use_item(index, before != nullptr, after != nullptr));
}

io_t::result_id camp_io_t::equip(const equip_ref_t& ref, std::int32_t)
{
  // The shared body asks this object back through in_battle() and unit_has_passive_107(), which
  // answer false and true here.
  equip_body(ref);
  return done;
}

io_t::result_id camp_io_t::unequip(const equip_ref_t& ref) { return result(data::unequip(ref)); }

io_t::stat_block_t camp_io_t::unit_base_stats(std::int32_t unit_id) { return data::unit_base_stats(unit_id); }

io_t::stat_block_t camp_io_t::passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base)
{
  return data::passive_stat_bonus(unit_id, base);
}

io_t::stat_block_t camp_io_t::player_passive_stat_bonus(const stat_block_t& base)
{
  return passive_stat_bonus(current_player_id(), base);
}

}  // namespace tobiro::camp
