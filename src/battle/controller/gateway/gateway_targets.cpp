// The previews the skill menus draw on the floor while a skill is chosen.
#include <algorithm>
#include <array>
#include <memory>

#include "battle/controller/gateway/gateway.h"
#include "battle/controller/gateway/target_preview.h"
#include "battle/controller/main.h"
#include "battle/hud/arrow.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/use_permission.h"
#include "battle/logic/unit_ranges.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid_overlays.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

namespace {

constexpr std::uint8_t hide_outsiders_bit = 0x20;  // byte 82: also no unit cells
constexpr std::uint8_t extra_only_bit = 0x08;      // byte 83
constexpr std::uint8_t attack_style_bit = 0x80;    // byte 84
constexpr std::int32_t shot_kind = 1;
constexpr std::int32_t regroup_kind = 55;
constexpr std::int32_t thrown_item_type = 10;
// The overlay colours the floor draws the reach and the aim with.
constexpr std::uint32_t reach_colour = 0xFFFF8000u;
constexpr std::uint32_t marked_colour = 0xFFFFFF00u;

// Three special range ids are read as the every-open-cell range, so the comparisons in this
// namespace need no case for each of them. Other ids pass through unchanged.
std::int32_t reach_id(const info::skillinf_t& record)
{
  const std::int32_t id = record.reserved16;
  return id == logic::range_random_cell || id == logic::range_random_unit_cell || id == logic::range_sphere_centre
             ? logic::range_every_open_cell
             : id;
}

// The skill strikes the whole area of each unit it aims at.
bool strikes_whole_areas(const info::skillinf_t& record)
{
  return (record.linked_id == logic::range_every_open_cell || record.linked_id == logic::range_open_but_own) &&
         reach_id(record) == logic::range_every_open_cell;
}

// What the player sees: a room index and how far, when the player stands
// outside the rooms or sees without limit.
struct view_t {
  // -1 stands for a player outside the rooms.
  std::int32_t room = -1;
  unit::sight_t sight;
};

// An empty result means that no sight filter applies: the player stands in a room and his sight is
// limited. A player in room 3 with limited sight gets none, while the same player at room index -1
// gets a view carrying his sight in cells.
std::optional<view_t> player_view(const stratum::implement_t* floor, const unit::unit_t& player)
{
  const h_rect_t<int>& area = player.area();
  const view_t view{Interface::stratum_room_index(floor, {area.left, area.top}), player.sight_range()};
  if (view.room == -1 || view.sight.unlimited) return view;
  return std::nullopt;
}

// Without a view, or with unlimited sight, everyone counts as seen. Only a limited view from
// outside the rooms leads to the distance test.
bool seen(const unit::unit_t& player, const battle::unit_t& other, const std::optional<view_t>& view)
{
  return !view || view->sight.unlimited || logic::unit_near(player, other, view->room, {view->sight.cells, false});
}

// A thrown item whose own skill reaches beyond the aim decides the marked
// cells itself.
bool item_reaches_on_its_own(const info::skillinf_t& item)
{
  // The skill's own id is looked up among the unit records, so a thrown item and its skill are
  // expected to share one id.
  const info::unitinf_t* record = data::find_unitinf(item.skill_id);
  if (!record || record->type != thrown_item_type || record->race_id != info::kRace61) return false;
  const std::int32_t reach = reach_id(item);
  return reach != 0 && reach != logic::range_every_open_cell && reach != logic::range_units_on_cells &&
         reach != logic::range_open_but_own;
}

}  // namespace

io_t::target_preview_t io_t::skill_targets(const info::skillinf_t& skill) { return preview(skill, nullptr, false); }

io_t::target_preview_t io_t::skill_targets_at(const info::skillinf_t& skill, const info::skillinf_t* item_skill)
{
  return preview(skill, item_skill, true);
}

// An empty preview comes back without a player or a floor. Otherwise targets are collected first,
// then turned into cells, and only then handed to the floor as overlays.
io_t::target_preview_t io_t::preview(const info::skillinf_t& skill, const info::skillinf_t* item_skill, bool aimed)
{
  const std::shared_ptr<unit::unit_t> unit = player();
  stratum::implement_t* floor = system ? system->strata.floor() : nullptr;
  if (!unit || !floor) return {};
  const std::optional<view_t> view = player_view(floor, *unit);
  logic::target_list_t targets;
  std::optional<logic::aim_t> item_aim;
  {
    // Both searches below stay in this block, so they run while `hidden` still exists.
    hidden_units_t hidden;
    if (view && ((skill.flags82 & hide_outsiders_bit) || (skill.reserved83 & extra_only_bit))) {
      // A unit with a bit of the mask in its first flag word is never hidden. With flag word 0x02
      // it stays under mask 0xFF but may be hidden under 0x01. If the skill has both flags, the
      // wide mask wins.
      const std::uint8_t side_mask = (skill.flags82 & hide_outsiders_bit) ? 0xFF : 0x01;
      for (const auto& [id, other] : system->registry.units()) {
        auto* full = dynamic_cast<unit::unit_t*>(other.get());
        if (full && full != unit.get() && !(other->flags[0] & side_mask) && !seen(*unit, *other, view))
          hidden.hide(*full);
      }
    }
    targets = (skill.flags84 & attack_style_bit)
                  ? logic::collect_target_list(skill, *unit, unit->dir, {logic::attack_query(*unit)})
                  : logic::collect_target_list(skill, *unit, unit->dir);
    // The item's own search replaces the marked cells only when it yields exactly one aim with
    // cells. Otherwise `item_aim` stays empty and the rules get no item aim.
    if (item_skill && item_reaches_on_its_own(*item_skill)) {
      const logic::search_query_t own{{item_skill->linked_id, unit->passive_86_entries(*item_skill)}};
      logic::target_list_t found = logic::collect_target_list(*item_skill, *unit, unit->dir, own);
      if (found.aims.size() == 1 && !found.aims.front().cells.empty()) item_aim = std::move(found.aims.front());
    }
  }
  std::vector<logic::aim_t>& aims = targets.aims;
  logic::cell_list_t extra;
  // This runs before the aims are thinned or cleared below, so the areas of all aimed units are
  // kept. Right and bottom are exclusive: left 4, top 7, right 6, bottom 9 gives the four cells
  // (4,7), (5,7), (4,8) and (5,8).
  if (strikes_whole_areas(skill))
    for (const logic::aim_t& aim : aims)
      for (const auto& target : aim.units) {
        if (!target) continue;
        const h_rect_t<int> area = target->footprint();
        for (int y = area.top; y < area.bottom; ++y)
          for (int x = area.left; x < area.right; ++x) extra.push_back({x, y});
      }
  if (targets.pick_one) keep_nearest_aim(aims, {unit->area().left, unit->area().top});
  const bool extra_only = skill.reserved83 & extra_only_bit;
  // With the extra-only flag just the cells gathered in `extra` go on, and the preview no longer
  // counts as aimed.
  if (extra_only) aims.clear();
  // `floor` is non-null only when `system` is, so the early return above also covers this
  // dereference.
  Interface::interface_t* stage = stage_interface_of(*system);
  preview_rules_t rules;
  rules.aimed = aimed && !extra_only;
  rules.no_unit_cells = skill.flags82 & hide_outsiders_bit;
  rules.corner = {unit->area().left, unit->area().top};
  rules.open = [floor](logic::cell_t cell) { return !logic::is_wall_cell(floor, cell); };
  // The lambda refers to locals of this call, and `item_aim` is passed on by pointer as well, so
  // `rules` must not outlive the function.
  rules.shown = [&](const battle::unit_t& other) {
    return (!stage || !stage->is_fading(other.id)) && seen(*unit, other, view);
  };
  if (item_aim) rules.item_aim = &*item_aim;
  preview_cells_t cells = preview_cells(aims, extra, rules);
  // A regrouping also shows where the valets would go, with everyone back
  // on the cells they stand on.
  logic::cell_list_t destinations;
  // The effect kind is tested first, so the valet cells are worked out for a regrouping only. A
  // destination that is already marked is not added to the reach a second time.
  if (skill.effect_kind == regroup_kind && repos_valet_cells(destinations, *unit, skill))
    for (const logic::cell_t& cell : destinations) {
      cells.units.push_back(cell);
      if (std::find(cells.marked.begin(), cells.marked.end(), cell) == cells.marked.end()) cells.reach.push_back(cell);
    }
  // Must be settled before the cell lists are moved into the overlays below. The row right under
  // the player does not count: with corner row 10, row 11 leaves this false and row 12 sets it.
  bool reaches_down = false;
  for (const logic::cell_list_t* list : {&cells.reach, &cells.marked})
    for (const logic::cell_t& cell : *list) reaches_down = reaches_down || cell.y > rules.corner.y + 1;
  // A shot aimed down the screen runs under the balloon whatever it strikes.
  if (aimed && skill.effect_kind == shot_kind && unit->dir >= 3 && unit->dir <= 5) reaches_down = true;
  // The array owns the four overlays, and the returned preview owns the array, so they live as
  // long as the caller keeps the preview.
  auto overlays = std::make_shared<std::array<std::shared_ptr<void>, 4>>();
  (*overlays)[0] = floor->get_grid_line();
  (*overlays)[1] = floor->get_grid_pts(std::move(cells.reach), reach_colour);
  (*overlays)[2] = floor->get_grid_pts(std::move(cells.marked), marked_colour);
  (*overlays)[3] = floor->get_grid_box(std::move(cells.units));
  // The arrow is owned in a pair with the overlays, so both go together. If no arrow can be made,
  // the plain overlays are returned below.
  if (aimed && skill.effect_kind == shot_kind && stage) {
    const shot_arrow_t arrow = shot_arrow(skill, unit->dir, rules.corner);
    if (std::shared_ptr<Interface::arrow_t> shown =
            Interface::make_arrow(*stage->impl, arrow.start, arrow.end, arrow.width))
      return {std::make_shared<std::pair<decltype(overlays), decltype(shown)>>(overlays, shown), reaches_down};
  }
  return {overlays, reaches_down};
}

}  // namespace tobiro::battle
