/*
 * Runs one turn over a shared order list: first the player's command, then a table of phase and
 * group entries, then the world's steps. Each entry gathers the units that may still act, steps
 * them until one adds orders, carries out the reactions this queued, and is repeated while it
 * still produces something. The set of acted units, the reaction and stop flags and the last actor
 * travel in one step context. The command part must come before the schedule, which reads whether
 * the player landed, and the world's steps come last because they read whether the turn was cut
 * short.
 */
#include "battle/turn/procedure/run_turn.h"

#include <array>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "battle/act/toppable.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/pending_reactions.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/side_filter.h"
#include "battle/system/battle_system.h"
#include "battle/turn/helpers/floor_order_rules.h"
#include "battle/turn/helpers/npc_step.h"
#include "battle/turn/helpers/npc_turn_procedure.h"
#include "battle/turn/helpers/turn_filters.h"
#include "battle/turn/helpers/turn_order_scope.h"
#include "battle/turn/helpers/turn_orderings.h"
#include "battle/turn/ai/ai_turn_marks.h"
#include "battle/turn/helpers/cell_snapshot.h"
#include "battle/turn/procedure/follow_up_passive.h"
#include "battle/turn/procedure/landing_step.h"
#include "battle/turn/procedure/pending_command_check.h"
#include "battle/turn/procedure/reaction_facing.h"
#include "battle/turn/procedure/turn_participants.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/turn/procedure/world_steps.h"
#include "battle/unit/npc_unit.h"
#include "foundation/log.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"

namespace tobiro::battle::turn {

namespace {

// Groups: 0 the bogey, 1 valets, 2 valets in their extra cycle, 3 enemies,
// 4 enemies in their extra cycle. Phase 4 opens an extra cycle; the other
// phases go to each unit's step unchanged.
struct schedule_entry_t {
  std::int32_t phase;
  std::int32_t group;
};
// Rows of one group must stay adjacent, with its phase 4 row first, because skipping a group
// passes over rows only while the group number stays the same. When {4, 2} finds no valet for
// another cycle, {2, 2} and {3, 2} are passed over and {1, 3} is next.
constexpr std::array<schedule_entry_t, 12> full_schedule{
    {{1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {4, 4}, {1, 4}, {2, 4}}};
// A shortened turn gives the valets a single phase 0 entry; the bogey, the extra cycles and the
// enemies get none.
constexpr std::array<schedule_entry_t, 1> short_schedule{{{0, 1}}};

constexpr std::int32_t extra_cycle_phase = 4;
constexpr std::uint8_t record_immediate_step = 0x40;  // byte 69 of the record
constexpr std::uint32_t skill_kind_quick = 0x13;

bool valet_group(std::int32_t group) { return group == 1 || group == 2; }
bool enemy_group(std::int32_t group) { return group == 3 || group == 4; }

// Group 0 matches no unit here; the bogey is fetched from the party instead.
bool in_group(const battle::unit_t& unit, std::int32_t group)
{
  return (valet_group(group) && unit.type == unit_type_valet) || (enemy_group(group) && unit.type == unit_type_enemy);
}

logic::ai_t* ai_of(unit::unit_t& unit)
{
  auto* npc = logic::class_cast<unit::npc_unit_t>(&unit);
  return npc ? &npc->ai_memory() : nullptr;
}

std::shared_ptr<unit::unit_t> as_unit(const std::shared_ptr<battle::unit_t>& unit)
{
  return logic::class_pointer_cast<unit::unit_t>(unit);
}

// What the schedule does after an entry: go on to the next row, repeat the same row, pass over the
// rest of its group, or end the schedule. The world's steps still follow in the last case.
enum class entry_end_t { next, again, skip_group, leave };

class turn_run_t {
 public:
  turn_run_t(system_t& system, unit::unit_t& player, act::order_list_t& orders, turn_scope_t& scope, bool resume)
      : system_(system),
        player_(std::static_pointer_cast<unit::unit_t>(player.shared_from_this())),
        orders_(orders),
        scope_(scope),
        resume_(resume),
        context_(system, orders),
        snapshot_(snapshot_unit_cells(system)),
        order_rules_(system)
  {
    // Cleared before the command runs, so an attacker noted earlier does not carry over into this
    // turn.
    logic::last_attacker().reset();
    // The context points into this object, so a copied or moved run would leave it pointing at the
    // old snapshot.
    context_.snapshot = &snapshot_;
  }

  void command_part(const turn_command_t& command);
  void schedule(bool valets_only);
  void world_steps()
  {
    end_of_turn_steps(system_, player_.get(), orders_, context_.player_action, context_.current, short_,
                      context_.scope_status);
  }

 private:
  bool react(const logic::pending_reaction_t& reaction, unit::unit_t& unit, unit::unit_t& target, bool fresh);
  void take_one_reaction();
  entry_end_t run_entry(const schedule_entry_t& entry);
  void run_immediate_steps();
  bool extra_cycle(std::int32_t group);
  void side_turn_start(const schedule_entry_t& entry);
  void collect(std::int32_t group);
  std::int32_t step(std::int32_t group, unit::unit_t& unit, std::int32_t phase, bool may_act);
  void step_participants(const schedule_entry_t& entry);
  void carry_out_reactions(std::int32_t group);
  // Ends the turn as a shortened one: the computer-controlled units' turn is not counted, and the
  // world's steps are told through the short flag.
  void stop_early()
  {
    scope_.count_npc_turn = false;
    short_ = true;
  }

  system_t& system_;
  std::shared_ptr<unit::unit_t> player_;
  act::order_list_t& orders_;
  turn_scope_t& scope_;
  bool resume_;
  npc_step_context_t context_;
  // Taken in the constructor, before the command runs, so that the command part can tell which
  // units have changed cells since.
  cell_snapshot_t snapshot_;
  floor_order_rules_t order_rules_;
  bool landed_ = false;
  bool short_ = false;
  // Reused by every entry, so that a turn allocates its lists once.
  unit_refs_t participants_;
  std::vector<std::shared_ptr<unit::unit_t>> listed_;
  std::vector<std::shared_ptr<unit::unit_t>> slowed_;
  // Sizes of the order list and of the acted set before the participants step; run_entry compares
  // them afterwards to see whether the pass achieved anything.
  std::size_t noted_orders_ = 0;
  std::size_t noted_acted_ = 0;
};

// Not called for a resumed turn or an empty command; then no movement is compared, no landing step
// is made and no reaction is taken before the schedule.
void turn_run_t::command_part(const turn_command_t& command)
{
  logic::pending_reactions().clear();
  const std::shared_ptr<logic::treatment_t> meddling = logic::meddling_treatment_top();
  context_.current = player_;
  std::int32_t flick = 0;
  if (command(orders_, context_.player_action, flick)) {
    // Only a command that acted makes the player the last actor, whom the turn starts of the sides
    // later receive as the related unit.
    context_.last_actor = player_;
    if (flick == 1) turn_skill_uses()->flick_follow_up(orders_, *player_);
  }
  const unit_moves_t moved = moved_units(snapshot_);
  if (!moved.units.empty()) {
    moved_units_t units;
    // The snapshot holds weak references, so a unit that is gone since the command is left out.
    for (const auto& [id, entry] : moved.units)
      if (auto unit = entry.unit.lock()) units.push_back(std::move(unit));
    // The player's action is lent to the context for the refocusing call only and withdrawn right
    // after, so later steps do not take it for their own.
    context_.action = context_.player_action.get();
    context_.moves = moved;
    npc_turn_procedure()->refocus_moved_units(context_, units);
    context_.action = nullptr;
    if (moved.units.count(player_->id)) landed_ = player_landing_step(orders_, *player_);
  }
  take_one_reaction();
}

// Turns the unit to its target and uses the skill. Returns false, leaving the unit's direction as
// it was, when no skill can be settled on; callers then leave the marks and flags untouched.
bool turn_run_t::react(const logic::pending_reaction_t& reaction, unit::unit_t& unit, unit::unit_t& target, bool fresh)
{
  const info::skillinf_t* skill = reaction.skill ? reaction.skill : unit.attack_source().skill;
  const reaction_facing_t facing = face_reaction_target(unit, target, skill, reaction.forced != 0);
  if (!facing.skill) return false;
  // Must be worked out before the new direction is stored, or it would come out false every time.
  const bool turned = facing.facing != unit.dir;
  unit.dir = facing.facing;
  turn_skill_uses()->use_reaction(orders_, unit, target, *facing.skill, reaction.forced, reaction.extra, turned, fresh);
  return true;
}

// The first queued reaction of an enemy, or of a quick skill, whose units
// are still there; the others stay queued. A reaction without a skill
// record strikes with the unit's attack, which is never quick.
void turn_run_t::take_one_reaction()
{
  std::deque<logic::pending_reaction_t>& queue = logic::pending_reactions();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    const std::shared_ptr<unit::unit_t> unit = it->unit.lock();
    const std::shared_ptr<unit::unit_t> target = it->target.lock();
    // The kind is the top byte of the id: 0x13000005 shifted right by 24 gives 0x13, a quick
    // skill. The unsigned cast keeps a negative id from being sign-extended by the shift.
    const bool quick = it->skill && (std::uint32_t(it->skill->skill_id) >> 24) == skill_kind_quick;
    if (!unit || !target || (unit->type != unit_type_enemy && !quick)) continue;
    // Copied before the erase, which destroys the element and invalidates the iterator. The entry
    // is used up even if the reaction then finds no skill, and no second one is tried.
    const logic::pending_reaction_t reaction = *it;
    queue.erase(it);
    if (!react(reaction, *unit, *target, false)) return;
    if (unit->type == unit_type_enemy)
      if (logic::ai_t* ai = ai_of(*unit)) hugging_mark(*ai) = false;
    context_.reaction_flag = true;
    return;
  }
}

// Walks the schedule entry by entry. Landing or a valets-only turn selects the short table, but
// only landing also takes the computer-controlled units' turn out of the count.
void turn_run_t::schedule(bool valets_only)
{
  // Marks the player as having acted even when no command ran, as in a resumed turn.
  context_.acted_units.insert(player_->id);
  if (resume_) scope_.count_turn = false;
  if (landed_) scope_.count_npc_turn = false;
  short_ = landed_ || valets_only;
  std::span<const schedule_entry_t> entries =
      short_ ? std::span<const schedule_entry_t>(short_schedule) : std::span<const schedule_entry_t>(full_schedule);
  // A command still pending empties the table and uncounts both turns, so only the world's steps
  // follow, in their short form.
  if (pending_command_check()->has_pending_command(system_)) {
    entries = {};
    short_ = true;
    scope_.count_turn = scope_.count_npc_turn = false;
  }
  std::size_t passes = 0;
  for (std::size_t i = 0; i < entries.size();) {
    const entry_end_t end = run_entry(entries[i]);
    if (end == entry_end_t::leave) return;
    // Bounds the repeats of an entry that keeps yielding. With 3 units registered, passes 1 to 4
    // repeat it and the fifth run is the last; the schedule then logs this and moves on as if the
    // entry were done.
    if (end == entry_end_t::again && ++passes <= system_.registry.units().size() + 1) continue;
    if (end == entry_end_t::again)
      debug_log("turn: schedule entry %zu still yields after %zu passes; going on", i, passes - 1);
    passes = 0;
    const std::int32_t group = entries[i].group;
    ++i;
    if (end == entry_end_t::skip_group)
      while (i < entries.size() && entries[i].group == group) ++i;
  }
}

entry_end_t turn_run_t::run_entry(const schedule_entry_t& entry)
{
  // A flag raised during the command or the valets' entries lasts through the valets' steps and is
  // dropped before the enemies begin.
  if (context_.reaction_flag && enemy_group(entry.group)) context_.reaction_flag = false;
  run_immediate_steps();
  // Once a result is recorded the schedule ends, but unlike the stop flag this leaves the short
  // flag and the turn counts as they are.
  if (data::result_section_get().latest_result != -1) return entry_end_t::leave;
  if (context_.stop_flag) {
    stop_early();
    return entry_end_t::leave;
  }
  if (entry.phase == extra_cycle_phase) {
    if (extra_cycle(entry.group)) return entry_end_t::next;
    // Without an extra cycle the valets' rows are passed over and the enemies still get theirs;
    // for group 4 nothing else remains in the table.
    return entry.group == 2 ? entry_end_t::skip_group : entry_end_t::leave;
  }
  if (entry.group >= 1) {
    bool& pending = valet_group(entry.group) ? system_.turns.block().valet_turn_start_pending
                                             : system_.turns.block().enemy_turn_start_pending;
    if (pending) {
      // Lowered before the side's start runs, so repeated passes and later entries do not open the
      // side again. A granted extra cycle raises it once more.
      pending = false;
      side_turn_start(entry);
    }
  }
  collect(entry.group);
  if (participants_.empty()) return entry_end_t::next;
  step_participants(entry);
  carry_out_reactions(entry.group);
  if (context_.stop_flag) {
    stop_early();
    return entry_end_t::leave;
  }
  // Compared after the reactions, so orders they added count too. Any progress repeats the entry
  // with a newly gathered and sorted list, since positions and units may have changed; waiting
  // immediate steps are carried out at the start of that pass.
  if (!system_.turns.has_immediate_steps() && orders_.size() == noted_orders_ &&
      context_.acted_units.size() == noted_acted_)
    return entry_end_t::next;
  return entry_end_t::again;
}

void turn_run_t::run_immediate_steps()
{
  // Taken one by one until none is left, so steps queued by a step are carried out too; ids no
  // longer registered are skipped.
  while (const std::optional<std::int32_t> id = system_.turns.take_immediate_step()) {
    const auto found = system_.registry.units().find(*id);
    if (found == system_.registry.units().end()) continue;
    auto* npc = logic::class_cast<unit::npc_unit_t>(found->second.get());
    if (npc && npc->record && (npc->record->flags69 & record_immediate_step)) npc_step(context_, *npc, 0, 1, 1, 0);
  }
  system_.turns.end_immediate_steps();
}

// Resets the hasted units of the group for another cycle; false when there
// was none.
bool turn_run_t::extra_cycle(std::int32_t group)
{
  bool any = false;
  for (const auto& [id, base] : system_.registry.units()) {
    if (!base || !in_group(*base, group)) continue;
    auto* npc = logic::class_cast<unit::npc_unit_t>(base.get());
    if (!npc) continue;
    const std::int32_t state = npc->passive_28_27_state();
    logic::ai_t& ai = npc->ai_memory();
    // A positive state earns another cycle even after acting, a negative one only if the unit has
    // not acted yet. State 0 or a hugging unit gets none.
    if (state == 0 || hugging_mark(ai) || (state < 0 && acted_mark(ai))) continue;
    logic::take_action_serial();
    reset_for_extra_cycle(ai);
    // Without this collect would still leave the unit out as having acted.
    context_.acted_units.erase(id);
    any = true;
  }
  if (any)
    (valet_group(group) ? system_.turns.block().valet_turn_start_pending
                        : system_.turns.block().enemy_turn_start_pending) = true;
  return any;
}

// Opens the turn of one side: valets get their turn ends, enemies their turn start. The units are
// listed first and handled afterwards, because these calls can take units off the map being
// walked.
void turn_run_t::side_turn_start(const schedule_entry_t& entry)
{
  data::invalidate_player_cache();
  const bool extra = entry.group == 2 || entry.group == 4;
  const std::int32_t cycle = extra ? 2 : 1;
  listed_.clear();
  slowed_.clear();
  for (const auto& [id, base] : system_.registry.units()) {
    if (!base || !in_group(*base, entry.group)) continue;
    const std::shared_ptr<unit::unit_t> unit = as_unit(base);
    logic::ai_t* ai = unit ? ai_of(*unit) : nullptr;
    if (!ai || held_back_mark(*ai) || (enemy_group(entry.group) && excluded_from_turns(*unit))) continue;
    // In a first cycle the filter is not asked, so every remaining unit is listed and the slowed
    // list stays empty; in an extra cycle the filter decides and may fill that list.
    if (!extra || passive_27_phase_filter(slowed_, *unit)) listed_.push_back(unit);
  }
  const std::shared_ptr<unit::unit_t> related = context_.last_actor;
  unit_turns_t& turns = *unit_turns();
  // True only for the short table's entry, where the valets' turn end is not run in full.
  const bool short_entry = entry.phase == 0 && entry.group == 1;
  for (const std::shared_ptr<unit::unit_t>& unit : listed_) {
    // A boss's fall earlier in the walk takes the rest of its side off the
    // map: a unit gone from it has no turn left.
    const auto found = system_.registry.units().find(unit->id);
    // Comparing the pointer as well as the id also rejects a different unit now filed under the
    // same id.
    if (found == system_.registry.units().end() || found->second != unit) continue;
    if (unit->type == unit_type_valet)
      turns.valet_turn_end(orders_, *unit, related.get(), cycle, !short_entry);
    else
      turns.enemy_turn_start(orders_, *unit, related.get(), cycle);
  }
  const bool time_stands = system_.conditions().stw.has_value();
  // While time stands the skip argument is set for enemies only; valets are handled as usual.
  for (const std::shared_ptr<unit::unit_t>& unit : slowed_)
    turns.slowed_turn_end_hp(orders_, *unit, related.get(), unit->type == unit_type_enemy && time_stands);
}

// Refills the participants from scratch for each pass and puts them in acting order. An empty
// result makes run_entry go on to the next entry.
void turn_run_t::collect(std::int32_t group)
{
  participants_.clear();
  if (group == 0) {
    const std::shared_ptr<unit::unit_t> bogey = as_unit(system_.party.bogey());
    if (!bogey || !system_.player_unit()) return;
    bogey->drop_caches();
    // The bogey is put on the player's cell, facing the same way, before it is asked whether it
    // takes part, so the test and its step see the current position.
    bogey->set_position({player_->area().left, player_->area().top});
    bogey->dir = player_->dir;
    if (takes_part(*bogey, resume_, context_.acted_units)) participants_.push_back(bogey);
    return;
  }
  // The map and the acted set both go up by id, so one walk of the set
  // beside the map answers the look-up for every unit filed under its id.
  const std::set<std::int32_t>& acted = context_.acted_units;
  // With acted ids 3 and 7 and units 2, 3 and 5, the iterator waits at 3 for unit 2, matches unit
  // 3, and moves on to 7 for unit 5, which has not acted. A unit whose own id differs from its key
  // is looked up in the set directly.
  auto next_acted = acted.begin();
  for (const auto& [id, base] : system_.registry.units()) {
    while (next_acted != acted.end() && *next_acted < id) ++next_acted;
    if (!base || !in_group(*base, group)) continue;
    const bool has_acted = base->id == id ? next_acted != acted.end() && *next_acted == id : acted.count(base->id) != 0;
    // A unit that acted takes no part; asking first spares the casts.
    if (has_acted) continue;
    unit::unit_t* unit = logic::class_cast<unit::unit_t>(base.get());
    if (unit && takes_part_unless_acted(*unit, resume_)) participants_.push_back(base);
  }
  if (participants_.size() < 2) return;
  if (valet_group(group)) {
    valet_order_context_t order{
        &system_.registry.chain(), {player_->area().left, player_->area().top}, player_.get(), {}};
    insertion_sort(participants_,
                   [&](const unit_ref_t& a, const unit_ref_t& b) { return valet_act_order_less(order, a, b); });
    return;
  }
  // Called before each enemy sort, because the rules object lives for the whole turn while the
  // units' positions change between passes.
  order_rules_.new_sort();
  npc_order_context_t order{player_,
                            order_rules_.room_of({player_->area().left, player_->area().top}),
                            &system_.registry.chain(),
                            &order_rules_,
                            {}};
  sort_npc_act_order(order, participants_);
}

std::int32_t turn_run_t::step(std::int32_t group, unit::unit_t& unit, std::int32_t phase, bool may_act)
{
  return npc_step_entry(group, context_, unit, phase, may_act ? 1 : 0, 0, 0).result;
}

// Lets the participants step until one of them added orders: a unit that
// acted may step once more at once, by its follow-up passive or when its
// step asked for it.
void turn_run_t::step_participants(const schedule_entry_t& entry)
{
  // Drops what is still queued, including reactions take_one_reaction left behind, so that
  // carry_out_reactions handles only those raised by the steps below.
  logic::pending_reactions().clear();
  noted_orders_ = orders_.size();
  noted_acted_ = context_.acted_units.size();
  for (const unit_ref_t& ref : participants_) {
    const std::shared_ptr<unit::unit_t> unit = as_unit(ref.lock());
    if (!unit) continue;
    // Result 1 allows a second step in the same phase through the follow-up passive, which also
    // needs an action by the player; result 2 asks for a step in phase 2 without leave to act.
    // Either needs at least 1 HP, so a unit left with 0.5 gets neither.
    const std::int32_t result = step(entry.group, *unit, entry.phase, true);
    if (result == 1 && unit->hp() >= 1.0 && context_.player_action && unit->has_passive(info::passive_follow_up) &&
        follow_up_accepts(*unit, *context_.player_action, system_))
      step(entry.group, *unit, entry.phase, true);
    else if (result == 2 && unit->hp() >= 1.0)
      step(entry.group, *unit, 2, false);
    // The remaining units are not lost: the added orders make run_entry repeat the entry, which
    // gathers them again.
    if (orders_.size() > noted_orders_ || context_.stop_flag) break;
  }
}

void turn_run_t::carry_out_reactions(std::int32_t group)
{
  std::deque<logic::pending_reaction_t>& queue = logic::pending_reactions();
  while (!queue.empty()) {
    // Copied and removed before it is carried out, since a reaction may queue further ones; the
    // loop runs until these are used up as well.
    const logic::pending_reaction_t reaction = queue.front();
    queue.pop_front();
    const std::shared_ptr<unit::unit_t> unit = reaction.unit.lock();
    const std::shared_ptr<unit::unit_t> target = reaction.target.lock();
    if (!unit || !target) continue;
    if (unit->type == unit_type_player) {
      react(reaction, *unit, *target, true);
    } else if (unit->type == unit_type_valet) {
      // A reaction made during the other side's entries clears the unit's hugging mark; one made
      // during its own side's leaves it. Enemies reacting to valets also raise the reaction flag.
      if (react(reaction, *unit, *target, false) && enemy_group(group))
        if (logic::ai_t* ai = ai_of(*unit)) hugging_mark(*ai) = false;
    } else if (unit->type == unit_type_enemy) {
      if (react(reaction, *unit, *target, false) && valet_group(group)) {
        if (logic::ai_t* ai = ai_of(*unit)) hugging_mark(*ai) = false;
        context_.reaction_flag = true;
      }
    }
  }
}

}  // namespace

// Builds the order list of one turn. A player in no battle gets a list with just the turn-end
// order.
act::order_list_t run_turn(unit::unit_t& player, const turn_command_t& command, bool valets_only, bool resume)
{
  act::order_list_t orders;
  if (!player.system) {
    debug_log("turn: the player's unit is in no battle; the turn only ends");
    orders.push_back(std::make_shared<act::turnend_t>());
    return orders;
  }
  {
    // The inner block destroys the run and then the scope before the list is returned, as both
    // hold references to it.
    turn_scope_t scope(*player.system, orders);
    turn_run_t turn(*player.system, player, orders, scope, resume);
    if (command && !resume) turn.command_part(command);
    turn.schedule(valets_only);
    turn.world_steps();
  }
  return orders;
}

}  // namespace tobiro::battle::turn
