/*
 * Builds units from creation records and keeps what all kinds share: type word, record and form,
 * area, and a signed running amount paid out in whole units. Changes of type word or place go
 * through their setters, which keep the derived fields in step and notify the system's unit
 * registry. HP comes from a virtual call, and anything below 1 counts as dead.
 */
#include "battle/unit/unit_base.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/system/battle_system.h"
#include "battle/unit/position_changes.h"
#include "game_data/bt_config.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/append_conditions.h"
#include "game_data/store/condition_list.h"

namespace tobiro::battle::unit {

namespace {

// set_position is the only writer of a unit's area.
std::uint64_t placings = 0;

}  // namespace

std::uint64_t position_changes() { return placings; }

std::int32_t take_object_id(std::int32_t& serial) { return next_lower_id(serial); }

unit_init_t make_unit_init(system_t* system, std::int32_t& serial, const floor_seed_t& seeds,
                           const info::unitinf_t& record, horizontal_t<int> position, std::int32_t dir,
                           std::uint32_t type_word, const unit_t* previous)
{
  unit_init_t init;
  init.system = system;
  init.id = take_object_id(serial);
  init.record = &record;
  // The stream is derived from the id, so the id has to be taken first.
  init.stream = unit_stream(seeds, init.id);
  init.x = position.x;
  init.z = position.y;
  init.dir = dir;
  init.type_word = type_word;
  if (previous) {
    init.log = previous->log;
    init.ai = previous->ai;
    init.pc = previous->pc;
    init.held = previous->held;
    init.general = previous->general;
    init.hug = previous->hug;
  }
  return init;
}

unit_t::unit_t(const unit_init_t& init)
{
  system = init.system;
  id = second_id = init.id;
  held = init.held;
  record = current_record = init.record;
  stream = init.stream;
  size = init.record ? init.record->class_code : 1;
  // set_position needs the size for the area and the system for the registry, so both are assigned
  // before it.
  set_position({init.x, init.z});
  dir = init.dir;
  set_type_word(init.type_word);
  type = unit_class_of_type_word(init.type_word);
  log = init.log;
  ai = init.ai;
  pc = init.pc;
  general = init.general;
  hug = init.hug;
}

unit_t::~unit_t() = default;

void unit_t::set_type_word(std::uint32_t word)
{
  type_bits_ = word;
  // The two low bytes are mirrored: 0x0104 gives flags[0] = 0x04 and flags[1] = 0x01. Writing the
  // word elsewhere would leave them behind.
  flags[0] = static_cast<std::uint8_t>(word);
  flags[1] = static_cast<std::uint8_t>(word >> 8);
  if (system) system->registry.units().unit_retyped();
}

std::int32_t unit_t::record_code() const
{
  std::int32_t code = 0;
  if (current_record) std::memcpy(&code, current_record->reserved04, sizeof code);
  return code;
}

double unit_t::hp_up_to(double x) const
{
  const double h = hp();
  return h >= 1.0 ? std::min(x, h) : 0.0;
}

double unit_t::hp_capped() const
{
  const double h = hp();
  return h >= 1.0 ? std::min(h, max_hp()) : 0.0;
}

bool unit_t::is_pinched() const
{
  if (hp() < 1.0) return true;
  // The floor of 1 keeps the division below defined. With the default ratio, 30 HP of 150 is
  // exactly 0.2 and counts as pinched.
  const double m = std::max(1.0, max_hp());
  return hp_up_to(m) / m <= data::bt_config_double_or(data::config_pinch_ratio, 0.2);
}

bool unit_t::can_act(std::int32_t kind) const
{
  // Kinds 16 and 17 skip the HP test but not the condition; kind 22 needs HP and ignores the
  // condition.
  if (kind != 16 && kind != 17) {
    if (hp() < 1.0) return false;
    if (kind == 22) return true;
  }
  return !has_condition(0x24000005);
}

bool unit_t::switch_record(const info::unitinf_t& to, bool, bool form)
{
  const bool changed = &to != current_record;
  // Only the current record moves; record stays the one the unit was created with.
  current_record = &to;
  if (second_form != form) {
    second_form = form;
    drop_caches();
    return true;
  }
  if (changed) drop_caches();
  return changed;
}

void unit_t::drop_caches()
{
  for (cached_skill_list_t& cached : skill_lists_) cached.list.reset();
  attack_source_.reset();
  append_conditions_.reset();
}

void unit_t::set_position(horizontal_t<int> p)
{
  // Size 2 at (3, 5) covers (3, 5) to (5, 7). The count rises even when the place is unchanged,
  // and the registry is told last, once area and cell agree.
  area_ = {p.x, p.y, p.x + size, p.y + size};
  ++placings;
  cell = p;
  if (system) system->registry.units().unit_moved(*this);
}

h_rect_t<int> unit_t::effective_area()
{
  while (!position_proxies.empty()) {
    // The newest living proxy gives the place and the unit's own area the extent. Expired proxies
    // are removed only from the end, until a living one is met.
    if (const std::shared_ptr<horizontal_t<int>> at = position_proxies.back().lock())
      return {at->x, at->y, at->x + (area_.right - area_.left), at->y + (area_.bottom - area_.top)};
    position_proxies.pop_back();
  }
  return area_;
}

void unit_t::general_add(std::int32_t amount)
{
  // An amount of the opposite sign discards what was gathered: 300 followed by -50 leaves -50, not
  // 250.
  if ((amount < 0 && general > 0) || (amount > 0 && general < 0)) general = 0;
  general += amount;
}

std::int32_t unit_t::general_take_whole()
{
  const std::int32_t whole = data::bt_config_int_or(data::config_hp_fraction_unit, 10000);
  // A unit of 0 or less pays out nothing, which also keeps the division defined.
  if (whole <= 0 || std::abs(general) < whole) return 0;
  const std::int32_t sign = general < 0 ? -1 : 1;
  const std::int32_t magnitude = std::abs(general);
  // The remainder keeps its sign: at 10000 a unit, -25000 returns -2 and leaves -5000.
  general = sign * (magnitude % whole);
  return sign * (magnitude / whole);
}

}  // namespace tobiro::battle::unit
