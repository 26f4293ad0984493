/*
 * Turns one stored item into a row's key, its texts and the tokens of what the viewers show. Both
 * viewer methods end in member_parts(), which gathers the changes for each member, hands them to
 * the status viewer in one comparison and adds the balloon descriptions. A row that also is a
 * holding_t is checked against its place in the inventory; a row without one is judged by its item
 * alone.
 */
#include "camp/lists/item_rows.h"

#include <cstdlib>
#include <vector>

#include "game_data/records/unit_records.h"
#include "game_data/store/item_names.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "camp/viewers/item_description.h"
#include "camp/viewers/level_tool_preview.h"
#include "camp/lists/skill_target_parts.h"
#include "camp/viewers/status_viewer.h"
#include "foundation/format.h"
#include "runtime/widget/image_tables.h"

namespace tobiro::camp {
namespace {

constexpr data::item_name_style_t kListNameStyle{0, 3, 8, 3, 8, true, true, false};
constexpr std::int32_t kOwnerImageBase = 0x21100000;
constexpr std::int32_t kMembers[] = {data::first_player_unit, data::second_player_unit};

bool usable_type(std::int32_t type) { return type >= 6 && type <= 10; }
bool equipment_type(std::int32_t type)
{
  return type == info::unit_type_weapon || type == info::unit_type_protection || type == info::unit_type_accessory;
}

data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }

}  // namespace

std::pair<std::uint32_t, std::uint32_t> item_data_t::key() const
{
  // The level word counts as a level for individual items alone, so two stacks of one id share a
  // key whatever that word holds.
  const std::int32_t second = item.individual() ? item.level_or_rot.level : 0;
  return {static_cast<std::uint32_t>(item.id), static_cast<std::uint32_t>(second)};
}

std::u16string item_data_t::label() const
{
  std::int32_t glyph = 0;
  // The same field is the owner of an individual item and the count of a stack, hence the first
  // test. With no owner or no image the label still begins with {00}.
  if (item.individual() && item.owner_or_count != 0)
    if (const imageinf_t* image = find_image((item.owner_or_count & 0xFFFFF) | kOwnerImageBase)) glyph = image->glyph;
  const wstring_t name = data::display_name(item, kListNameStyle);
  return format_wide(u"{%02x}", static_cast<unsigned>(glyph) & 0xFFu) + std::u16string(name.view());
}

maybe_text_t item_data_t::value_text() const
{
  if (item.individual()) return std::nullopt;
  const std::int32_t count = item.owner_or_count;
  // A single item of a kind that stacks to 5 reads x1, one with a limit of 1 shows nothing, and a
  // count of 2 shows even without a record.
  if (count > 1 || (item.record && info::item_stack_limit(*item.record) >= 2)) return format_wide(u"x%d", count);
  return std::nullopt;
}

bool item_data_t::registrable() const
{
  return item.id != 0 && item.record && usable_type(item.record->type) && item.is_identified();
}

void item_data_t::item_parts(parts_t& parts, std::int32_t mode) const { member_parts(parts, mode, 0); }

void item_data_t::member_parts(parts_t& parts, std::int32_t mode, std::int32_t member) const
{
  status_viewer_t* status = system->status_viewer.get();
  balloon_viewer_t* balloon = system->balloon_viewer.get();
  status_viewer_t::change_list_t changes(&item);
  // The stronger copies the comparison shows; they must outlive compare().
  std::vector<data::item_t> copies;
  // The change list is given the addresses of elements in this vector, and growing past the
  // reserved room would move them.
  copies.reserve(std::size(kMembers) + 1);
  const bool known = item.id != 0 && item.is_identified();
  const data::item_list_t& carried = inventory();

  if (known) {
    append_item_skill_targets(*system, item, parts);
    if (status) level_tool_changes(item, copies, changes);
    if (status && item.record && equipment_type(item.record->type)) {
      const auto* holding = dynamic_cast<const holding_t*>(this);
      // The row's index means a place in the carried items only when its list is the inventory
      // itself.
      const bool in_inventory = holding && holding->list == &data::game_data_store().items;
      for (const std::int32_t unit : kMembers) {
        if (member != 0 && member != unit) continue;
        std::int32_t unit_mode = mode;
        // Mode 3 is settled for each member apart: a piece worn by the first member becomes mode 2
        // for that member and mode 1 for the second. The owner is read from the store, not from
        // the row's own copy.
        if (unit_mode == 3) {
          unit_mode = 1;
          if (in_inventory && holding->index >= 0 && std::size_t(holding->index) < carried.items.size()) {
            const data::item_t& held = carried.items[std::size_t(holding->index)];
            if (held.individual() && held.owner_or_count == unit) unit_mode = 2;
          }
        }
        adjust_mode(unit_mode);
        if (unit_mode < 0) {
          // Mode -2 on a level 3 piece compares a level 5 copy. The balloon describes the copy
          // even when the member may not use it. At the level cap the piece is compared as it is.
          if (item.level_or_rot.level < equipment_level_cap()) {
            data::item_t& copy = copies.emplace_back(item);
            copy.level_or_rot.level += std::abs(unit_mode);
            if (carried.owner_can_use(copy, unit) == data::item_allowed)
              changes.set_item(unit, &copy, std::abs(unit_mode));
            if (balloon) parts.push_back(describe_item(*balloon, copy, std::abs(unit_mode), 0).token);
            continue;
          }
          unit_mode = 1;
        }
        if (unit_mode == 1) {
          // An inventory piece is asked about by its index, another by the item itself.
          const bool allowed = in_inventory ? system->io->can_equip({unit, holding->index}, false)
                                            : carried.owner_can_use(item, unit) == data::item_allowed;
          if (allowed) changes.set_item(unit, &item, 0);
        } else if (unit_mode == 2 && item.individual() && item.owner_or_count == unit) {
          changes.unequip(unit);
        }
      }
    }
  }
  // An unidentified item gets here too, with no member changes added.
  if (status) parts.push_back(status->compare(changes));
  if (balloon) parts.push_back(describe_item(*balloon, item, 0, 0).token);
}

}  // namespace tobiro::camp
