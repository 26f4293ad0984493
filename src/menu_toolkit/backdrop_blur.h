#pragma once
// The softened backdrop behind menus: a rectangle of the back buffer is
// copied into one shared render-target texture and drawn back nine times
// with small offsets and weights.
#include "platform/win_types.h"

#include <cstdint>
#include <memory>

class D3DTexture;

namespace menu2 {

// A base that holders of owner-chosen objects keep by pointer.
class CVirtual {
 public:
  virtual ~CVirtual() = default;
};

class bokeh_t : public CVirtual {
 public:
  class shared_t;

  bokeh_t();
  ~bokeh_t() override;
  bokeh_t(const bokeh_t&) = delete;
  bokeh_t& operator=(const bokeh_t&) = delete;

  // Draws the blurred copy of rectangle `rect` (back-buffer pixels); false
  // when nothing was drawn.
  bool Draw(const RECT& rect, float alpha);

  // The texture every blur shares, null while there is none.
  static D3DTexture* SharedTexture();

 private:
  std::shared_ptr<shared_t> shared_;
};

// The toolkit's process-wide request that menus blur the screen behind
// them (the battle screen sets it while it shows).
inline bool blurred_backgrounds = false;

// The blurred background a screen keeps behind its menus while they are
// open: shown (state 1) until its end time, then its owner lets it go. The
// screen that owns one points `current_background_blur` at it; nothing does
// outside a battle.
struct background_blur_t {
  std::int32_t state = 0;
  double end_time = 0.0;
};
inline std::weak_ptr<background_blur_t> current_background_blur;

// Keeps the current background blur, when there is one, shown without end.
void hold_bokeh();

// Draws through the object in `holder`, putting a new bokeh_t there first
// when it holds none.
bool draw_bokeh(std::shared_ptr<CVirtual>& holder, const RECT& rect, float alpha);

}  // namespace menu2
