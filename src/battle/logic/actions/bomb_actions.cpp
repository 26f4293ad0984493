/*
 * Turns an inventory item into another kind, or scatters bombs around the user, both before any
 * target is computed. The item change finds the entry, draws a new kind, marks both kinds as known
 * and then rewrites the entry in place. The scattering sorts the floor's cells into groups by
 * distance, uses up the nearest group first, and passes the bombs made to present_called_units,
 * whose result decides whether the use counts. Both leave their message on the order as a show
 * log. The check beside them refuses a use while too many objects of the other side stand.
 */
#include "battle/logic/actions/bomb_actions.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_record.h"
#include "game_data/store/item_rolls.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_became = 252;
constexpr std::int32_t text_turned_into = 253;
constexpr std::int32_t text_bombs = 162;
constexpr std::uint8_t sweets_candidate = 0x02;  // byte +74
constexpr std::uint8_t always_known = 0x01;      // byte +68
constexpr std::uint32_t appraisal_bits = data::item_flag_unidentified | data::item_flag_identified;
constexpr int most_picks = 8;

using cell_t = horizontal_t<int>;

// Row by row, then by column. Every sort and binary search over cells in this code must share this
// order, or the searches miss.
bool cell_less(cell_t a, cell_t b) { return std::pair{a.y, a.x} < std::pair{b.y, b.x}; }

std::size_t find_entry(const data::item_list_t& list, std::int32_t id, std::int32_t index)
{
  // The index is used only if it still names the id, since the list may have changed after the use
  // was set up. Otherwise a known entry of the same id is preferred, and failing that the first
  // one.
  if (index >= 0 && std::size_t(index) < list.items.size() && list.items[std::size_t(index)].id == id)
    return std::size_t(index);
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const data::item_t& item = list.items[i];
    if (item.id != id) continue;
    const bool known = (item.flags & data::item_flag_identified) != 0;
    // An entry with neither appraisal bit counts as known when its record says that its kind is.
    const bool unmarked_known_kind =
        (item.flags & appraisal_bits) == 0 && item.record && (item.record->item_flags & always_known);
    if (known || unmarked_known_kind) return i;
  }
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].id == id) return i;
  return data::item_list_t::no_entry;
}

void learn_kind(data::item_list_t& list, std::int32_t id, std::set<std::int32_t>* appraised)
{
  mark_items_appraised(list, id);
  // The kind is identified even when no set is given. The set receives just the ids for which
  // identify_item_kind returned true.
  if (data::identify_item_kind(id) && appraised) appraised->insert(id);
}

// Chebyshev distance from the user's area: to its one cell, or to the
// nearest corner of a larger area.
std::int32_t distance_from(const h_rect_t<int>& area, cell_t c)
{
  const auto cheb = [](cell_t a, cell_t b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); };
  if (area.right - area.left == 1 && area.bottom - area.top == 1) return cheb({area.left, area.top}, c);
  std::int32_t best = INT_MAX;
  // Right and bottom are exclusive, hence the - 1. An area from 4 to 6 both ways has corners at 4
  // and 5, so cell (8, 4) is max(3, 0) = 3 away.
  for (const cell_t corner : {cell_t{area.left, area.top}, cell_t{area.right - 1, area.top},
                              cell_t{area.left, area.bottom - 1}, cell_t{area.right - 1, area.bottom - 1}})
    best = std::min(best, cheb(corner, c));
  return best;
}

void add_area(std::vector<cell_t>& cells, const h_rect_t<int>& area, int widen)
{
  // Cells may repeat or lie off the floor; the caller runs sort_unique before searching the list.
  for (int y = area.top - widen; y < area.bottom + widen; ++y)
    for (int x = area.left - widen; x < area.right + widen; ++x) cells.push_back({x, y});
}

void remove_area(std::vector<cell_t>& group, const h_rect_t<int>& area)
{
  std::erase_if(group,
                [&](cell_t c) { return c.x >= area.left && c.x < area.right && c.y >= area.top && c.y < area.bottom; });
}

void sort_unique(std::vector<cell_t>& cells)
{
  std::sort(cells.begin(), cells.end(), cell_less);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

const char16_t* side_colour(std::uint32_t type_word)
{
  // The low byte is tested first, so a type word with bits in both bytes takes the party colour.
  if (type_word & 0xFFu) return bt_colour_party;
  if (type_word & 0xFF00u) return bt_colour_unit;
  return bt_colour_end;
}

}  // namespace

bool sweets_t::before_compute(targets_t&)
{
  const std::int32_t id = use->word_c;
  if (id == 0) return false;
  data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
  const std::size_t at = find_entry(list, id, use->word_d);
  if (at == data::item_list_t::no_entry) return false;
  std::vector<const info::unitinf_t*> candidates;
  for (const info::unitinf_t& unit : data::unit_table().records())
    if (unit.flags74 & sweets_candidate) candidates.push_back(&unit);
  if (candidates.empty()) return false;
  action_stream_t& stream = item_stream();
  stream.step();
  // The lowest bit of the state is dropped before the remainder: state 13 with 4 candidates gives
  // 6 % 4 = 2.
  const info::unitinf_t* chosen = candidates[(stream.state >> 1) % candidates.size()];

  data::item_t& entry = list.items[at];
  // The message and the marking below need the old id and record after the entry has been
  // overwritten.
  const data::item_t old = entry;
  if (old.id != 0) {
    // Swaps the unidentified bit for the identified one and keeps the entry's other flags.
    entry.flags = (entry.flags & ~data::item_flag_unidentified) | data::item_flag_identified;
    learn_kind(list, old.id, appraised_items);
  }
  if (chosen->id != 0) learn_kind(list, chosen->id, appraised_items);
  entry.record = chosen;
  entry.id = chosen->id;

  bt_message_t message;
  // An entry without a record has no old kind to name, so the text for it carries the new name
  // alone.
  if (!old.record) {
    message = bt_text_plain(text_became);
    data::append_name(entry, message);
  } else {
    message = bt_text_plain(text_turned_into);
    game_id_colored_name(message, std::uint32_t(old.id));
    bt_message_t name{u"<item>"};
    data::append_name(entry, name);
    bt_text_replace_tag(message, bt_tag_item2, name.body.c_str(), nullptr);
  }
  order->push_show_log<4>(message.body);
  return true;
}

bool take_bomb_t::before_compute(targets_t&)
{
  const info::unitinf_t* bomb = data::find_unitinf(record->first_param);
  if (!bomb || !system) return false;
  // All draws of this use come from the local copy.
  action_stream_t draw = copy_and_advance(placement_stream());
  const unit::unit_t& owner = *user->unit;
  const h_rect_t<int> user_area = owner.area();
  const std::int32_t least = record->int_params[3];

  // Cells nearer than the least distance are left out, so that no bomb
  // lands closer to the user than it.
  std::map<std::int32_t, std::vector<cell_t>> groups;
  const std::int32_t width = system->floor() ? std::int32_t(system->floor()->width()) : 0;
  // A width of 0 yields an empty list, which also keeps the division below from dividing by zero.
  // In a floor 20 wide, number 47 is cell (7, 2).
  for (const std::int32_t number : width > 0 ? system->population.placement_cells({}) : std::vector<std::int32_t>{}) {
    const cell_t cell{number % width, number / width};
    const std::int32_t d = distance_from(user_area, cell);
    if (d >= least) groups[d].push_back(cell);
  }
  // Sorted so that a drawn index means the same cell whatever order the floor listed them in.
  for (auto& [key, cells] : groups) std::sort(cells.begin(), cells.end(), cell_less);

  std::vector<cell_t> avoid;
  for (const auto& [id, unit] : system->registry.units()) {
    if (!unit || unit->hp() < 1.0) continue;
    for (auto& [key, cells] : groups) remove_area(cells, unit->footprint());
    // Objects are avoided with a margin of one cell, other units without one. The list is a
    // preference, whereas the footprints removed above are ruled out.
    add_area(avoid, unit->footprint(), has_object_flag(*unit) ? 1 : 0);
  }
  sort_unique(avoid);

  std::int32_t count = record->int_params[1];
  // Equal or reversed limits draw nothing and use the second: 3 and 3 give 3 bombs, 0 and 0 give 1
  // through the max below.
  if (record->int_params[0] < record->int_params[1])
    count = draw_uniform_int(draw, record->int_params[0], record->int_params[1]);
  count = std::max(count, 1);

  // One marker is shared by all bombs of this use and goes to their actors as the token; each bomb
  // also gets a counter of its own.
  const auto marker = std::make_shared<int>(0);
  std::vector<std::shared_ptr<unit::unit_t>> bombs;
  for (std::int32_t round = 0; round < count; ++round) {
    bool placed = false;
    // The map runs by rising distance, so a farther group is reached in a round only once the
    // nearer ones are empty.
    for (auto& [key, cells] : groups) {
      while (!cells.empty() && !placed) {
        std::size_t pick = 0;
        // Up to eight draws look for a cell outside the avoided ones. The eighth pick stands even
        // if it is avoided, so a crowded floor still gets bombs.
        for (int attempt = 1; attempt <= most_picks; ++attempt) {
          pick = std::size_t(uniform_below(draw, std::int32_t(cells.size()) - 1));
          if (!std::binary_search(avoid.begin(), avoid.end(), cells[pick], cell_less)) break;
        }
        const cell_t cell = cells[pick];
        // Taken out before the search, so a cell that fails is not tried again and the loop ends.
        cells.erase(cells.begin() + std::ptrdiff_t(pick));
        const auto at = system->parts.turn_code->find_free_cell_near(*bomb, cell, 4);
        if (!at) continue;
        auto counter = std::make_shared<int>(0);
        auto unit =
            std::dynamic_pointer_cast<unit::unit_t>(system->population.add_enemy(*bomb, *at, 4, {.called = true}));
        if (!unit) continue;
        // Made with the first bomb placed, so a use that places none adds no empty block to the
        // order.
        if (!order->placed_objects) {
          order->placed_objects = std::make_unique<act::placed_objects_t>();
          order->placed_objects->user_centre = {rect_center(user_area).x, rect_center(user_area).y};
        }
        order->placed_objects->objects.push_back({unit->id, marker, counter, *at});
        remove_area(cells, unit->area());
        add_area(avoid, unit->area(), 1);
        // The new bomb's cells were appended at the end; binary_search needs the order back before
        // the next round.
        sort_unique(avoid);
        bombs.push_back(std::move(unit));
        placed = true;
      }
      if (placed) break;
    }
  }

  bt_message_t message = bt_text_plain(text_bombs);
  bt_text_replace_tag(message, bt_tag_unit, owner.name().c_str(), side_colour(owner.type_word()));
  const std::u16string bomb_name(bt_text_view(1, std::uint32_t(bomb->id)));
  bt_text_replace_tag(message, bt_tag_str, bomb_name.c_str(), nullptr);
  // False when no bomb was placed: then nothing is logged and the use reports failure.
  const bool shown = present_called_units(*order, bombs, {.keep_flags = true, .token = marker});
  if (shown && !message.body.empty()) order->push_show_log<4>(message.body);
  return shown;
}

std::int32_t take_bomb_check(const unit::unit_t& acting, const unit::unit_t&, const info::skillinf_t& record,
                             std::int32_t)
{
  // Counts every standing object of that side, whatever its record id. With a limit of 3, three of
  // them still allow the use and a fourth refuses it.
  std::int32_t n = 0;
  if (acting.system)
    for (const auto& [id, unit] : acting.system->registry.units())
      if (unit && unit->hp() >= 1.0 && (unit->type_word() & 0xFF00u) && has_object_flag(*unit)) ++n;
  return n <= record.int_params[2] ? 0 : 2;
}

}  // namespace tobiro::battle::logic
