/*
 * Builds a reservation record, fills its values by position and files it under its kind, or walks
 * the records of one kind and erases those whose id matches. Booking and cancelling derive the id
 * through the same function, so a cancel meets a booking only when both yield the same id. The map
 * owns the records, and the reference a booking returns lasts only as long as its record.
 */
#include "battle/turn/helpers/reservation_bookings.h"

#include <memory>

namespace tobiro::battle::turn {

namespace {

std::unique_ptr<data::reserve_t<0>> make_record(std::int32_t kind)
{
  switch (kind) {
    case 1:
      return std::make_unique<data::reserve_t<1>>();
    case 2:
      return std::make_unique<data::reserve_t<2>>();
    default:
      return std::make_unique<data::reserve_t<3>>();
  }
}

}  // namespace

std::int32_t reservation_id(std::int32_t skill_id, std::int32_t flag_word)
{
  return flag_word != 0 ? flag_word : skill_id & reserve_id_mask;
}

// The countdown takes off 2 or 1 at a time and ends at 0 or below: 3 turns give 7, which runs 5,
// 3, 1, -1 at the step of 2.
std::int32_t reservation_duration(std::int32_t turns) { return 2 * turns + 1; }

data::reserve_t<0>& book_reservation(data::reserve_map_t& map, const booking_t& booking)
{
  std::unique_ptr<data::reserve_t<0>> record = make_record(booking.kind);
  record->values[reserve_owner] = booking.owner;
  record->values[reserve_id] = reservation_id(booking.skill_id, booking.flag_word);
  record->values[reserve_duration] = reservation_duration(booking.turns);
  if (record->kind == 2) record->values[reserve_extra] = booking.extra;
  if (record->kind == 3) {
    record->values[reserve_left] = booking.cell.x;
    record->values[reserve_top] = booking.cell.y;
  }
  const std::int32_t kind = record->kind;
  return *map.emplace(kind, std::move(record))->second;
}

bool cancel_reservations(data::reserve_map_t& map, std::int32_t kind, std::int32_t skill_id, std::int32_t flag_word,
                         const std::function<void(const data::reserve_t<0>&)>& before_removal)
{
  const std::int32_t id = reservation_id(skill_id, flag_word);
  bool matched = false;
  auto [it, end] = map.equal_range(kind);
  while (it != end) {
    if (it->second->values[reserve_id] != id) {
      ++it;
      continue;
    }
    matched = true;
    if (before_removal) before_removal(*it->second);
    it = map.erase(it);
  }
  return matched;
}

}  // namespace tobiro::battle::turn
