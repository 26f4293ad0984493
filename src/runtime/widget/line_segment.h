#pragma once
// An antialiased line between two points, drawn with the device's line
// object, which follows the device through its resets.
#include "runtime/draw.h"
#include "runtime/widget/traits.h"

class ID3DXLine;

namespace tobiro::widget {

class aa_line_drawer_t {
 public:
  aa_line_drawer_t();
  ~aa_line_drawer_t();
  aa_line_drawer_t(const aa_line_drawer_t&) = delete;
  aa_line_drawer_t& operator=(const aa_line_drawer_t&) = delete;

 protected:
  ID3DXLine* line_ = nullptr;

 private:
  static void on_device(int phase, int ok, void* self);
};

// Read at draw time; it has no prepare step.
class line_segment_t : public draw::node_t,
                       public aa_line_drawer_t,
                       public writable_color_t<line_segment_t>,
                       public writable_width_t<line_segment_t> {
 public:
  line_segment_t(const D3DXVECTOR2& start, const D3DXVECTOR2& end, uint32_t colour, float width, double alpha);
  void draw(const draw::draw_state_t& state) override;

  D3DXVECTOR2 start;
  D3DXVECTOR2 end;
};

}  // namespace tobiro::widget
