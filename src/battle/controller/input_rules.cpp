/*
 * Answers small input questions from the values passed in and keeps no state of its own; the
 * attack preview's timer and display belong to the caller, who passes them in again on each
 * update.
 */
#include "battle/controller/input_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "battle/system/battle_system.h"
#include "game_data/keys/key_input.h"
#include "runtime/debug_overlay.h"

namespace tobiro::battle {

// A buffer never filled carries -DBL_MAX, which makes the difference huge and so never fresh.
bool is_fresh(double stamp, double now) { return now - stamp <= input_freshness; }

std::int32_t pad_shortcut(std::uint32_t triggers, const std::array<bool, 6>& pressed)
{
  const std::uint32_t held = triggers & 3u;
  // Exactly one trigger must be held. The lowest pressed button wins, and buttons 4 and 5 share a
  // value: with the second trigger both give 5 + 4 + 1 = 10.
  if (held != 1u && held != 2u) return 0;
  const std::int32_t base = held == 1u ? 0 : 5;
  for (std::int32_t button = 0; button < 6; ++button)
    if (pressed[std::size_t(button)]) return base + std::min(button, 4) + 1;
  return 0;
}

std::int32_t next_party_member(const std::set<std::int32_t>& party, std::int32_t current)
{
  if (party.size() < 2) return 0;
  const auto it = party.find(current);
  if (it == party.end()) return 0;
  // The set is in ascending order and wraps: in {10, 20, 30}, 20 leads to 30 and 30 to 10.
  const auto next = std::next(it);
  return next == party.end() ? *party.begin() : *next;
}

bool diagonal_allows(std::int32_t direction, bool diagonal_key_held)
{
  // With the key held only the odd, diagonal directions pass; without it even -1 does.
  return !diagonal_key_held || (direction >= 0 && direction % 2 == 1);
}

std::int32_t face_enemy_choice(const std::array<std::optional<float_pair>, 8>& found, std::int32_t facing,
                               float_pair from)
{
  // The scan starts one past the facing and ends on it, so repeated calls move on to the next
  // enemy; an invalid facing starts at 0.
  const std::int32_t start = facing >= 0 && facing < 8 ? facing : 7;
  std::int32_t first = -1;
  std::int32_t nearest = -1;
  double nearest_distance = std::numeric_limits<double>::infinity();
  std::int32_t count = 0;
  for (std::int32_t step = 1; step <= 8; ++step) {
    const std::int32_t d = (start + step) % 8;
    const std::optional<float_pair>& centre = found[std::size_t(d)];
    if (!centre) continue;
    ++count;
    if (first < 0) first = d;
    const double distance = std::hypot(double(centre->x) - from.x, double(centre->y) - from.y);
    if (distance < nearest_distance) {
      nearest_distance = distance;
      nearest = d;
    }
  }
  // Only when all eight directions are occupied does distance decide, ties going to the earlier
  // one scanned.
  if (count == 8 && nearest >= 0) return nearest;
  return first;
}

void update_attack_preview_state(targeting_t::attack_preview_t& preview, bool hide, double now, std::int32_t facing,
                                 const std::function<std::shared_ptr<void>(std::int32_t facing)>& draw)
{
  if (hide) {
    preview.time = 0.0;
    preview.display.reset();
    return;
  }
  // A time of 0 means unarmed, a finite one waiting, and DBL_MAX already drawn.
  if (preview.time == 0.0) {
    // Armed for the facing of the moment, so that only the delay shows it.
    preview.time = now + attack_preview_delay;
    // A deadline of exactly 0 would read as unarmed, so it is nudged to the next double.
    if (preview.time == 0.0) preview.time = next_up(0.0);
    preview.facing = facing;
  }
  // A turn draws at once, even during the delay; after drawing, only another turn gets past this
  // test.
  if (facing == preview.facing && !(now > preview.time)) return;
  preview.facing = facing;
  preview.time = DBL_MAX;
  preview.display = draw(facing);
}

bool area_contains(const h_rect_t<int>& area, horizontal_t<int> cell)
{
  return area.left <= cell.x && cell.x < area.right && area.top <= cell.y && cell.y < area.bottom;
}

}  // namespace tobiro::battle
