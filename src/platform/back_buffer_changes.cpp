/*
 * Keeps recent changes in a ring whose newest_ index steps backwards, so recent(i) reaches older
 * presents as i grows, and joins them on request.
 */
#include "platform/back_buffer_changes.h"

#include "platform/pixel_rect.h"

void back_buffer_changes::add(const back_buffer_change& change)
{
  newest_ = (newest_ + kKept - 1) % kKept;
  back_buffer_change& slot = recent_[newest_];
  slot.whole = change.whole;
  slot.rects.assign(change.rects.begin(), change.rects.end());
  if (known_ < kKept) ++known_;
}

bool back_buffer_changes::since(const back_buffer_change& now, int age, std::vector<RECT>& places) const
{
  // Age a needs a - 1 recorded presents besides `now`: age 3 reads recent(0) and recent(1).
  if (age < 1 || size_t(age) - 1 > known_ || now.whole) return false;
  places = now.rects;
  for (size_t i = 0; i + 1 < size_t(age); ++i) {
    const back_buffer_change& then = recent(i);
    if (then.whole) return false;
    places.insert(places.end(), then.rects.begin(), then.rects.end());
  }
  make_rects_disjoint(places);
  return true;
}
