/*
 * Turns the target search of each facing into facing options, leaving out units the user must not
 * or need not hit. The constructor decides which filters apply; search() first settles a
 * hold-linked target and the forced case, then runs targets_in, narrow and option_of facing by
 * facing. Filters cut a unit's cells along with the unit, because the last step of narrow judges
 * units by the cells still left. The self roll uses the shared choice copy, so the order of
 * facings affects later rolls.
 */
#include "battle/logic/engine/facing_search.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/logic/actions/effect_records.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/area_distance.h"
#include "battle/logic/engine/facing_ranking.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/range_table.h"
#include "battle/logic/relocation.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/rogue_map.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

// Every facing search draws its random single targets from this seed, so
// that the search does not depend on what was drawn before.
constexpr std::uint64_t facing_search_seed = 0x2545F4914F6CDD1Dull;

// Left and top count as inside, right and bottom do not: with left 3 and right 5, x 3 and 4 pass
// and 5 fails.
bool inside(const h_rect_t<int>& r, const cell_t& c)
{
  return r.left <= c.x && c.x < r.right && r.top <= c.y && c.y < r.bottom;
}

const info::unitinf_t* record_of(const battle::unit_t& unit)
{
  return unit.current_record ? unit.current_record : unit.record;
}

std::int32_t record_id_of(const battle::unit_t& unit)
{
  const info::unitinf_t* r = record_of(unit);
  return r ? r->id : 0;
}

bool record_byte69_bit6(const unit::unit_t& unit)
{
  const info::unitinf_t* r = record_of(unit);
  return r && (r->flags69 & 0x40u) != 0;
}

bool special(const info::skillinf_t& record) { return skill_bit(record, 84, 7) || skill_bit(record, 80, 6); }

bool in_resist_ranges(std::int32_t id) { return (id >= 110 && id <= 199) || (id >= 310 && id <= 399); }

std::int32_t as_listed_int(std::int32_t v) { return v == std::int32_t(0x80000000) ? 0 : v; }
std::int32_t as_listed_float(float v) { return std::isnan(v) ? 0 : std::int32_t(std::trunc(v)); }

bool holds_unit(const aim_t& area, const battle::unit_t* unit)
{
  return std::any_of(area.units.begin(), area.units.end(), [&](const auto& u) { return u.get() == unit; });
}

bool unlinked(const unit::unit_t& unit) { return !unit.hug && unit.hug_partner.expired(); }

}  // namespace

// Matches by id rather than by address, and cuts the cells even in areas that do not list the
// unit. Areas left empty stay in the vector; narrow and option_of deal with them later.
void remove_unit_from_areas(std::vector<aim_t>& areas, const battle::unit_t& unit)
{
  const h_rect_t<int> rect = unit_area(unit);
  for (aim_t& area : areas) {
    std::erase_if(area.units, [&](const auto& u) { return u && u->id == unit.id; });
    std::erase_if(area.cells, [&](const cell_t& c) { return inside(rect, c); });
  }
}

facing_search_t::facing_search_t(const facing_search_inputs_t& inputs) : in_(inputs)
{
  const info::skillinf_t& r = in_.record;
  unit::unit_t& user = in_.user;
  sight_ = user.sight_range();
  spare_party_ = skill_bit(r, 80, 0);
  spare_player_ = skill_bit(r, 81, 6);
  passive_121_ = !in_.passive_26 && !sight_.unlimited && user.has_passive(info::passive_listed_targets);
  const bool plain_user = !record_byte69_bit6(user);
  const std::vector<const info::skillinf_t*> effects = skill_effect_records(r);
  const bool restores_hp = std::any_of(effects.begin(), effects.end(), [](const info::skillinf_t* e) {
    return e->effect_kind == 3 && e->int_params[0] == 23 && skill_bit(*e, 85, 4);
  });
  full_hp_filter_ = plain_user && skill_bit(r, 84, 4) && skill_range_id(r) != range_units_on_cells && !in_.forced &&
                    !in_.passive_26 && restores_hp;
  resist_filter_ = plain_user && skill_bit(r, 84, 5) && !skill_bit(r, 84, 7) && !in_.forced && !in_.passive_26;
  // Filled only for effect kind 4. With an empty list the all_of at the end of resisted() holds at
  // once, so a unit with a table entry then counts as resisting.
  if (resist_filter_ && r.effect_kind == 4)
    for (const info::skillinf_t* e : effects)
      if (skill_bit(*e, 85, 4)) inflicted_.push_back(e->first_param);
  const auto names_skill = [&](std::int32_t kind) {
    for (const info::passiveinf_t* p : user.passive_records(kind))
      if (p->target2 == r.skill_id) return true;
    return false;
  };
  // 1 turns the filter on in narrow, -1 leaves it off. Having the passive is not enough: one of
  // that kind must name this skill in target2.
  modes_.required_all =
      user.has_passive(info::passive_required_all) && names_skill(info::passive_required_all) ? 1 : -1;
  modes_.required_any =
      user.has_passive(info::passive_required_any) && names_skill(info::passive_required_any) ? 1 : -1;
}

bool facing_search_t::nearest_only()
{
  // 0 means not looked up yet, 1 yes and -1 no, so the table is read once. The entry depends on
  // the user's width as well as the range id, and a missing entry means no.
  if (nearest_only_ == 0) {
    const h_rect_t<int>& area = in_.user.area();
    const rangeinf_t* entry = find_range({skill_range_id(in_.record), {}}, area.right - area.left);
    nearest_only_ = entry && (entry->option & 0x01u) ? 1 : -1;
  }
  return nearest_only_ == 1;
}

bool facing_search_t::listed_by_passive_121(const unit::unit_t& unit) const
{
  const std::int32_t id = record_id_of(unit);
  for (const info::passiveinf_t* p : in_.user.passive_records(info::passive_listed_targets)) {
    if (p->target1 != in_.record.skill_id) continue;
    // Six fields of the passive serve as one list of record ids here, skill_id among them; a
    // factor of 130.0 lists id 130.
    const std::int32_t listed[] = {as_listed_int(p->target2),  as_listed_int(p->target3),
                                   as_listed_int(p->skill_id), as_listed_float(p->addend),
                                   as_listed_float(p->factor), as_listed_float(p->turn_factor)};
    if (std::find(std::begin(listed), std::end(listed), id) != std::end(listed)) return true;
  }
  return false;
}

// Under passive_26 only the spare_party_ rule can refuse a unit, since the constructor leaves
// passive_121_ off then too.
bool facing_search_t::is_valid_target(const unit::unit_t& unit)
{
  const std::uint32_t user_party = party_flags(in_.user);
  if (spare_party_ && (party_flags(unit) & 0x02u)) return false;
  if (!in_.passive_26) {
    if (!(user_party & 0x02u) && is_fixed(unit)) return false;
    if ((user_party & 0x02u) && spare_player_ && (party_flags(unit) & 0x01u)) return false;
    if ((user_party & 0x02u) && in_.relocation.unrestricted && is_fixed(unit)) return false;
  }
  return !(passive_121_ && listed_by_passive_121(unit));
}

bool facing_search_t::is_reachable_target(const unit::unit_t& unit)
{
  if (!is_valid_target(unit)) return false;
  if (sight_.unlimited) return true;
  const h_rect_t<int>& area = in_.user.area();
  const std::int32_t room = tile_of(floor_of(in_.user), {area.left, area.top}).room - 1;
  return unit_near(in_.user, unit, room, {sight_.cells, false});
}

bool facing_search_t::resisted(unit::unit_t& unit)
{
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&in_.user);
  unit::complete_resist_set_t* table = npc ? npc->complete_resist_passives() : nullptr;
  if (!table) return false;
  const std::int32_t id = record_id_of(unit);
  const std::int32_t own = record_id_of(in_.user);
  // The tens digits of both ids must agree: 123 and 325 match on 2, while 134 and 325 do not.
  if (!in_resist_ranges(id) || (id % 100) / 10 != (own % 100) / 10) return false;
  const unit::complete_resist_block_t* block = unit::complete_resist_entry(*table, id);
  if (!block) return false;
  const std::size_t grade = (kind_flags(unit) & 0x02u) ? 2 : kind_flags(unit) != 0 ? 1 : 0;
  std::set<std::int32_t> answer;
  for (const auto* p : block->a[grade]) answer.insert(p->target1);
  for (const auto* p : block->b[grade]) answer.insert(p->target1);
  // One unanswered condition is enough to keep the unit: with 5 and 7 inflicted and only 5
  // answered, it is not resisted.
  return std::all_of(inflicted_.begin(), inflicted_.end(), [&](std::int32_t c) { return answer.contains(c); });
}

void facing_search_t::remove_units(std::vector<aim_t>& areas,
                                   const std::function<bool(const unit::unit_t&)>& remove) const
{
  // Collected first because removal edits the lists being walked; the shared pointers keep each
  // unit alive until its cells are cut.
  std::vector<std::shared_ptr<battle::unit_t>> gone;
  for (const aim_t& area : areas)
    for (const auto& u : area.units)
      if (const auto* full = dynamic_cast<const unit::unit_t*>(u.get()); full && remove(*full)) gone.push_back(u);
  for (const auto& u : gone) remove_unit_from_areas(areas, *u);
}

// The filters run in a fixed order and each sees what the earlier ones left. Nearest-only comes
// first, so a unit that a later filter removes may already have pushed out farther ones, and these
// do not come back.
void facing_search_t::narrow(std::vector<aim_t>& areas)
{
  const info::skillinf_t& r = in_.record;
  unit::unit_t& user = in_.user;
  if (nearest_only())
    for (aim_t& area : areas) {
      if (area.units.size() < 2) continue;
      // Each area is judged by itself. Distances 2, 2 and 5 keep both units at 2; only the unit at
      // 5 and its cells leave this area.
      std::int32_t least = INT32_MAX;
      for (const auto& u : area.units) least = std::min(least, rect_distance(user.area(), unit_area(*u)));
      std::vector<std::shared_ptr<battle::unit_t>> farther;
      for (const auto& u : area.units)
        if (rect_distance(user.area(), unit_area(*u)) != least) farther.push_back(u);
      for (const auto& u : farther) {
        std::erase(area.units, u);
        const h_rect_t<int> rect = unit_area(*u);
        std::erase_if(area.cells, [&](const cell_t& c) { return inside(rect, c); });
      }
    }
  if (spare_player_ && (party_flags(user) & 0x02u)) remove_unit_from_areas(areas, in_.foe);
  if (passive_121_) remove_units(areas, [&](const unit::unit_t& u) { return listed_by_passive_121(u); });

  // Counted after the removals above, so a foe just spared no longer makes the user drop out. With
  // no other unit hit, the user stays a target.
  const bool others_hit = std::any_of(areas.begin(), areas.end(), [&](const aim_t& a) {
    return std::any_of(a.units.begin(), a.units.end(), [&](const auto& u) { return u.get() != &user; });
  });
  if (skill_bit(r, 81, 7) && others_hit) {
    remove_unit_from_areas(areas, user);
  } else if (skill_bit(r, 82, 4)) {
    // The lowest addend among the passives naming this skill wins, so 0.3 and 0.1 give 0.1; found
    // tells a chance of 0 from having no such passive.
    bool found = false;
    float chance = 0.0f;
    for (const info::passiveinf_t* p : user.passive_records(info::passive_self_chance))
      if (p->target1 == r.skill_id && (!found || p->addend < chance)) {
        chance = p->addend;
        found = true;
      }
    const bool user_hit = std::any_of(areas.begin(), areas.end(), [&](const aim_t& a) { return holds_unit(a, &user); });
    // The roll stands before user_hit, so it is made even in a facing that misses the user;
    // swapping the two would change how many rolls are made on the copy.
    if (found && in_.choice_copy && Xorshift::chance(chance, *in_.choice_copy) && user_hit) {
      const auto self = std::static_pointer_cast<battle::unit_t>(user.shared_from_this());
      for (aim_t& a : areas) {
        // Must be read before the units are cleared. An area that did not hold the user ends up
        // with no units but stays in the list.
        const bool held_user = holds_unit(a, &user);
        std::erase_if(a.cells, [&](const cell_t& c) { return !inside(user.area(), c); });
        a.units.clear();
        if (held_user) a.units.push_back(self);
      }
    }
  }
  if (skill_bit(r, 87, 2))
    for (aim_t& a : areas) {
      const bool all_linked = !a.units.empty() && std::none_of(a.units.begin(), a.units.end(), [](const auto& u) {
        const auto* full = dynamic_cast<const unit::unit_t*>(u.get());
        return full && unlinked(*full);
      });
      if (all_linked) {
        a.units.clear();
        a.cells.clear();
      }
    }
  if (!record_byte69_bit6(user)) {
    if (full_hp_filter_) remove_units(areas, [](const unit::unit_t& u) { return u.hp() >= u.max_hp(); });
    if (resist_filter_)
      remove_units(areas, [&](const unit::unit_t& u) { return resisted(const_cast<unit::unit_t&>(u)); });
    // A nonzero target3 asks for the condition to be present, zero for it to be absent; one
    // matching passive is enough.
    const auto condition_matches = [&](const unit::unit_t& u, std::int32_t kind) {
      for (const info::passiveinf_t* p : user.passive_records(kind))
        if (p->target2 == r.skill_id && u.has_condition(p->target1) == (p->target3 != 0)) return true;
      return false;
    };
    // The two kinds work in opposite senses: a match on kind 116 takes the unit out, while on kind
    // 130 the lack of a match does.
    if (modes_.required_all == 1) remove_units(areas, [&](const unit::unit_t& u) { return condition_matches(u, 116); });
    if (modes_.required_any == 1)
      remove_units(areas, [&](const unit::unit_t& u) { return !condition_matches(u, 130); });
  }

  // Empty areas pass through, since option_of may still accept them for a skill with bit 6 of byte
  // 87. An area with several units goes only when at least one was judged and none is reachable,
  // so one reachable unit keeps unreachable ones with it.
  std::erase_if(areas, [&](const aim_t& a) {
    if (a.units.empty()) return false;
    const auto reachable = [&](const auto& u) {
      const auto* full = dynamic_cast<const unit::unit_t*>(u.get());
      return full && is_reachable_target(*full);
    };
    if (a.units.size() == 1) return !reachable(a.units.front());
    bool any_pass = false;
    bool any_fail = false;
    for (const auto& u : a.units) {
      const h_rect_t<int> rect = unit_area(*u);
      if (std::none_of(a.cells.begin(), a.cells.end(), [&](const cell_t& c) { return inside(rect, c); })) continue;
      (reachable(u) ? any_pass : any_fail) = true;
    }
    return !any_pass && any_fail;
  });
}

bool facing_search_t::option_of(const std::vector<aim_t>& areas, std::int32_t facing, facing_option_t& out) const
{
  if (areas.empty()) return false;
  const bool keep_empty = skill_bit(in_.record, 87, 6);
  ai_units_t units;
  for (const aim_t& a : areas)
    for (const auto& u : a.units) {
      auto full = std::dynamic_pointer_cast<unit::unit_t>(u);
      if (full && std::find(units.begin(), units.end(), full) == units.end()) units.push_back(std::move(full));
    }
  if (units.empty() && !keep_empty) return false;
  out = {facing, 0, std::move(units)};
  return true;
}

// The seed is the same for each call, so a second search of an unchanged facing would give the
// same targets; search() can therefore reuse the present facing's result.
std::vector<aim_t> facing_search_t::targets_in(std::int32_t facing) const
{
  search_flags_t flags;
  flags.sight = skill_needs_sight(in_.record);
  return search_skill_targets(in_.record, {}, in_.user, facing, flags, {area_id_of(in_.record), facing_search_seed});
}

bool facing_search_t::facing_free_range() const
{
  const std::uint32_t id = std::uint32_t(skill_range_id(in_.record));
  return id >= std::uint32_t(range_every_open_cell) && id <= std::uint32_t(range_sphere_centre);
}

facing_search_result_t facing_search_t::search()
{
  facing_search_result_t result;
  unit::unit_t& user = in_.user;
  const info::skillinf_t& r = in_.record;
  result.modes = modes_;
  result.nearest_only = nearest_only();

  if (!in_.passive_26 && special(r)) {
    const std::shared_ptr<unit::unit_t> linked = first_link_target(user);
    const bool opposed = (party_flags(user) != 0 && linked && kind_flags(*linked) != 0) ||
                         (kind_flags(user) != 0 && linked && party_flags(*linked) != 0);
    if (linked && opposed && is_valid_target(*linked)) result.preferred = linked;
  }
  if (in_.forced) {
    // A forced use fails when there is a preferred target; otherwise the prescribed facing wins
    // over the present one. No options are filled in.
    result.facing = result.preferred ? -1 : in_.prescribed != -1 ? in_.prescribed : user.dir;
    return result;
  }
  if (result.preferred) {
    std::int32_t d = user.dir;
    if (!(user.area() == result.preferred->area())) {
      const float_pair a = user.area_center();
      const float_pair b = result.preferred->area_center();
      const std::int32_t toward = dir_from_vector(b.x - a.x, b.y - a.y);
      if (toward != -1) d = toward;
    }
    result.options.push_back({d, 0, {result.preferred}});
    return result;
  }

  const bool free_of_facing = facing_free_range();
  std::vector<std::int32_t> facings = in_.facings;
  std::optional<std::vector<aim_t>> present;
  if (in_.current_facing_first && skill_bit(r, 84, 4)) {
    present = targets_in(user.dir);
    const bool overlaps = std::any_of(present->begin(), present->end(),
                                      [&](const aim_t& a) { return rects_overlap(a.rect, user.area()); });
    if (free_of_facing || overlaps) {
      const auto it = std::find(facings.begin(), facings.end(), user.dir);
      // A swap, not a rotation: facings 0, 1, 2, 3 with the user facing 2 become 2, 1, 0, 3. A
      // facing missing from the list is not added.
      if (it != facings.end() && it != facings.begin()) std::iter_swap(facings.begin(), it);
    }
  }
  for (const std::int32_t d : facings) {
    std::vector<aim_t> areas = d == user.dir && present ? *present : targets_in(d);
    narrow(areas);
    facing_option_t option;
    if (option_of(areas, d, option)) result.options.push_back(std::move(option));
    // For such ranges the first facing that gives an option stands for all and is reported as the
    // user's present one. A facing that yields nothing lets the loop go on.
    if (free_of_facing && !result.options.empty()) {
      result.options.back().facing = user.dir;
      result.facing_free = true;
      break;
    }
  }
  return result;
}

}  // namespace tobiro::battle::logic
