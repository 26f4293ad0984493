// The operation guide's table: a translucent grid of fifteen rows (a
// header and the player's commands) in four columns (the command, two
// columns of the battle texts and the keys, mouse buttons and pad buttons
// bound to it), centred on the screen over a blurred copy of what lies
// behind it. It fades in when made and fades out when hidden, five times
// faster while the skip input is held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/win_types.h"
#include "script/scene/operation_guides.h"

class ID3DXLine;
struct D3DFont;

namespace menu2 {
class CVirtual;
}

namespace tobiro::Interface {

class manual_draw_t : public screen_guide_t {
 public:
  static constexpr int kRows = 15;
  static constexpr std::int32_t kHeaderText = 315;
  static constexpr float kDefaultPlacement = 0.55f;

  // `placement` is the share of the free height above the table (NaN for
  // the default); a fade of 1/60 s or less shows the table at once.
  manual_draw_t(float placement, double fade);
  ~manual_draw_t() override;
  manual_draw_t(const manual_draw_t&) = delete;
  manual_draw_t& operator=(const manual_draw_t&) = delete;

  bool tick() override;
  // The fade step at the clock reading `now` (seconds), without drawing;
  // true once the guide is hidden and no longer fading.
  bool advance(double now);
  void draw();
  // Starts the fade out from the alpha reached.
  void hide(double fade);

  struct vertex_t {
    float x, y, z, rhw;
    std::uint32_t colour;
  };
  struct cell_text_t {
    std::u16string text;
    float width = 0.0f, height = 0.0f;
  };

  float c0, c1, h, width, height, left, top, right, bottom;
  RECT clip{};
  ID3DXLine* frame_line = nullptr;
  ID3DXLine* grid_line = nullptr;
  std::shared_ptr<D3DFont> header_font, body_font;
  std::vector<std::uint32_t> base_colours;
  std::vector<vertex_t> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<D3DXVECTOR2> frame_points;
  std::vector<D3DXVECTOR2> grid_points[2];
  std::shared_ptr<menu2::CVirtual> blur;
  std::map<std::tuple<const D3DFont*, std::int32_t, int>, cell_text_t> text_cache;
  bool fading = false;
  bool showing = true;
  double rate = 0.0;
  double alpha = 0.0;
  double last_time;
  std::uint32_t text_colour = 0xFFFFFFFFu;

 private:
  void apply_alpha();
  void draw_row(std::int32_t text_id, D3DFont& font, float y);
  static void on_device_event(int phase, int ok, void* self);
};

// Hides every guide of the operation guide list with the fade and, when
// `show` is set, adds a new one.
void set_operation_guide(bool show, float placement, double fade);
// Hides every guide at once.
void set_operation_guide_now();
// True when a guide of the list is shown (not hidden nor fading out).
bool operation_guide_shown();

}  // namespace tobiro::Interface
