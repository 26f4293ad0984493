#include "platform/back_buffer_changes.h"

#include "platform/pixel_rect.h"

void back_buffer_changes::add(const back_buffer_change& change)
{
  recent_.push_front(change);
  if (recent_.size() > kKept) recent_.pop_back();
}

bool back_buffer_changes::since(const back_buffer_change& now, int age, std::vector<RECT>& places) const
{
  if (age < 1 || size_t(age) - 1 > recent_.size() || now.whole) return false;
  places = now.rects;
  for (size_t i = 0; i + 1 < size_t(age); ++i) {
    if (recent_[i].whole) return false;
    places.insert(places.end(), recent_[i].rects.begin(), recent_[i].rects.end());
  }
  make_rects_disjoint(places);
  return true;
}
