/*
 * Draws a two-point line through a D3DX line object that each drawer creates in its constructor
 * and releases in its destructor. A registered device callback passes device loss and reset on to
 * that object. When the creation fails, the pointer stays null and both drawing and destruction
 * return early.
 */
#include "runtime/widget/line_segment.h"

#include "backends/d3d_app.h"
#include "platform/d3dx9_line.h"
#include "runtime/widget/draw_support.h"

namespace tobiro::widget {

aa_line_drawer_t::aa_line_drawer_t()
{
  if (IDirect3DDevice9Ex* dev = d3d_device(); dev && SUCCEEDED(D3DXCreateLine(dev, &line_))) {
    line_->SetAntialias(TRUE);
    D3DApplication::AddDeviceCallback(on_device, this);
  }
}

aa_line_drawer_t::~aa_line_drawer_t()
{
  if (!line_) return;
  // The callback uses line_ without a null check, so it must be unregistered before the release.
  D3DApplication::RemoveDeviceCallback(on_device, this);
  line_->Release();
}

void aa_line_drawer_t::on_device(int phase, int, void* self)
{
  ID3DXLine* line = static_cast<aa_line_drawer_t*>(self)->line_;
  if (phase == 0)
    line->OnLostDevice();
  else
    line->OnResetDevice();
}

line_segment_t::line_segment_t(const D3DXVECTOR2& a, const D3DXVECTOR2& b, uint32_t colour, float w, double alpha)
    : start(a), end(b)
{
  color_ = colour;
  width_ = w;
  alpha_ = alpha;
}

void line_segment_t::draw(const draw::draw_state_t& state)
{
  uint32_t c = 0;
  if (!line_ || !(state.alpha > 0.0) || !(alpha_ > 0.0) || !detail::visible_colour(color_, alpha_, state, c)) return;
  const D3DXVECTOR3 a = detail::transformed(state, start.x, start.y, state.snap);
  const D3DXVECTOR3 b = detail::transformed(state, end.x, end.y, state.snap);
  const D3DXVECTOR2 points[2] = {{a.x, a.y}, {b.x, b.y}};
  line_->SetWidth(width_);
  line_->Draw(points, 2, c);
}

}  // namespace tobiro::widget
