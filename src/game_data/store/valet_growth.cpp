/*
 * Changes a valet's levels, youkon, youriki and youriki rank within their limits, prices the
 * increases in money and carries them over to the other spoofer valets. Levels and youkon sit in
 * the valet itself, while best experience, youriki and rank sit in sections keyed by id. The
 * setters limit the target first and return the change that really took place. Best-experience
 * scopes raise a valet to its best for a time and later put its experience back, so results must
 * be read before they end. Purchases check the price before changing levels or ranks and take the
 * money afterwards.
 */
#include "game_data/store/valet_growth.h"

#include <algorithm>
#include <limits>

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/saturate.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/store_hooks.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"

namespace tobiro::data {

namespace {

// The cap under which a best-experience scope moves a valet.
constexpr std::int32_t scope_level_cap = 32767;

std::int32_t currency() { return get_integer_value(money_entry); }

// Callers compute in 64 bits because the difference of two 32-bit values may not fit in 32; here
// the result saturates.
std::int32_t clamp_to_int32(std::int64_t v)
{
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Target limited to 0 .. limit (a negative limit wins over 0).
std::int32_t limited(std::int32_t target, std::int32_t limit) { return target > limit ? limit : std::max(target, 0); }

// A missing entry reads as 0, which matches store_value removing zeros.
std::int32_t map_value(int_map_section_t& holder, std::int32_t id)
{
  const id_map_t& m = holder.get();
  const auto it = m.find(id);
  return it == m.end() ? 0 : it->second;
}

// A value of 0 is stored by removing the entry.
void store_value(id_map_t& m, std::int32_t id, std::int32_t value)
{
  if (value == 0)
    m.erase(id);
  else
    m[id] = value;
}

bool has_spoofer_record(std::int32_t id)
{
  const info::unitinf_t* unit = find_unitinf(id);
  return unit != nullptr && info::is_spoofer(*unit);
}

// The other spoofer valets, ascending.
std::vector<std::int32_t> other_spoofers(std::int32_t id)
{
  // The ids are gathered before anything changes, so callers can alter the roster while going
  // through the list.
  std::vector<std::int32_t> ids;
  for (const auto& [other, valet] : valet_section_get())
    if (other != id && has_spoofer_record(other)) ids.push_back(other);
  return ids;
}

// The rank bound of the configured ranks: configuration 198, 0 without it.
std::int32_t configured_ranks() { return bt_config_int_clamped(config_youriki_rank_cap, 0, 0, 1000000); }
bool ranks_configured()
{
  const config_value_t* v = bt_config_get(config_youriki_rank_cap);
  return v != nullptr && v->kind != config_value_t::kind_t::empty;
}

// current must be the value stored now, since the result is measured from it. With current 20,
// target 50 and limit 30, it stores 30 and returns 10. An unchanged value returns before the
// section is opened for change.
std::int32_t set_map_value(int_map_section_t& holder, std::int32_t id, std::int32_t current, std::int32_t target,
                           std::int32_t limit)
{
  const std::int32_t t = limited(target, limit);
  if (t == current) return 0;
  store_value(holder.for_change(), id, t);
  return clamp_to_int32(std::int64_t{t} - current);
}

void share_level_after_buildup(const info::unitinf_t& unit, std::vector<best_exp_scope_t>& scopes)
{
  if (!info::is_spoofer(unit)) return;
  const valet_t* source = find_valet_for_reading(unit.id);
  if (source == nullptr) return;
  // Taken by value, so the loop does not rely on source once the section is opened for change.
  const level_state copied = source->level_state;
  const std::int32_t best = best_experience(unit.id);
  game_data_store().bexp.mark_changed();
  valet_section_for_change();
  for (std::int32_t other : other_spoofers(unit.id)) {
    // The scope has to open before the best and the levels are overwritten, because it remembers
    // the other valet's own experience. When it ends, it raises the stored best to the copied
    // experience if that is higher and then puts the remembered experience back.
    scopes.emplace_back(other, true);
    store_value(game_data_store().bexp.for_change(), other, best);
    info::level_result_t out;
    assign_level_state(*find_valet(other), out, copied);
  }
}

}  // namespace

// With the next level at 500 and the experience at 420 the answer is 80. It is 0 for a missing
// valet, at the level cap and when the next level cannot be reached.
std::int32_t valet_remain_exp(std::int32_t id)
{
  const valet_t* v = find_valet_for_reading(id);
  if (v == nullptr || v->level_state.level >= valet_level_cap()) return 0;
  const std::int32_t next = exp_for_level(saturating_add(v->level_state.level, 1));
  if (next == unreachable_experience) return 0;
  return clamp_to_int32(std::max<std::int64_t>(std::int64_t{next} - v->level_state.experience, 0));
}

std::int32_t valet_best_level(const valet_t& valet)
{
  // The best experience is turned into a level on a scratch state, so asking does not move the
  // valet.
  level_state scratch{};
  info::level_result_t out;
  set_experience(scratch, out, best_experience(valet.id), level_cap(0));
  return std::max(scratch.level, valet.level_state.level);
}

std::int32_t valet_best_level(std::int32_t id)
{
  const valet_t* v = find_valet_for_reading(id);
  return v ? valet_best_level(*v) : 0;
}

void note_valet_best(const valet_t& valet)
{
  // Leaving early avoids creating an entry of 0, since the lookup below inserts a missing id.
  if (valet.level_state.experience == 0) return;
  std::int32_t& best = game_data_store().bexp.for_change()[valet.id];
  best = std::max(best, valet.level_state.experience);
}

void note_valet_best(std::int32_t id)
{
  if (const valet_t* v = find_valet_for_reading(id)) note_valet_best(*v);
}

// The state is taken over whole, with no limit applied. A new best is tested before a higher
// level: going from level 5 to 8 while the best goes from 6 to 8 gives 2. With the best staying at
// 9 the same rise gives 1. A lower level gives -1, and no change gives zeros.
info::level_result_t& assign_level_state(valet_t& valet, info::level_result_t& out, const level_state& state)
{
  const level_state old = valet.level_state;
  valet.level_state = state;
  if (old.best_level < state.best_level)
    out = {2, old.best_level, state.best_level};
  else if (old.level < state.level)
    out = {1, old.best_level, state.best_level};
  else if (old.level > state.level)
    out = {-1, old.best_level, state.best_level};
  else
    out = {0, 0, 0};
  return out;
}

info::level_result_t& add_valet_exp(valet_t& valet, info::level_result_t& out, std::int32_t amount)
{
  return set_experience(valet.level_state, out, saturating_add(valet.level_state.experience, amount),
                        valet_level_cap());
}

void clamp_valet_exp(valet_t& valet, bool reset) { clamp_experience(valet.level_state, reset); }

best_exp_scope_t::best_exp_scope_t(std::int32_t id, bool note) : id_(id), note_(note)
{
  valet_t* v = find_valet(id);
  if (v == nullptr) return;
  // Remembered for end(). A valet at 300 with a best of 900 stands at 900 during the scope and is
  // set back to 300 after it.
  experience_ = v->level_state.experience;
  info::level_result_t out;
  // A best never noted (a new valet at its first level) is no lower than
  // where the valet stands: standing it lower would sell it levels it has.
  set_experience(v->level_state, out, std::max(best_experience(id), experience_), scope_level_cap);
}

best_exp_scope_t::best_exp_scope_t(best_exp_scope_t&& other) noexcept
    : id_(other.id_), experience_(other.experience_), note_(other.note_)
{
  // Scopes move when the vector holding them grows. With id 0 the emptied one does nothing in
  // end(), so the experience is put back only by the new owner.
  other.id_ = 0;
}

void best_exp_scope_t::end()
{
  if (id_ == 0) return;
  // The id is cleared before the work, so a second call returns at once.
  const std::int32_t id = id_;
  id_ = 0;
  valet_t* v = find_valet(id);
  if (v == nullptr) return;
  // This must come before the experience is put back, while the valet still stands at the value it
  // reached in the scope.
  if (note_) note_valet_best(*v);
  info::level_result_t out;
  set_experience(v->level_state, out, experience_, scope_level_cap);
}

// Element n is the total price of n steps up from the best level, and element 0 is 0. With best
// level 4, cap 6 and table entries of 100 for level 5 and 150 for level 6, the list is 0, 100,
// 250. With 200 money and affordable_only set it ends after 100. An empty list means that no step
// is possible.
std::vector<std::int32_t> valet_buildup_costs(std::int32_t id, bool affordable_only)
{
  const valet_t* v = find_valet_for_reading(id);
  if (v == nullptr) return {};
  const std::span<const std::int32_t> table = buildup_cost_table();
  if (table.empty()) return {};
  const std::int64_t last = static_cast<std::int64_t>(table.size()) - 1;
  const std::int64_t from = std::max(valet_best_level(*v), 0);
  // The table is indexed by the level reached, so its last index bounds the levels as well as the
  // cap does.
  const std::int64_t to = std::min<std::int64_t>(valet_level_cap(), last);
  if (to < from || from >= to || from >= last) return {};
  const std::int32_t money = currency();
  std::vector<std::int32_t> costs{0};
  for (std::int64_t k = from + 1; k <= to; ++k) {
    const std::int32_t total = saturating_add(costs.back(), table[static_cast<std::size_t>(k)]);
    if (affordable_only && total > money) break;
    costs.push_back(total);
  }
  return costs;
}

buildup_result_t build_up_valet(std::int32_t id, std::int32_t steps)
{
  if (id == 0 || steps < 1 || find_valet(id) == nullptr) return {};
  const std::vector<std::int32_t> costs = valet_buildup_costs(id, false);
  // The list also bounds the steps: three totals allow one or two steps, and a third is refused.
  if (static_cast<std::size_t>(steps) >= costs.size()) return {};
  const std::int32_t price = costs[static_cast<std::size_t>(steps)];
  if (price > currency()) return {};

  // From here the valet stands at its best experience, so the steps count from there, as the
  // prices do. The refusals above come before the scope and leave the levels and the money alone.
  best_exp_scope_t own(id, true);
  valet_t& valet = *find_valet(id);
  level_state& s = valet.level_state;
  const std::int32_t cap = valet_level_cap();
  const std::int32_t level0 = s.level;
  const std::int32_t best0 = valet_best_level(valet);
  const std::int32_t target = saturating_add(level0, steps);
  // Experience beyond the start of the current level is carried over: 1030 in a level that starts
  // at 1000 keeps 30 to add to the new level.
  const std::int32_t progress =
      clamp_to_int32(std::max<std::int64_t>(std::int64_t{s.experience} - exp_for_level(level0), 0));
  info::level_result_t out;
  set_valet_level(valet, out, target, false);
  if (progress > 0) {
    add_valet_exp(valet, out, progress);
    // Progress that passes the new level stays at the top of its range.
    if (s.level > target) set_valet_level(valet, out, target, false);
  }
  if (level0 < cap && s.level >= cap) clamp_valet_exp(valet, true);
  std::vector<best_exp_scope_t> others;
  // The sharing copies the valet's levels as they stand, so it has to run before the valet's own
  // scope ends.
  if (const info::unitinf_t* unit = find_unitinf(id)) share_level_after_buildup(*unit, others);
  set_integer_value(money_entry, saturating_add(currency(), -price));

  buildup_result_t result;
  const std::int32_t level = s.level;
  // 2 means that the level passed the former best, 1 that it only rose, 0 that it stayed and -1
  // that it fell.
  result.change.kind = level0 < level ? (best0 < level ? 2 : 1) : level0 == level ? 0 : -1;
  result.change.old_value = best0;
  result.change.new_value = valet_best_level(valet);
  result.done = true;
  // The scopes end only after the result is filled in, because ending them sets the experience
  // back and s.level with it.
  for (best_exp_scope_t& scope : others) scope.end();
  own.end();
  return result;
}

std::int32_t player_youkon() { return get_integer_value(youkon_entry); }

std::int32_t set_youkon(std::int32_t amount)
{
  const std::int32_t old = player_youkon();
  // A negative configured cap counts as 0.
  const std::int32_t cap = std::max(bt_config_int_or(config_youkon_cap, 999), 0);
  const std::int32_t now = limited(amount, cap);
  set_integer_value(youkon_entry, now);
  return clamp_to_int32(std::int64_t{now} - old);
}

std::int32_t valet_youkon(std::int32_t id, std::int32_t i)
{
  const valet_t* v = find_valet_for_reading(id);
  if (v == nullptr || i < 0 || i > 4) return 0;
  if (i == 4) return clamp_to_int32(std::int64_t{v->youkon[1]} + v->youkon[2] + v->youkon[3]);
  return v->youkon[static_cast<std::size_t>(i)];
}

std::int32_t youkon_limit(std::int32_t id, std::int32_t i)
{
  const valet_t* v = find_valet_for_reading(id);
  return v == nullptr || i < 0 ? 0 : youkon_limit(*v, static_cast<std::size_t>(i));
}

std::int32_t set_valet_youkon(std::int32_t id, std::int32_t i, std::int32_t target)
{
  valet_t* v = find_valet(id);
  // Index 4 is refused, as a sum cannot be set.
  if (v == nullptr || i < 0 || i > 3) return 0;
  const std::size_t index = static_cast<std::size_t>(i);
  const std::int32_t old = v->youkon[index];
  v->youkon[index] = limited(target, youkon_limit(*v, index));
  return clamp_to_int32(std::int64_t{v->youkon[index]} - old);
}

std::int32_t set_youkon_price(const valet_t& valet, std::int32_t i, std::int32_t target)
{
  if (i < 0 || i > 3) return 0;
  const std::size_t index = static_cast<std::size_t>(i);
  // Only the rise that the limit allows is charged: from 10 towards 50 with a limit of 30 it is 20
  // steps, so 100 at a step cost of 5. Lowering costs nothing.
  const std::int64_t d = std::int64_t{limited(target, youkon_limit(valet, index))} - valet.youkon[index];
  if (d <= 0) return 0;
  return clamp_to_int32(std::max<std::int64_t>(d * bt_config_int_or(config_youkon_step_cost, 0), 0));
}

std::int32_t add_youkon_price(std::int32_t id, std::int32_t i, std::int32_t amount)
{
  const valet_t* v = find_valet_for_reading(id);
  if (amount == 0 || v == nullptr || i < 0 || i > 3) return 0;
  return set_youkon_price(*v, i, saturating_add(v->youkon[static_cast<std::size_t>(i)], amount));
}

std::int32_t youriki_limit()
{
  if (!ranks_configured()) return 0;
  std::int32_t limit = 0;
  // The largest requirement over all the ranks is taken, so a later rank that asks for less does
  // not lower the limit.
  for (std::int32_t r = 1; r <= configured_ranks(); ++r)
    limit = std::max(limit, bt_config_int_or(config_youriki_needed_first + config_youriki_stride * r, 0));
  return limit;
}

std::int32_t youriki_needed(std::int32_t rank)
{
  if (rank < 1 || !ranks_configured() || rank > configured_ranks()) return 0;
  return bt_config_int_or(config_youriki_needed_first + config_youriki_stride * rank, 0);
}

std::int32_t valet_youriki(std::int32_t id) { return map_value(game_data_store().vyriki, id); }
std::int32_t valet_youriki_rank(std::int32_t id) { return map_value(game_data_store().ryriki, id); }

std::int32_t set_valet_youriki(std::int32_t id, std::int32_t target)
{
  if (id == 0) return 0;
  return set_map_value(game_data_store().vyriki, id, valet_youriki(id), target, youriki_limit());
}

std::int32_t valet_youriki_rank_limit(std::int32_t id)
{
  const info::masterinf_t* master = find_masterinf(id);
  if (master == nullptr) return 0;
  std::int32_t limit = 0;
  // An open entry allows ranks up to its high level, while another entry with a skill lifts the
  // limit to 32767 and leaves the decision to the configured cap. Open entries reaching 3 and 5
  // under a cap of 10 give 5; one more entry that is not open makes it 10.
  for (const info::skill_entry_t& e : master->entries)
    if (e.skill_id != 0)
      limit = std::max<std::int32_t>(limit, e.low_level == info::skill_level_open ? e.high_level : 32767);
  return std::min(limit, bt_config_int_or(config_youriki_rank_cap, 0));
}

std::int32_t valet_youriki_rank_skill(std::int32_t id, std::int32_t rank)
{
  if (id == 0 || rank < 1 || rank > 15) return 0;
  const info::masterinf_t* master = find_masterinf(id);
  if (master == nullptr) return 0;
  // The first open entry for the rank wins, and 0 means that the rank opens no skill.
  for (const info::skill_entry_t& e : master->entries)
    if (e.low_level == info::skill_level_open && e.high_level == rank) return e.skill_id;
  return 0;
}

std::int32_t set_valet_youriki_rank(std::int32_t id, std::int32_t target)
{
  if (id == 0) return 0;
  return set_map_value(game_data_store().ryriki, id, valet_youriki_rank(id), target, valet_youriki_rank_limit(id));
}

rank_quote_t try_youriki_rank(std::int32_t id, std::int32_t current, std::int32_t target)
{
  rank_quote_t q;
  q.rank = limited(target, valet_youriki_rank_limit(id));
  q.required = bt_config_int_or(config_youriki_needed_first + config_youriki_stride * q.rank, 0);
  // 0 means no change, 1 that the target is met in full and -1 that the limit altered it.
  q.status = current == q.rank ? 0 : q.rank == target ? 1 : -1;
  std::int64_t cost = 0;
  // Each rank passed is paid for: going from 2 to 5 adds the prices of ranks 3, 4 and 5. Going
  // down costs nothing.
  for (std::int64_t r = std::int64_t{current} + 1; r <= q.rank; ++r)
    cost += bt_config_int_or(static_cast<std::int32_t>(config_youriki_price_first + config_youriki_stride * r), 0);
  q.cost = clamp_to_int32(cost);
  // Too little money or youriki also turns the status to 0, but rank, required and cost keep the
  // quoted values.
  if (q.status != 0 && (currency() < q.cost || valet_youriki(id) < q.required)) q.status = 0;
  return q;
}

bool buy_youriki_rank(std::int32_t id, std::int32_t ranks)
{
  if (id == 0 || ranks <= 0) return false;
  const std::int32_t current = valet_youriki_rank(id);
  const rank_quote_t q = try_youriki_rank(id, current, saturating_add(current, ranks));
  // The decision rests on the quoted numbers and not on the status, so a rank cut by the limit is
  // still bought: asking for 5 ranks from 2 under a limit of 4 buys rank 4 and pays for two.
  if (q.rank <= current || valet_youriki(id) < q.required || q.cost > currency()) return false;
  set_valet_youriki_rank(id, q.rank);
  // Sharing reads the rank back from its section, so the new rank must be stored first.
  if (const info::unitinf_t* unit = find_unitinf(id)) share_youriki_and_rank(*unit);
  set_integer_value(money_entry, saturating_add(currency(), -q.cost));
  return true;
}

add_valet_result_t add_valet_by_capture(std::int32_t id, std::int32_t requested_level)
{
  const add_valet_result_t added = add_valet(id, requested_level);
  // A failed add leaves the cvalet entry and the other spoofers as they are.
  if (added.valet != nullptr) {
    game_data_store().cvalet.for_change().erase(id);
    normalize_spoofers();
  }
  return added;
}

void share_youkon(std::int32_t id)
{
  if (!has_spoofer_record(id)) return;
  const valet_t* source = find_valet_for_reading(id);
  if (source == nullptr) return;
  const std::array<std::int32_t, 4> taken = source->youkon;
  valet_section_for_change();
  for (std::int32_t other : other_spoofers(id)) {
    valet_t& v = *find_valet(other);
    // Index 0 is not shared. Each receiver's own limit applies, so it can end below the source.
    for (std::size_t i = 1; i <= 3; ++i) v.youkon[i] = limited(taken[i], youkon_limit(v, i));
  }
}

void share_youriki_and_rank(const info::unitinf_t& unit)
{
  if (!info::is_spoofer(unit)) return;
  const std::int32_t youriki = valet_youriki(unit.id);
  const std::int32_t rank = valet_youriki_rank(unit.id);
  for (std::int32_t other : other_spoofers(unit.id)) {
    // The setters apply each receiver's own limits, so the shared values can arrive smaller.
    set_valet_youriki(other, youriki);
    set_valet_youriki_rank(other, rank);
  }
}

// Brings all the spoofers in the roster to the same values. Each maximum is taken by itself, so
// the result can mix valets: youkon lines of 5, 1 and 2, 4 become 5, 4 for both, as far as their
// limits allow.
void normalize_spoofers()
{
  struct maxima_t {
    level_state levels{1, 1, 0};
    std::int32_t best_experience = 0;
    std::array<std::int32_t, 4> youkon{};
    std::int32_t youriki = 0;
    std::int32_t rank = 0;
  } most;
  std::vector<std::int32_t> collected;
  for (const auto& [id, valet] : valet_section_get()) {
    if (!has_spoofer_record(id)) continue;
    collected.push_back(id);
    most.levels.level = std::max(most.levels.level, valet.level_state.level);
    most.levels.best_level = std::max(most.levels.best_level, valet.level_state.best_level);
    most.levels.experience = std::max(most.levels.experience, valet.level_state.experience);
    most.best_experience = std::max(most.best_experience, best_experience(id));
    for (std::size_t i = 1; i <= 3; ++i) most.youkon[i] = std::max(most.youkon[i], valet.youkon[i]);
    most.youriki = std::max(most.youriki, valet_youriki(id));
    most.rank = std::max(most.rank, valet_youriki_rank(id));
  }
  // A lone spoofer brings in the first two members of its group.
  if (collected.size() == 1) {
    // Ids already collected are skipped. A lone 1237 brings in 1230 and then 1233. The newcomers
    // do not add to the maxima, which were taken above, but receive them below.
    const auto bring_in = [&](std::int32_t id) {
      if (std::find(collected.begin(), collected.end(), id) != collected.end()) return;
      if (add_valet(id, std::numeric_limits<std::int32_t>::max()).valet != nullptr) collected.push_back(id);
    };
    bring_in(collected.front() / 10 * 10);
    const std::int32_t smallest = *std::min_element(collected.begin(), collected.end());
    bring_in(smallest == 0 ? 0 : smallest / 10 * 10 + 3);
  }
  // Without spoofers the function leaves before it marks any section as changed.
  if (collected.empty()) return;
  std::sort(collected.begin(), collected.end());
  valet_section_for_change();
  game_data_store().bexp.mark_changed();
  for (std::int32_t id : collected) {
    valet_t* v = find_valet(id);
    if (v == nullptr) continue;
    info::level_result_t out;
    assign_level_state(*v, out, most.levels);
    store_value(game_data_store().bexp.for_change(), id, most.best_experience);
    for (std::size_t i = 1; i <= 3; ++i) v->youkon[i] = limited(most.youkon[i], youkon_limit(*v, i));
    if (id != 0) {
      set_valet_youriki(id, most.youriki);
      set_valet_youriki_rank(id, most.rank);
    }
  }
}

}  // namespace tobiro::data
