#pragma once
// What the last presents changed in the back buffer. A window whose own back
// buffer still holds the picture of a recent present needs only the places
// changed since then copied to it.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/win_types.h"

// Where a present changed the back buffer: the rectangles it redrew, or all
// of it.
struct back_buffer_change {
  bool whole = true;
  std::vector<RECT> rects;
};

class back_buffer_changes {
 public:
  static constexpr size_t kKept = 3;
  // Records the change of a present that reached the window.
  void add(const back_buffer_change& change);
  // The places changed since the picture presented `age` presents ago (1:
  // the last one), `now` (the present being made) included, cut so that
  // none overlaps; false when one of those presents changed everything or
  // fewer are known.
  bool since(const back_buffer_change& now, int age, std::vector<RECT>& places) const;

 private:
  // A ring written over in place: a present's change reuses the slot's
  // rectangle storage instead of allocating.
  const back_buffer_change& recent(size_t i) const { return recent_[(newest_ + i) % kKept]; }
  std::array<back_buffer_change, kKept> recent_;
  size_t newest_ = 0;
  size_t known_ = 0;
};
