/*
 * Lists the controlled player's skills and carries out the choice of a row. build_rows turns the
 * fetched entries into ids, has skill_list_rows order them, and makes one menu row for each
 * result. row_count and build_rows read the same per-player maps, so switching players back and
 * forth does not fetch a list again. A row looks up its record, cost waiver and lock when it is
 * constructed, and label, price and selection then work from those stored values. Selecting tests
 * for the locked, summoning and food cases before it falls through to a real use.
 */
#include "camp/skills/skill_menu.h"

#include <utility>

#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/menus/food_menu.h"
#include "camp/io.h"
#include "camp/lists/item_rows.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/lists/row_menus.h"
#include "camp/lists/skill_balloon.h"
#include "camp/skills/skill_rows.h"
#include "camp/skills/summon_menu.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kLabelPrefix = 18;
constexpr std::int32_t kTitle = 37;
constexpr std::int32_t kCostHeading = 128;
// The locked-skill notice takes element kNoticeElement of this text; skill_rows.cpp uses the same
// text number for the pair heading.
constexpr std::int32_t kPairText = 194;
constexpr std::uint32_t kNoticeElement = 3;
constexpr std::int32_t kPlayers[] = {10, 20};

// Read again on each call, so the maps below are always looked up for the player controlled at
// that moment.
std::int32_t current_player() { return data::get_integer_value(data::current_player_entry); }

std::vector<std::int32_t> ids_of(const std::vector<data::skill_list_entry_t>& entries)
{
  std::vector<std::int32_t> ids;
  ids.reserve(entries.size());
  for (const data::skill_list_entry_t& entry : entries) ids.push_back(skill_entry_id(entry));
  return ids;
}

}  // namespace

// Members are initialised in the order the header declares them. opens_summon reads record, so
// record must stay declared before it. An id without a record is accepted and leaves opens_summon
// false.
skill_menu_t::data_t::data_t(system_t& system_, std::int32_t skill_id_)
    : system(&system_),
      skill_id(skill_id_),
      record(data::find_skillinf(skill_id_)),
      cost_free(skill_costs_waived()),
      opens_summon(record && record->skill_id == kSummonSkill),
      locked(is_locked_skill(skill_id_))
{
}

std::pair<std::uint32_t, std::uint32_t> skill_menu_t::data_t::key() const
{
  const data::shortcut_key_t key = skill_row_key(skill_id);
  return {static_cast<std::uint32_t>(key.id), static_cast<std::uint32_t>(key.extra)};
}

std::u16string skill_menu_t::data_t::label() const { return ui_text(kLabelPrefix) + name_text(skill_id); }

maybe_text_t skill_menu_t::data_t::value_text() const { return skill_cost_text(skill_id, cost_free); }

// A locked row stays enabled because selecting it shows the notice, and the summoning row because
// it only opens a list. The food-to-sweets row has no such exception and depends on can_use_skill.
bool skill_menu_t::data_t::enabled() const { return locked || opens_summon || system->io->can_use_skill(skill_id); }

void skill_menu_t::data_t::balloon_parts(parts_t& parts) const
{
  // A null result leaves the previously held description in place.
  if (std::shared_ptr<void> made = append_skill_description(*system, parts, skill_id, skill_row_key(skill_id), record))
    description = std::move(made);
  append_skill_targets(*system, parts, record);
}

std::int32_t skill_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item&, const inputter::state_t&,
                                             bool) const
{
  if (locked) {
    // The message box may outlive this menu, so its callback holds only a weak pointer and does
    // nothing once the menu is gone.
    const std::weak_ptr<node_t> weak = host.weak_from_this();
    Interface::make_notice_msgbox(*system, 0.0f, ui_text(kPairText, kNoticeElement), [weak] {
      if (const std::shared_ptr<node_t> alive = weak.lock()) alive->notify_owner();
    });
    ui_sound::play(u"se001");
    return 0;
  }
  if (opens_summon) {
    open_itemlike_menu(host, std::make_unique<summon2_menu_t::plugin_t>(*system, skill_id, record));
    return 0;
  }
  if (record && record->skill_id == kFoodToSweetsSkill) {
    // This has to run before the plugin for the food list is constructed on the next line.
    system->io->auto_appraise();
    open_itemlike_menu(host, std::make_unique<food2sweets_menu_t::plugin_t>(*system, skill_id, record));
    return 0;
  }
  return with_result_sound(system->io->use_skill(skill_id, 0));
}

std::unique_ptr<itemlike_data_t> skill_menu_t::data_t::clone() const
{
  auto copy = std::make_unique<data_t>(*this);
  // The copy constructor shares the pointer; dropping it keeps the clone from holding a
  // description made for another row's balloon.
  copy->description.reset();
  return copy;
}

std::u16string skill_menu_t::plugin_t::title() { return ui_text(kTitle); }

maybe_text_t skill_menu_t::plugin_t::title_right() { return ui_text(kCostHeading); }

const std::vector<data::skill_list_entry_t>& skill_menu_t::plugin_t::learnable()
{
  const std::int32_t player = current_player();
  // The test is for the key and not for a filled list, so a player with no learnable skills is not
  // fetched again. Adding the other player leaves earlier references valid, since std::map does
  // not move its elements.
  auto found = skills_by_player.find(player);
  if (found == skills_by_player.end()) found = skills_by_player.emplace(player, system->io->learnable_skills()).first;
  return found->second;
}

// Filled once for both players: a pair skill goes to a player whose level
// table holds it without naming that player among its partners.
const std::vector<data::skill_list_entry_t>& skill_menu_t::plugin_t::pairs()
{
  if (pair_skills_by_player.empty()) {
    // Creating both entries first makes the map non-empty even when no pair skill qualifies;
    // otherwise the empty() test would repeat the whole fill on the next call.
    for (std::int32_t player : kPlayers) pair_skills_by_player[player];
    const data::pair_skill_map_t levels = system->io->level_skills();
    for (const data::skill_list_entry_t& entry : system->io->pair_skills()) {
      const std::int32_t id = skill_entry_id(entry);
      // Id 0 stands for a heading in skill_list_rows, so an entry with neither a skill nor a pair
      // must not get through.
      if (id == 0) continue;
      for (std::int32_t player : kPlayers)
        if (data::pair_skill_allowed(id, levels, player)) pair_skills_by_player[player].push_back(entry);
    }
  }
  // The method returns a reference, so a player other than 10 or 20 needs an empty list that
  // outlives the call.
  static const std::vector<data::skill_list_entry_t> none;
  const auto found = pair_skills_by_player.find(current_player());
  return found != pair_skills_by_player.end() ? found->second : none;
}

std::int32_t skill_menu_t::plugin_t::row_count()
{
  return skill_list_row_count(learnable().size(), pairs().size(), in_battle());
}

void skill_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t&)
{
  pending_cursor = -1;
  const std::vector<std::int32_t> learnable_ids = ids_of(learnable());
  const std::vector<std::int32_t> pair_ids = ids_of(pairs());
  // A result with id 0 is a heading and becomes a text row; any other id gets a data_t.
  for (const skill_list_row_t& row : skill_list_rows(learnable_ids, pair_ids, current_player())) {
    if (row.skill_id == 0)
      add_itemlike_row(menu, std::make_unique<itemlike_example_data_t>(0, row.heading));
    else
      add_itemlike_row(menu, std::make_unique<data_t>(*system, row.skill_id));
  }
}

// Hands the pending position out once: a stored 4 is returned as 4, and the next call gives -1.
std::int32_t skill_menu_t::plugin_t::initial_cursor() { return std::exchange(pending_cursor, -1); }

}  // namespace tobiro::camp
