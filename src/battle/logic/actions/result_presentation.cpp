/*
 * Builds the extra orders that follow a use or a fall when bosses die or a target is replaced by
 * other units. The boss builders first ask whether a boss still lives; when none does, the filed
 * entries are carried out before the floor is cleared and the hostile units are hidden. The
 * replacement builders share a guard object that moves the target out of the way, finds cells,
 * makes units, pushes their display orders and puts the target back when it goes out of scope.
 * They retire the target only after at least one new unit was made. Every unit made also goes into
 * one static list that outlives the call.
 */
#include "battle/logic/actions/result_presentation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/actor_exit.h"
#include "battle/logic/actions/boss_fall_orders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/reservations.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/defeat.h"
#include "battle/logic/actions/timed_suborders.h"
#include "foundation/utf_text.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/boss_alive.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/condition_list.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_broke_apart = 113;
constexpr std::int32_t text_split = 163;
constexpr std::int32_t text_turned_into = 170;
constexpr std::int32_t removed_floor_type = 4;
constexpr std::uint8_t kind_mutant = 0x04;  // of the kind byte
constexpr std::uint8_t record_fixed_hp = 0x40;
constexpr double no_ratio_limit = 99999.0;
constexpr double dropped_item_wait = 0.1;
constexpr std::int32_t dropped_item_held_until = 7;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Sizes up to 2 give 0.5 and sizes from 3 up give 1.0.
double shake_strength(std::int32_t size) { return 0.5 + 0.5 * std::clamp(size - 2, 0, 1); }

// The gap between two areas in cells along each axis (0 when they touch
// or overlap on it).
std::pair<int, int> area_gap(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  // Right and bottom lie one past the last cell, so the distance runs from last cell to first
  // cell: right 2 against left 4 gives 4 - (2 - 1) = 3. Neighbouring columns give 1, a shared
  // column 0.
  const int dx = std::max({0, a.left - (b.right - 1), b.left - (a.right - 1)});
  const int dy = std::max({0, a.top - (b.bottom - 1), b.top - (a.bottom - 1)});
  return {dx, dy};
}

// Makes the replacing units around the target with its area moved out of
// the way, so that its own cells count as free; the area comes back when
// the builder is done.
class replacement_t {
 public:
  // The facing kept is the half turn of the target's, brought into 0 to 7 even for a negative
  // value: 6 gives 2, and -5 gives -1, then 7.
  replacement_t(act::action_t& order, const act::subject_t& subject, unit::unit_t& target)
      : order_(order),
        subject_(subject),
        target_(target),
        corner_(target.cell),
        area_(target.area()),
        dir_(((target.dir + 4) % 8 + 8) % 8)
  {
    // The initializers above have already saved the corner and the area; read after this move they
    // would describe the wrong place.
    target_.set_position({0, 0});
  }
  // Runs on every way out of a builder, so the early returns that find no cell also leave the
  // target where it stood.
  ~replacement_t() { target_.set_position(corner_); }
  // A copy would move the target back a second time, and possibly too early.
  replacement_t(const replacement_t&) = delete;
  replacement_t& operator=(const replacement_t&) = delete;

  std::optional<horizontal_t<int>> cell_for(const info::unitinf_t& record, horizontal_t<int> around) const
  {
    system_t* system = target_.system;
    // Without a system there is no cell, which callers treat like a full field.
    return system ? system->parts.turn_code->find_free_cell_near(record, around, 0) : std::nullopt;
  }

  // The unit made on the cell with the target's facing, level, boss and
  // mutant bits and conditions, shown as a new subject.
  std::shared_ptr<unit::unit_t> make(const info::unitinf_t& record, horizontal_t<int> cell)
  {
    // Needs a cell from cell_for: getting one proves that the target has a system, which is used
    // here without a test. The cast gives null for a missing unit or one of another class, and
    // nothing is then added to the lists.
    auto made = std::dynamic_pointer_cast<unit::unit_t>(
        target_.system->population.add_enemy(record, cell, target_.dir,
                                             {.level = target_.level(),
                                              .called = target_.boss_mark(),
                                              .substitute = (target_.flags[1] & kind_mutant) != 0}));
    if (!made) return nullptr;
    // A target without conditions leaves the new unit with those it was made with.
    if (made->conditions() != target_.conditions() && target_.conditions())
      made->conditions_for_update() = *target_.conditions();
    added_units().push_back(made);
    std::unique_ptr<act::subject_t> shown = make_subject(*made);
    shown->state = subject_.state;  // the new unit counts as hit when the target did
    // The list holds pointers, so its growth moves only those and the subject_ reference stays
    // valid even if its subject is in the same list.
    order_.subjects.push_back(std::move(shown));
    return made;
  }

  void set_hp(unit::unit_t& made, double hp) const
  {
    // A record with the fixed-HP bit caps the unit at 1, whatever its own maximum says. Otherwise
    // a carried 80 on a maximum of 50 becomes 50.
    const double maximum = made.record && (made.record->flags70 & record_fixed_hp) ? 1.0 : made.max_hp();
    made.set_hp(maximum <= hp ? maximum : hp, false);
  }

  // Copies the unit's HP as it stands at the call, so set_hp has to come first.
  void show_hp(const unit::unit_t& made)
  {
    auto line = std::make_unique<act::show_hp_t>();
    line->side = made.type_word();
    line->unit = made.id;
    line->hp_value = made.hp_capped();
    line->hp_max = made.max_hp();
    line->footer_kind = made.is_pinched() ? 1 : 0;
    order_.push_suborder(std::move(line));
  }

  void show_conditions(const unit::unit_t& made)
  {
    const std::vector<std::int32_t> ids = made.condition_ids();
    // A unit without conditions gets no icon order at all.
    if (ids.empty()) return;
    auto icons = std::make_unique<act::actor_condition_so>();
    icons->unit = made.id;
    icons->passive32 = made.sorted_passive32_values();
    icons->conditions = ids;
    order_.push_suborder(std::move(icons));
  }

  // The target leaves: its actor is erased once the new ones exist, and
  // the log names it (or, for a morph, what it became).
  void retire(std::int32_t word, std::int32_t text, const unit::unit_t& named)
  {
    order_.participants[target_.id].doa = act::death_outcome_left;
    push_erase(word);
    bt_message_t line = bt_text_plain(static_cast<std::uint32_t>(text));
    unit::unit_message_name(line, named);
    order_.push_show_log<4>(line.body);
  }

  // The target breaking apart leaves like the others, but its actor goes
  // through the stage's exit, or, while it still fades, is kept in view
  // until the new units stand.
  void retire_broken(bool fading)
  {
    order_.participants[target_.id].doa = act::death_outcome_left;
    if (!fading) {
      actor_exit()->queue_exit(target_.id, holder_);
    } else {
      auto shows = std::make_unique<act::show_held_actors_so>();
      // The entry keeps only a weak pointer, so it does not keep the holder alive itself; the
      // erase order pushed below does.
      shows->entries.emplace_back(target_.id, holder_);
      order_.push_suborder(std::move(shows));
    }
    push_erase(0);
    bt_message_t line = bt_text_plain(static_cast<std::uint32_t>(text_broke_apart));
    unit::unit_message_name(line, target_);
    order_.push_show_log<4>(line.body);
  }

  void push_erase(std::int32_t word)
  {
    auto erase = std::make_unique<act::erase_actors_t>();
    erase->units = {target_.id};
    // The order takes its own share of the holder, which therefore outlives this object and lasts
    // as long as the order keeps it.
    erase->held = holder_;
    erase->late = true;
    erase->smoke_size = word;
    order_.push_suborder(std::move(erase));
  }

  void shake(std::int32_t size)
  {
    const double strength = shake_strength(size);
    order_.push_suborder(std::make_unique<act::shake_so>(strength, strength, true, 0.0));
  }

  void sound(std::string name, double volume)
  {
    order_.push_suborder(std::make_unique<act::sound_so>(utf8_to_u16(name), static_cast<float>(volume), true));
  }

  unit::unit_t& target() { return target_; }
  horizontal_t<int> corner() const { return corner_; }
  const h_rect_t<int>& area() const { return area_; }
  std::int32_t dir() const { return dir_; }

 private:
  act::action_t& order_;
  const act::subject_t& subject_;
  unit::unit_t& target_;
  horizontal_t<int> corner_;
  h_rect_t<int> area_;
  std::int32_t dir_;
  std::shared_ptr<int> holder_ = std::make_shared<int>(0);
};

// Direction 0 is one cell towards smaller y, 2 towards larger x, 4 towards larger y and 6 towards
// smaller x, with the diagonals between. A value outside 0 to 7 gives no step.
horizontal_t<int> dir_step(std::int32_t dir)
{
  static constexpr horizontal_t<int> steps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  return dir >= 0 && dir < 8 ? steps[dir] : horizontal_t<int>{0, 0};
}

// A class code of 0 or less counts as size 1, so offsets of size - 1 never turn negative.
std::int32_t record_size(const info::unitinf_t& record) { return std::max(record.class_code, 1); }

std::int32_t record_id_of(const battle::unit_t& unit) { return unit.record ? unit.record->id : 0; }

// Takes the floor objects that only stand while a boss lives off the
// floor; their ids, in floor-list order.
std::vector<std::int32_t> take_cleared_objects(system_t& system)
{
  std::vector<std::int32_t> removed;
  // The id is noted before the entry goes, since erasing may free the object. Entries without an
  // object or a record stay.
  std::erase_if(system.registry.lowers(), [&removed](const auto& entry) {
    const bool gone = entry.second && entry.second->record && entry.second->record->type == removed_floor_type;
    if (gone) removed.push_back(entry.second->id);
    return gone;
  });
  return removed;
}

// Every unit of the hostile side, in unit-map order, held so that the list
// outlives changes to the map.
std::vector<std::shared_ptr<battle::unit_t>> hostile_units(const system_t& system)
{
  std::vector<std::shared_ptr<battle::unit_t>> hostile;
  for (const auto& [id, unit] : system.registry.units())
    if (unit && unit->flags[1] != 0) hostile.push_back(unit);
  return hostile;
}

// The items a hidden enemy carried fall beside it and drop into place on
// the stage; the callback shows each in the caller's orders.
void drop_items_of(battle::unit_t& unit,
                   const std::function<void(const unit::unit_t&, const std::shared_ptr<lower_t>&)>& also)
{
  auto* carrier = dynamic_cast<unit::unit_t*>(&unit);
  // A unit of another class, or one outside a system, drops nothing.
  if (!carrier || !unit.system) return;
  system_t& system = *unit.system;
  drop_carried_items(*carrier,
                     [&system, &also](const unit::unit_t& from, const std::shared_ptr<lower_t>& floor_object) {
                       system.rewards.play_drop_presentation(floor_object->id, dropped_item_wait);
                       also(from, floor_object);
                     });
}

}  // namespace

// The list is created on first use and shared by all callers. The builders only append to it, so
// units from several uses pile up until the caller takes them out.
std::vector<std::shared_ptr<battle::unit_t>>& added_units()
{
  static std::vector<std::shared_ptr<battle::unit_t>> units;
  return units;
}

void present_boss_defeat(act::action_t& order, battle::unit_t& user, const std::unordered_set<std::int32_t>& killed,
                         const death_builder_t& on_death)
{
  system_t* system = user.system;
  if (!system) return;
  // With a boss still standing, only the entries filed for the killed units are due, and the floor
  // and the other hostile units stay untouched.
  if (any_boss_alive(*system)) {
    reservations()->carry_out(order, killed);
    return;
  }
  reservations()->carry_out_all(order);

  // An empty list pushes no erase order. The test reads the list before it is moved into the
  // order.
  if (std::vector<std::int32_t> removed = take_cleared_objects(*system); !removed.empty()) {
    auto erase = std::make_unique<act::erase_actors_t>();
    erase->units = std::move(removed);
    erase->late = true;
    order.push_suborder(std::move(erase));
  }

  for (const std::shared_ptr<battle::unit_t>& unit : hostile_units(*system)) {
    act::participant_t& participant = order.participants[unit->id];
    // The outcome is set before on_death, which gets it by reference and may change it for the
    // participant.
    participant.doa = act::death_outcome_left;
    order.push_suborder(std::make_unique<act::dead_to_hide_like_so>(unit->id, record_id_of(*unit), true, false));
    // Whether a presentation was built makes no difference here: the items are dropped either way.
    on_death(order, participant, participant.doa, participant.dead_reason, &user, *unit, false, nullptr);
    drop_items_of(*unit, [&order](const unit::unit_t&, const std::shared_ptr<lower_t>& floor_object) {
      // The stage keeps the dropped item until the drop has played.
      auto held = std::make_unique<act::discard_object_so>();
      held->variant = dropped_item_held_until;
      held->object = floor_object;
      order.push_suborder(std::move(held));
    });
  }
}

void present_boss_defeat_orders(boss_fall_orders_t& orders, battle::unit_t& boss, double time,
                                const battle::unit_t* cause)
{
  system_t* system = boss.system;
  if (!system) return;
  if (any_boss_alive(*system)) {
    reservations()->carry_out_orders(orders, {boss.id});
    return;
  }
  reservations()->carry_out_all_orders(orders);

  for (const std::int32_t id : take_cleared_objects(*system)) orders.remove_actor(id);

  for (const std::shared_ptr<battle::unit_t>& unit : hostile_units(*system)) {
    // Erasing is possible inside the loop because it walks a separate list, whose share also keeps
    // the unit alive for the hide and drop orders below.
    system->registry.units().erase(unit->id);
    // Without a cause the unit waits only for its own orders.
    orders.hide(unit->id, record_id_of(*unit),
                cause ? std::vector<std::int32_t>{unit->id, cause->id} : std::vector<std::int32_t>{unit->id}, time);
    drop_items_of(*unit, [&orders](const unit::unit_t& carrier, const std::shared_ptr<lower_t>& floor_object) {
      orders.drop(carrier.id, floor_object->id);
    });
  }
}

void present_morph(act::action_t& order, act::subject_t& subject, combatant_t& target, const info::unitinf_t& record)
{
  replacement_t r(order, subject, *target.unit);
  // The HP is read before anything is made and is at least 1, so a target at 0 turns into a living
  // unit. A target with 120 HP becoming a unit with a maximum of 90 shows 90.
  const double carried = std::max(1.0, r.target().hp_capped());
  const auto cell = r.cell_for(record, r.corner());
  // Nothing has been pushed yet, so the target simply stays as it is.
  if (!cell) return;
  const std::shared_ptr<unit::unit_t> made = r.make(record, *cell);
  if (!made) return;
  r.set_hp(*made, carried);
  r.show_hp(*made);
  r.show_conditions(*made);
  // The target's size goes along as the smoke size, and the log line names the new unit instead of
  // the old one.
  r.retire(r.target().size, text_turned_into, *made);
}

void present_split(act::action_t& order, act::subject_t& subject, combatant_t& target,
                   const std::vector<const info::unitinf_t*>& records)
{
  replacement_t r(order, subject, *target.unit);
  // Whole HP are halved rounding up, and no part gets less than 1: 7 gives 8 / 2 = 4, 8 gives 4.5
  // and then 4, and 0 is first raised to 1 and gives 1.
  const double part_hp = std::max(1.0, std::floor((std::max(1.0, r.target().hp_capped()) + 1.0) / 2.0));
  // Makes room up front for one subject per record and one more, so the pushes in the loop need no
  // reallocation.
  order.subjects.reserve(order.subjects.size() + records.size() + 1);
  bool made_any = false;
  std::int32_t largest = 0;
  for (const info::unitinf_t* record : records) {
    if (!record) continue;
    const auto cell = r.cell_for(*record, r.corner());
    if (!cell) continue;
    const std::shared_ptr<unit::unit_t> part = r.make(*record, *cell);
    if (!part) continue;
    made_any = true;
    // Only parts that were really made count towards the shake, not those that found no cell.
    largest = std::max(largest, record_size(*record));
    r.set_hp(*part, part_hp);
    r.show_hp(*part);
    r.show_conditions(*part);
  }
  if (!made_any) return;
  r.retire(0, text_split, r.target());
  if (largest > 1) {
    r.shake(largest);
    r.sound("sc165", 1.0);
  }
}

void present_break_apart(act::action_t& order, act::subject_t& subject, combatant_t& target,
                         const std::vector<const info::unitinf_t*>& records, double ratio, std::int32_t sound)
{
  // Settles how the actor leaves at the end: through the exit, or held in view when it is already
  // fading.
  const bool fading = actor_exit()->is_fading(target.unit->id);
  replacement_t r(order, subject, *target.unit);
  const std::int32_t target_size = r.target().size;
  horizontal_t<int> p = r.corner();
  // A first part smaller than the target has several places within the old area, so the best one
  // is searched for; otherwise the search starts from the corner.
  if (!records.empty() && records.front() && record_size(*records.front()) < target_size) {
    // A part of size 1 from a target of size 3 leaves a slack of 2, so 3 by 3 starting points are
    // tried.
    const std::int32_t slack = target_size - record_size(*records.front());
    const h_rect_t<int> user_area = order.user_area;
    std::optional<std::tuple<int, int, int>> best;
    for (int y = r.area().top; y <= r.area().top + slack; ++y)
      for (int x = r.area().left; x <= r.area().left + slack; ++x) {
        const auto cell = r.cell_for(*records.front(), {x, y});
        if (!cell) continue;
        const int s = record_size(*records.front());
        const h_rect_t<int> placed{cell->x, cell->y, cell->x + s, cell->y + s};
        const auto [ux, uy] = area_gap(placed, user_area);
        const auto [tx, ty] = area_gap(placed, r.area());
        // Compared from left to right: nearness to the old area first, then the larger axis gap to
        // the user's area, then the sum of both gaps. So (0, 2, 3) beats (0, 2, 4), and both beat
        // (1, 0, 0).
        const std::tuple<int, int, int> key{std::max(tx, ty), std::max(ux, uy), ux + uy};
        // Only a strictly smaller key replaces the best, so a tie keeps the earlier point, rows
        // from the top and each from the left.
        if (!best || key < *best) {
          best = key;
          // Keeps the point asked about, not the cell found, because the loop below searches from
          // it again.
          p = {x, y};
        }
      }
  }
  bool made_any = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!records[i]) continue;
    const auto cell = r.cell_for(*records[i], p);
    if (!cell) continue;
    const std::shared_ptr<unit::unit_t> part = r.make(*records[i], *cell);
    if (!part) continue;
    made_any = true;
    // A ratio of 1 or more leaves the HP the unit was made with.
    if (ratio < 1.0) {
      const double maximum = part->max_hp();
      const double hp = std::max(1.0, maximum * ratio);
      // A maximum of 200 at ratio 0.25 gives 50, and 3 at 0.1 is raised to 1. A result of 99999 or
      // more is replaced by the maximum.
      part->set_hp(hp >= no_ratio_limit ? maximum : hp, false);
    }
    r.show_conditions(*part);
    // After a large first part the others are searched for from a point shifted against the
    // target's facing. With facing 0 the step is (0, 1), so a first part of size 3 moves the point
    // two cells towards larger y. If the first part was not made, the point stays.
    if (i == 0 && record_size(*records[i]) > 1) {
      const horizontal_t<int> step = dir_step(r.dir());
      p = {p.x + step.x * (record_size(*records[i]) - 1), p.y + step.y * (record_size(*records[i]) - 1)};
    }
  }
  if (!made_any) return;
  r.retire_broken(fading);
  if (target_size > 1) r.shake(target_size);
  if (sound != 0) {
    char name[16];
    std::snprintf(name, sizeof name, "sc%03d", sound);
    // The volume grows with the target's size: 0.75 at 1, 0.875 at 2 and 1.0 from 3 up. The number
    // is padded to three digits, so 7 plays "sc007".
    r.sound(name, 0.75 + 0.25 * clamp01((target_size - 1) * 0.5));
  }
}

}  // namespace tobiro::battle::logic
