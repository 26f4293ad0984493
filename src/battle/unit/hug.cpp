/*
 * Makes, queries, ends and saves holds between two units. The holder has the shared pointer and
 * the held unit a weak one, so dropping the holder's pointer normally ends the hold for both.
 * Links to the units are weak as well and are locked at each use, so a unit that is gone shows up
 * as null. A hold read from a save has only ids until rebuild_hug() joins it to live units.
 */
#include "battle/unit/hug.h"

#include <cmath>

#include "battle/system/saved_values.h"
#include "battle/unit/unit_base.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {

namespace {

// Direction 0 points toward negative y and the numbers go on toward positive x: from (0,0) to
// (1,0) the angle is a quarter turn, which gives 2. Nearly equal points give 0 and NaN gives -1.
std::int32_t direction_between(float_pair from, float_pair to)
{
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  if (dx * dx + dy * dy <= 0.01f) return 0;
  constexpr float two_pi = 6.2831855f;
  float a = std::atan2(dy, dx) + 1.5707964f;
  if (std::isnan(a)) return -1;
  a = std::fmod(a, two_pi);
  if (a < 0.0f) a += two_pi;
  // An angle just short of a full turn rounds to 8, which the remainder brings back to 0.
  const auto i = std::int32_t(std::nearbyint(a * 8.0f / two_pi)) % 8;
  return i >= 0 && i <= 7 ? i : 0;
}

std::int32_t element_or(const tdx_value_t::array_t& a, std::size_t i, std::int32_t fallback)
{
  return i < a.size() ? saved_value_or(a[i], fallback) : fallback;
}

}  // namespace

std::shared_ptr<unit_t> unit_link_t::lock_unit() const { return std::dynamic_pointer_cast<unit_t>(object.lock()); }

// The unit must already be owned by a shared_ptr; a link made in its constructor would lock to
// null.
unit_link_t make_unit_link(unit_t& unit) { return {unit.id, unit.weak_from_this()}; }

std::shared_ptr<hug_t> make_hug(unit_t& held, unit_t& holder)
{
  clear_hug_slot(held);
  clear_hug_slot(holder);
  auto hug = std::make_shared<hug_t>();
  hug->holder = make_unit_link(holder);
  hug->held = make_unit_link(held);
  const h_rect_t<int> held_area = held.effective_area();
  // Equal marks mean the holder has not moved, and hug_front_point() then answers with the point
  // where the unit was seized.
  hug->mark_a = hug->mark_b = {holder.area().left, holder.area().top};
  hug->held_point = {held_area.left, held_area.top};
  hug->dir = direction_between(rect_center(holder.area()), rect_center(held_area));
  holder.hug = hug;
  held.hug_partner = hug;
  return hug;
}

std::pair<std::shared_ptr<hug_t>, std::int32_t> make_hug_facing(unit_t& held, unit_t& holder)
{
  std::shared_ptr<hug_t> hug = make_hug(held, holder);
  // The opposite of eight directions is four steps on: 6 becomes 2.
  const std::int32_t facing = hug->dir >= 0 && hug->dir <= 7 ? (hug->dir + 4) % 8 : -1;
  return {std::move(hug), facing};
}

horizontal_t<int> hug_front_point(const hug_t& hug)
{
  if (hug.mark_a == hug.mark_b) return hug.held_point;
  const horizontal_t<int> step = hug.dir >= 0 && hug.dir <= 7 ? dir_offset(hug.dir) : horizontal_t<int>{0, 0};
  return {hug.mark_a.x + step.x, hug.mark_a.y + step.y};
}

h_rect_t<int> unit_front_rect(const hug_t& hug)
{
  const horizontal_t<int> p = hug_front_point(hug);
  const std::shared_ptr<unit_t> held = hug.held.lock_unit();
  // With the held unit gone its size is unknown, so a single cell stands in.
  if (!held) return {p.x, p.y, p.x + 1, p.y + 1};
  const h_rect_t<int>& a = held->area();
  return {p.x, p.y, p.x + (a.right - a.left), p.y + (a.bottom - a.top)};
}

released_hug_t release_hug(unit_t& holder)
{
  if (!holder.hug) return {};
  // The point and both units are taken out first, because the reset below may destroy the hold
  // they are read from.
  released_hug_t out{hug_front_point(*holder.hug), holder.hug->holder.lock_unit(), holder.hug->held.lock_unit()};
  holder.hug.reset();
  if (out.held) out.held->hug_partner.reset();
  return out;
}

void clear_hug_slot(unit_t& unit)
{
  unit.hug_partner.reset();
  unit.hug.reset();
}

std::shared_ptr<hug_t> hug_in(const unit_t& unit) { return unit.hug_partner.lock(); }

std::shared_ptr<unit_t> hug_holder_of(const unit_t& unit)
{
  const std::shared_ptr<hug_t> in = hug_in(unit);
  return in ? in->holder.lock_unit() : nullptr;
}

std::shared_ptr<unit_t> hug_holder(const hug_t& hug) { return hug.holder.lock_unit(); }
std::shared_ptr<unit_t> hug_held(const hug_t& hug) { return hug.held.lock_unit(); }

bool in_hug(const unit_t& unit) { return unit.hug != nullptr || !unit.hug_partner.expired(); }

std::int32_t hug_role(const unit_t& unit)
{
  if (!unit.hug_partner.expired()) return 1;
  return unit.hug ? -1 : 0;
}

void rebuild_hug(unit_t& held, unit_t& holder)
{
  // Copied by value, since make_hug() clears the holder's old hold and computes new geometry,
  // which the saved values then replace.
  const hug_t saved = holder.hug ? *holder.hug : hug_t{};
  const std::shared_ptr<hug_t> hug = make_hug(held, holder);
  hug->mark_a = saved.mark_a;
  hug->mark_b = saved.mark_b;
  hug->held_point = saved.held_point;
  hug->dir = saved.dir;
}

void write_hug(tdx_writer_t& array, const hug_t& hug)
{
  // read_hug() finds the values by position, so this order must stay the same in both.
  for (std::int32_t v : {hug.held.id, hug.holder.id, hug.dir, hug.mark_a.x, hug.mark_a.y, hug.mark_b.x, hug.mark_b.y,
                         hug.held_point.x, hug.held_point.y})
    tdx_writer_put_int(array, v);
}

std::shared_ptr<hug_t> read_hug(const tdx_value_t& node)
{
  const tdx_value_t::array_t* a = node.array();
  if (!a) return nullptr;
  auto hug = std::make_shared<hug_t>();
  hug->held.id = element_or(*a, 0, 0);
  hug->holder.id = element_or(*a, 1, 0);
  hug->dir = element_or(*a, 2, -1);
  hug->mark_a = {element_or(*a, 3, -1), element_or(*a, 4, -1)};
  hug->mark_b = {element_or(*a, 5, -2), element_or(*a, 6, -2)};
  hug->held_point = {element_or(*a, 7, -1), element_or(*a, 8, -1)};
  return hug;
}

}  // namespace tobiro::battle::unit
