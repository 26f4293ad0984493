/*
 * Keeps an enemy's changing state in one status block and moves it to and from saved bytes. Reads
 * go through status() and changes through status_for_change(), both of which decode first; the
 * latter also marks the bytes stale, so that save() encodes again only after a change. The passive
 * map and the sight range are cached apart from the status and last until drop_caches(). Level,
 * HP, item and money methods all work on this one block.
 */
#include "battle/unit/enemy_unit.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <typeinfo>

#include "battle/system/battle_system.h"
#include "battle/system/saved_values.h"
#include "battle/unit/visibility_rule.h"
#include "foundation/logstream.h"
#include "game_data/bt_config.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/configured_draws.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/unit_passives.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {

namespace {

constexpr std::int32_t enemy_level_cap = 32767;
constexpr std::uint32_t enemy_flag_b = 0x400;
constexpr std::uint32_t reseed_mark = 0x200;

bool never_clamped(const info::unitinf_t* record) { return record && (record->flags69 & 0x40); }

// A carried item as an enemy holds it: individual items keep no count.
data::item_t carried(data::item_t item)
{
  if (item.individual()) item.set_count(0);
  return item;
}

// An item dropped to an enemy: one piece, individual for weapons, armour
// and accessories.
data::item_t drop_item(const info::unitinf_t& record)
{
  const bool individual = record.type >= 7 && record.type <= 9;
  data::item_t item;
  item.id = record.id;
  item.record = &record;
  item.flags = individual ? data::item_flag_individual : 0;
  item.set_count(individual ? 0 : 1);
  return item;
}

// A saved item may only be carried when its kind is known and a stack has
// something in it.
bool acceptable_saved_item(const data::item_t& item)
{
  if (item.id != 0 && item.record && (item.individual() || item.owner_or_count > 0)) return true;
  LOG::logstream_instance() << u"a saved enemy's item " << item.id << u" is dropped: unknown or empty" << LOG::endl;
  return false;
}

// Missing, wrongly typed and unreadable elements all give nullopt, so decode() can put a default
// in place of each one and a short array still loads.
std::optional<std::int32_t> int_at(const tdx_value_t::array_t& a, std::size_t i)
{
  if (i >= a.size() || !a[i].is_slice()) return std::nullopt;
  const auto r = tdx_read_int32(a[i].tag(), a[i].buffer_end(), a[i].string_table());
  return r.valid ? std::optional<std::int32_t>(r.value) : std::nullopt;
}

std::optional<double> double_at(const tdx_value_t::array_t& a, std::size_t i)
{
  if (i >= a.size() || !a[i].is_slice()) return std::nullopt;
  const auto r = tdx_read_double(a[i].tag(), a[i].buffer_end(), a[i].string_table());
  return r.valid ? std::optional<double>(r.value) : std::nullopt;
}

data::item_t read_item(const tdx_value_t::array_t& elements)
{
  data::item_t item;
  item.read(elements);
  return item;
}

}  // namespace

void enemy_unit_t::reseed()
{
  if (!(type_word() & reseed_mark)) return;
  reseed_stream(stream);
  logic::ai_t& memory = ai_memory();
  for (logic::generator_t* g : {&memory.rng0, &memory.rng1, &memory.rng2, &memory.rng3}) reseed_stream(*g);
  if (memory.extra_rng) reseed_stream(*memory.extra_rng);
}

// The status block starts out as decoded and the saved bytes as stale, so a new enemy works on its
// defaults directly and its first save encodes them.
enemy_unit_t::enemy_unit_t(const unit_init_t& init, std::int32_t start_level) : npc_unit_t(init)
{
  reseed();
  info::level_result_t ignored{};
  data::apply_level_change(status_.level, ignored, start_level, enemy_level_cap, false);
  status_.base_level = start_level;
  // The base class version is named on purpose: this class's max_hp() is at least the current HP,
  // which still holds its huge starting value here and would be returned unchanged.
  status_.hp = unit_t::max_hp();

  const bool plain = (type_word() & (0x200 | 0x400 | 0x04 | 0x08)) == 0 && record && !(record->flags70 & 0x80) &&
                     current_record && !(current_record->flags70 & 0x02);
  // The chance is drawn only for a plain enemy and the item only after the chance succeeds, so
  // other enemies use up nothing from the ritem stream. An id without a record leaves the enemy
  // empty-handed.
  if (plain && system &&
      Xorshift::chance(data::bt_config_double_or(data::config_enemy_drop_chance, 0.0), system->streams.ritem)) {
    const std::int32_t id = data::bt_config_weighted_choice(data::configured_table::first, system->streams.ritem);
    if (const info::unitinf_t* drop = data::find_unitinf(id)) status_.items.push_back(drop_item(*drop));
  }
  start_lurking();
}

enemy_unit_t::enemy_unit_t(const unit_init_t& init, std::vector<std::uint8_t> saved)
    : npc_unit_t(init), decoded_(false), saved_(std::move(saved)), saved_current_(true)
{
  // Decoding must come before the flag is cleared, because decode() ignores the bytes once they
  // are marked stale and would leave only defaults. The flag is then cleared since the lines below
  // may change the status.
  decode();
  saved_current_ = false;
  data::clamp_experience(status_.level, false);
  status_.level.best_level = std::max(status_.level.best_level, status_.level.level);
  if (status_.transformed_race != 0)
    if (const info::unitinf_t* switched = data::find_unitinf(status_.transformed_race))
      switch_record(*switched, false, false);
  start_lurking();
}

void enemy_unit_t::decode() const
{
  if (decoded_) return;
  // Set before reading, so bytes that fail to parse leave the defaults in place and are not parsed
  // again.
  decoded_ = true;
  status_ = enemy_status_t{};
  if (!saved_current_ || saved_.empty()) return;
  tdx_cursor cursor = saved_.data();
  const tdx_value_t root = tdx_parse(cursor, saved_.data() + saved_.size(), false);
  const tdx_value_t::array_t* a = root.array();
  if (!a) return;
  std::size_t at = 0;
  // The conditions come first, and the offsets below count from where `at` stands after them. They
  // must match the order in which save() writes.
  data::decode_conditions(status_.conditions, *a, at);
  status_.level.level = int_at(*a, at).value_or(1);
  status_.level.best_level = int_at(*a, at + 1).value_or(1);
  status_.hp = double_at(*a, at + 2).value_or(status_.hp);
  // A bare item id, used only when the array ends before the item element at `at + 5`. save() puts
  // 0 here to keep the later positions in place.
  const std::int32_t old_item = int_at(*a, at + 3).value_or(0);
  status_.transformed_race = int_at(*a, at + 4).value_or(0);
  const std::size_t items_at = at + 5;
  if (items_at < a->size()) {
    if (const tdx_value_t::array_t* items = (*a)[items_at].array(); items && !items->empty()) {
      // A leading string marks a list with one array per item; without it the array is itself the
      // single item. An element that is no array means nothing is carried.
      if ((*items)[0].is_string()) {
        for (std::size_t i = 1; i < items->size(); ++i)
          if (const tdx_value_t::array_t* one = (*items)[i].array()) {
            data::item_t item = read_item(*one);
            if (acceptable_saved_item(item)) status_.items.push_back(item);
          }
      } else if (data::item_t item = read_item(*items); acceptable_saved_item(item)) {
        status_.items.push_back(item);
      }
    }
  } else if (old_item != 0) {
    if (const info::unitinf_t* drop = data::find_unitinf(old_item)) status_.items.push_back(drop_item(*drop));
  }
  status_.base_level = int_at(*a, at + 6).value_or(status_.level.level);
  // An element that does not read as an integer leaves money_set false, so money() goes on
  // answering with the caller's amount.
  if (const auto money = int_at(*a, at + 7)) {
    status_.money = *money;
    status_.money_set = true;
  }
}

const enemy_status_t& enemy_unit_t::status() const
{
  decode();
  return status_;
}

// Call this again for each change instead of keeping the reference: save() marks the bytes
// current, and a later write through an old reference would be missing from the next save.
enemy_status_t& enemy_unit_t::status_for_change()
{
  decode();
  saved_current_ = false;
  return status_;
}

void enemy_unit_t::save(tdx_writer_t& group) const
{
  unit_t::save(group);
  if (!saved_current_) {
    const enemy_status_t& s = status();
    tdx_writer_t root = tdx_writer_begin_array();
    data::encode_conditions(s.conditions, root);
    tdx_writer_put_int(root, s.level.level);
    tdx_writer_put_int(root, s.level.best_level);
    tdx_writer_put_double(root, s.hp);
    tdx_writer_put_int(root, 0);
    tdx_writer_put_int(root, s.transformed_race);
    // The empty case still writes an element, so that the base level and the money stay at offsets
    // 6 and 7.
    if (s.items.empty()) {
      tdx_writer_put_null(root);
    } else if (s.items.size() == 1) {
      s.items.front().write(root);
    } else {
      tdx_writer_t list = tdx_writer_child_array(root);
      list.put_string("");
      for (const data::item_t& item : s.items) item.write(list);
      tdx_writer_end(list);
    }
    tdx_writer_put_int(root, s.base_level);
    if (s.money_set)
      tdx_writer_put_int(root, s.money);
    else
      tdx_writer_put_null(root);
    saved_.clear();
    root.finish(saved_);
    // Until the next status_for_change(), further saves write these same bytes again without
    // encoding.
    saved_current_ = true;
  }
  group.key("npc");
  group.binary(saved_.data(), saved_.data() + saved_.size());
}

std::int32_t enemy_unit_t::visibility_step(bool force) { return visibility_rule()->visibility_step(*this, force); }

// An enemy whose area begins at a negative x is not visible, hidden or not, unless bit 0x100 of
// its type word is set.
bool enemy_unit_t::is_visible() const
{
  if (!(type_word() & 0x100) && area().left < 0) return false;
  return !is_hidden();
}

info::level_result_t enemy_unit_t::set_level(std::int32_t new_level)
{
  info::level_result_t result{};
  enemy_status_t& s = status_for_change();
  const std::int32_t old = s.level.level;
  if (new_level == old) return result;
  data::apply_level_change(s.level, result, new_level, enemy_level_cap, new_level < old);
  // The base level moves by the change that really took place, not by the one asked for. With
  // level 10 and base 8, a rise to 13 gives base 11.
  s.base_level += s.level.level - old;
  if (result.kind == 2) drop_caches();
  return result;
}

// Unless bit 0x02 of flags70 is set, HP above the computed maximum raises the maximum with it:
// computed 50 and held 80 give 80. computed_max_hp() leaves the held HP out.
double enemy_unit_t::max_hp() const
{
  if (current_record && (current_record->flags70 & 0x02)) return never_clamped(current_record) ? 1.0 : unit_t::max_hp();
  return std::max(unit_t::max_hp(), status().hp);
}

double enemy_unit_t::computed_max_hp() const { return never_clamped(current_record) ? 1.0 : unit_t::max_hp(); }

bool enemy_unit_t::set_hp_within(double value, bool clamp, double maximum)
{
  // At or above 99999 the value stands for the maximum; taken as "at most
  // the maximum", so damage to an enemy already that strong never heals it.
  if (value >= 99999.0) value = std::min(value, maximum);
  enemy_status_t& s = status_for_change();
  // With 30 held and a maximum of 50, a clamped 70 stores 50 and answers false; unclamped, it
  // stores 70 and answers true. A value not above the held HP is stored as it is, so the clamp
  // touches only healing.
  if (clamp && value > s.hp && !never_clamped(current_record)) {
    s.hp = std::min(maximum, value);
    return false;
  }
  s.hp = value;
  return value > maximum;
}

bool enemy_unit_t::set_hp(double value, bool clamp) { return set_hp_within(value, clamp, max_hp()); }

// The pinch threshold grows with the level. With the default settings it is 0.1 at level 1, about
// 0.2 at level 34 and 0.4 from level 100 on, so at level 34 an enemy with 19 of 100 HP is pinched
// and one with 25 is not.
bool enemy_unit_t::is_pinched() const
{
  if (type_word() & 0x200) return unit_t::is_pinched();
  const double hp_now = hp();
  if (hp_now < 1.0) return true;
  // At least 1, so the division below cannot be by zero.
  const double m = std::max(1.0, max_hp());
  const double ratio = std::min(hp_now, m) / m;
  const double high = data::bt_config_double_or(data::config_enemy_pinch_high, 0.4);
  const double low = data::bt_config_double_or(data::config_enemy_pinch_low, 0.1);
  double t = high == low ? low : low + double(level() - 1) / 99.0 * (high - low);
  // Holds the threshold at its end value beyond level 100. The bounds are sorted because the
  // settings may give a high below the low, and std::clamp needs them in order.
  t = std::clamp(t, std::min(low, high), std::max(low, high));
  return t >= ratio;
}

sight_t enemy_unit_t::sight_range() const
{
  if (has_passive(info::passive_unlimited_sight)) return {0, true};
  // Zero means not read yet, so a configured 0 is looked up on each call. The passive is asked
  // before the cache and is thus never masked by it.
  if (sight_cache_ == 0) sight_cache_ = data::bt_config_int_or(data::config_sight_range, 2);
  return {sight_cache_, false};
}

void enemy_unit_t::equipment_bonuses(stats_t& out, const stats_t&) const { out = {}; }

bool enemy_unit_t::switch_record(const info::unitinf_t& to, bool flag_a, bool form)
{
  bool changed = unit_t::switch_record(to, flag_a, form);
  // This bit is among those passive_source() builds from, so a change of the bit alone must also
  // drop the cached map.
  if (flag_a != ((type_word() & enemy_flag_b) != 0)) {
    set_type_word(flag_a ? type_word() | enemy_flag_b : type_word() & ~enemy_flag_b);
    drop_caches();
    changed = true;
  }
  if (!changed) return false;
  const bool same = record && current_record && record->id == current_record->id;
  // Zero stands for the enemy's own record, so switching back clears the race and a restored enemy
  // then skips the switch in its constructor.
  status_for_change().transformed_race = same || !current_record ? 0 : current_record->id;
  return true;
}

data::shared_passive_map_t enemy_unit_t::passive_source() const
{
  // Built once and then reused, so whatever alters the current record, the skills or the type word
  // bits in 0x40C has to call drop_caches(). Without a current record the answer is null and
  // nothing is cached.
  if (own_object_ || !current_record) return own_object_;
  const bool flagged = (type_word() & 0x40C) != 0;
  const skill_list_t& skills = const_cast<enemy_unit_t*>(this)->skill_list(nullptr);
  data::shared_passive_map_t built;
  data::cached_unit_object(built, *current_record, skills.items, flagged);
  own_object_ = std::move(built);
  return own_object_;
}

bool enemy_unit_t::own_passive(std::int32_t kind) const
{
  // The map this class builds stays here until drop_caches. Until it is
  // built, or for a class that gives its passives another way, the question
  // goes through passive_source.
  if (!own_object_ || typeid(*this) != typeid(enemy_unit_t)) return unit_t::own_passive(kind);
  return own_object_->find(kind) != own_object_->end();
}

void enemy_unit_t::drop_caches()
{
  own_object_.reset();
  sight_cache_ = 0;
  unit_t::drop_caches();
}

void enemy_unit_t::push_item_front(const data::item_t& item)
{
  if (item.id == 0) return;
  status_for_change().items.push_front(carried(item));
}

bool enemy_unit_t::any_item(const std::function<bool(const data::item_t&)>& test) const
{
  const auto& items = status().items;
  return std::any_of(items.begin(), items.end(), test);
}

// Searches from the front, so the item pushed last is tested first. The copy is made before the
// erase, which invalidates the iterator. The saved bytes become stale even when nothing passes.
data::item_t enemy_unit_t::take_item_if(const std::function<bool(const data::item_t&)>& test)
{
  auto& items = status_for_change().items;
  const auto it = std::find_if(items.begin(), items.end(), test);
  if (it == items.end()) return {};
  data::item_t taken = *it;
  items.erase(it);
  return taken;
}

std::deque<data::item_t> enemy_unit_t::take_queue() { return std::exchange(status_for_change().items, {}); }

std::int32_t enemy_unit_t::money(std::int32_t unset_amount) const
{
  const enemy_status_t& s = status();
  return s.money_set ? std::max(0, s.money) : unset_amount;
}

// The sum is made in 64 bits so that it cannot overflow: 2147483600 held plus 100 stores
// 2147483647 and answers 47. Unset money counts as 0 here, and the first amount added fixes it as
// set; adding 0 leaves it unset.
std::int32_t enemy_unit_t::add_money(std::int32_t amount)
{
  const enemy_status_t& s = status();
  const std::int64_t held = s.money_set ? std::max(0, s.money) : 0;
  if (amount < 0) return 0;
  const std::int64_t sum = std::min<std::int64_t>(held + amount, INT_MAX);
  if (sum <= held) return 0;
  enemy_status_t& changed = status_for_change();
  changed.money = std::int32_t(sum);
  changed.money_set = true;
  return std::int32_t(sum - held);
}

// Unset money starts from the rule amount: rule 100 and amount 30 store 70 and answer 30. With 20
// set, rule 100 and amount 50, the enemy is left with 0 and the answer is 20, what it really had.
std::int32_t enemy_unit_t::lose_money(std::int32_t rule_amount, std::int32_t amount)
{
  const std::int32_t held = money(rule_amount);
  const std::int32_t lost = std::min(std::max(0, amount), std::max(0, rule_amount));
  const std::int32_t left = std::max(0, held - lost);
  if (held - left <= 0) return 0;
  enemy_status_t& s = status_for_change();
  s.money = left;
  s.money_set = true;
  return held - left;
}

std::int32_t enemy_unit_t::take_all_money()
{
  const enemy_status_t& s = status();
  if (!s.money_set || s.money <= 0) return 0;
  // The money stays set at 0, so money() then answers 0 and no longer the caller's amount. Money
  // never set is not taken here and stays unset.
  return std::exchange(status_for_change().money, 0);
}

}  // namespace tobiro::battle::unit
