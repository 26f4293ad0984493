// Placing and drawing a character, and its hit areas on the screen.
#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "platform/live2d_core.h"
#include "platform/live2d_renderer.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/model_setting_json.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace {

// Device states the draw changes and gives back.
struct SavedStates {
  // Saving and restoring walk these two lists by index, so a state added here needs the array
  // sizes and loop bounds to grow with it.
  static constexpr D3DSAMPLERSTATETYPE kSamplers[4] = {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER,
                                                       D3DSAMP_MAXANISOTROPY};
  static constexpr D3DRENDERSTATETYPE kStates[7] = {D3DRS_ALPHABLENDENABLE, D3DRS_SEPARATEALPHABLENDENABLE,
                                                    D3DRS_SRCBLENDALPHA,    D3DRS_DESTBLENDALPHA,
                                                    D3DRS_SRCBLEND,         D3DRS_DESTBLEND,
                                                    D3DRS_CULLMODE};
  uint32_t samplers[2][4] = {};
  uint32_t states[7] = {};

  explicit SavedStates(IDirect3DDevice9Ex* device)
  {
    for (uint32_t stage = 0; stage < 2; ++stage)
      for (int i = 0; i < 4; ++i) device->GetSamplerState(stage, kSamplers[i], &samplers[stage][i]);
    for (int i = 0; i < 7; ++i) device->GetRenderState(kStates[i], &states[i]);
  }
  void Restore(IDirect3DDevice9Ex* device) const
  {
    for (uint32_t stage = 0; stage < 2; ++stage)
      for (int i = 0; i < 4; ++i) device->SetSamplerState(stage, kSamplers[i], samplers[stage][i]);
    for (int i = 0; i < 7; ++i) device->SetRenderState(kStates[i], states[i]);
  }
};

// Only stage 0 can get filtering between mip levels; stage 1 reads its top level whatever the
// caller asks.
void LinearStages(IDirect3DDevice9Ex* device, bool mip_on_stage_0)
{
  for (uint32_t stage = 0; stage < 2; ++stage) {
    device->SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(stage, D3DSAMP_MIPFILTER, stage == 0 && mip_on_stage_0 ? D3DTEXF_LINEAR : D3DTEXF_NONE);
  }
}

}  // namespace

// The model's own opacity times the layer's, so 0.8 and 0.5 give 0.4; without a model it is 0,
// which also makes the hit areas unavailable.
float LAppModel::DrawingOpacity() const { return model_ ? model_->GetOpacity() * opacity : 0.0f; }

// Model units through the settings' layout, then the placement: about the
// pivot, scaled, turned and moved to the position (pixels, from the
// screen's centre) in view units.
D3DXMATRIX LAppModel::PlacedMatrix() const
{
  // D3DX matrices act on row vectors, so each step multiplied on the right happens after those
  // before it. The order matters: the pivot must be at the origin before scaling and turning, and
  // the position comes last.
  D3DXMATRIX result, step;
  D3DXMatrixScaling(&result, model_matrix_[0], model_matrix_[1], 1.0f);
  D3DXMatrixTranslation(&step, model_matrix_[2], model_matrix_[3], 0.0f);
  D3DXMatrixMultiply(&result, &result, &step);
  const LAppAllocator* allocator = LAppAllocator::Instance();
  // Without the shared view pixels cannot be converted, so only the layout is applied.
  if (!allocator) return result;
  const Live2DView& view = allocator->view;
  float pivot_x = 0, pivot_y = 0, origin_x = 0, origin_y = 0, x = 0, y = 0;
  view.ScreenToView(0, 0, origin_x, origin_y);
  view.ScreenToView(pivot[0], pivot[1], pivot_x, pivot_y);
  view.ScreenToView(position[0], position[1], x, y);
  // The pivot is a distance, so the view position of pixel (0, 0) is taken off it, while the
  // position below is used whole. It is not added back: the pivot lands on the position. With
  // equal pivot and position, scale 1 and no rotation, the sum is just the origin's view position.
  D3DXMatrixTranslation(&step, -(pivot_x - origin_x), -(pivot_y - origin_y), 0.0f);
  D3DXMatrixMultiply(&result, &result, &step);
  D3DXMatrixScaling(&step, scale[0], scale[1], 1.0f);
  D3DXMatrixMultiply(&result, &result, &step);
  // The view's y axis points up, where a positive angle turns counterclockwise; the minus makes a
  // positive rotation turn clockwise on the screen.
  D3DXMatrixRotationZ(&step, -rotation);
  D3DXMatrixMultiply(&result, &result, &step);
  D3DXMatrixTranslation(&step, x, y, 0.0f);
  D3DXMatrixMultiply(&result, &result, &step);
  return result;
}

D3DXMATRIX LAppModel::Projection() const
{
  D3DXMATRIX projection;
  D3DXMatrixIdentity(&projection);
  // Divides by the view's half extents, so a point at x = Right() reaches clip x 1 and one at y =
  // Top() reaches clip y 1.
  if (const LAppAllocator* allocator = LAppAllocator::Instance())
    D3DXMatrixScaling(&projection, 1.0f / allocator->view.Right(), 1.0f / allocator->view.Top(), 1.0f);
  return projection;
}

void LAppModel::Draw()
{
  LAppAllocator* allocator = LAppAllocator::Instance();
  IDirect3DDevice9Ex* device = d3d_device();
  if (!IsReady() || opacity == 0 || !allocator || !device) return;
  Live2DView& view = allocator->view;
  // Taken before the first state is changed and after the last early return, so every path that
  // changes a state reaches Restore.
  const SavedStates saved(device);
  LinearStages(device, settings::MipMap != 0);
  for (uint32_t stage = 0; stage < 2; ++stage) device->SetSamplerState(stage, D3DSAMP_MAXANISOTROPY, 1);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);

  D3DXMATRIX mvp;
  const D3DXMATRIX placed = PlacedMatrix(), projection = Projection();
  D3DXMatrixMultiply(&mvp, &placed, &projection);

  CubismOffscreenFrame_D3D9* buffer = nullptr;
  if (view.render_mode == RenderOwnBuffer) {
    if (!offscreen_) offscreen_ = std::make_unique<CubismOffscreenFrame_D3D9>();
    buffer = offscreen_.get();
  } else if (view.render_mode == RenderSharedBuffer) {
    buffer = &view.offscreen;
  }
  // If the buffer cannot be had, the model is drawn directly to the current target instead, and
  // the opacity and size choices below follow from the null pointer.
  if (buffer && !view.EnsureBuffer(*buffer)) buffer = nullptr;
  // Null for a released model: nothing is drawn for it, but a buffer is still cleared and
  // presented.
  CubismRenderer_D3D9* renderer = model_ && !released ? renderer_.get() : nullptr;
  if (renderer_) renderer_->SetClippingMaskBufferSize(view.MaskBufferWidth(), view.MaskBufferHeight());
  if (renderer) {
    renderer->SetMvpMatrix(mvp);
    // Through a buffer the layer's opacity is the picture's alpha.
    renderer->SetModelOpacity(buffer ? model_->GetOpacity() : DrawingOpacity());
  }
  // A buffer that already holds the standing picture is put on the screen
  // as it is: the frame then draws what it drew before.
  const float* clear = view.clear_color;
  // The clear colour is part of what a kept picture is compared by, so a changed background causes
  // a new drawing.
  const D3DCOLOR fill = CubismOffscreenFrame_D3D9::ClearColour(clear[0], clear[1], clear[2], clear[3]);
  // The picture is of the screen the buffer is put on, or of the target.
  uint32_t width = view.BackBufferWidth(), height = view.BackBufferHeight();
  if (buffer) {
    width = buffer->PictureWidth(width), height = buffer->PictureHeight(height);
  } else if (IDirect3DSurface9* target = nullptr; SUCCEEDED(device->GetRenderTarget(0, &target))) {
    // GetRenderTarget adds a reference, which has to be given back once the size is read. If the
    // call fails, the back buffer's size stands.
    D3DSURFACE_DESC desc{};
    target->GetDesc(&desc);
    target->Release();
    width = desc.Width, height = desc.Height;
  }
  // Prepare comes after the matrix, opacity and size are settled, and its result identifies the
  // picture that Holds looks for and Keep records.
  const uint64_t picture = renderer && buffer ? renderer->Prepare(width, height) : 0;
  const bool kept = renderer && buffer && buffer->Holds(renderer, picture, fill);
  if (buffer && !kept) {
    buffer->BeginDraw(device, width, height);
    buffer->Clear(device, clear[0], clear[1], clear[2], clear[3]);
  }
  float drawn[4] = {};
  bool bounded = false;
  if (renderer) {
    if (!kept) renderer->DrawModel(device, width, height);
    // The bounds are asked for even when the picture was kept, because presenting still needs
    // them; without bounds PresentOffscreen gets null.
    bounded = renderer->DrawnBounds(drawn);
    if (buffer && bounded && !kept) buffer->Drawn(drawn);
    if (buffer && !kept) buffer->Keep(renderer, picture);
  }
  // Mip filtering is switched off before the buffer is put on the screen. The layer's opacity is
  // applied in that step, having been left out of the model's own drawing.
  LinearStages(device, false);
  if (buffer) view.PresentOffscreen(*buffer, opacity, bounded ? drawn : nullptr);
  saved.Restore(device);
}

bool LAppModel::GetHitAreaRect(const std::string& name, float& left, float& top, float& right, float& bottom) const
{
  if (!model_ || !settings_ || DrawingOpacity() < 1.0f) return false;
  const LAppAllocator* allocator = LAppAllocator::Instance();
  if (!allocator) return false;
  for (int32_t i = 0; i < settings_->GetHitAreasCount(); ++i) {
    if (settings_->GetHitAreaName(i) != name) continue;
    const int32_t drawable = model_->GetDrawableIndex(settings_->GetHitAreaId(i));
    // The first area with the name decides: if its drawable is unknown the search ends here.
    if (drawable < 0) return false;
    const float* v = model_->GetDrawableVertices(drawable);
    // The box is taken over four x, y pairs, so the drawable behind a hit area must have at least
    // four vertices.
    float low[2] = {v[0], v[1]}, high[2] = {v[0], v[1]};
    for (int k = 1; k < 4; ++k)
      for (int axis = 0; axis < 2; ++axis) {
        low[axis] = std::min(low[axis], v[2 * k + axis]);
        high[axis] = std::max(high[axis], v[2 * k + axis]);
      }
    D3DXMATRIX mvp;
    const D3DXMATRIX placed = PlacedMatrix(), projection = Projection();
    D3DXMatrixMultiply(&mvp, &placed, &projection);
    const float W = float(allocator->view.BackBufferWidth()), H = float(allocator->view.BackBufferHeight());
    float xs[2], ys[2];
    const float corners[2][2] = {{low[0], low[1]}, {high[0], high[1]}};
    for (int k = 0; k < 2; ++k) {
      D3DXVECTOR3 clip;
      const D3DXVECTOR3 point{corners[k][0], corners[k][1], 0.0f};
      D3DXVec3TransformCoord(&clip, &point, &mvp);
      // Clip space runs from -1 to 1 with y up, pixels from 0 with y down: on a width of 1920,
      // clip x 0 gives 960, and clip y 1 gives row 0.
      xs[k] = (clip.x + 1.0f) * 0.5f * W;
      ys[k] = (1.0f - clip.y) * 0.5f * H;
    }
    const float s = float(main_window::game_area.scale);
    // Offsets are multiplied by the game area's scale and move the centre; the Scale numbers widen
    // the box about it. With edges at 100 and 300, OffsetX 10, s 2 and ScaleX 1.5, the centre is
    // 220 and the half width 150, giving 70 to 370.
    const float cx = (xs[0] + xs[1]) * 0.5f + settings_->GetHitAreaNumber(i, "OffsetX", 0) * s;
    const float cy = (ys[0] + ys[1]) * 0.5f + settings_->GetHitAreaNumber(i, "OffsetY", 0) * s;
    const float hw = std::fabs(xs[1] - xs[0]) * 0.5f * settings_->GetHitAreaNumber(i, "ScaleX", 1);
    const float hh = std::fabs(ys[1] - ys[0]) * 0.5f * settings_->GetHitAreaNumber(i, "ScaleY", 1);
    left = cx - hw, right = cx + hw, top = cy - hh, bottom = cy + hh;
    return true;
  }
  return false;
}

bool LAppModel::HitAreaContains(const std::string& name, float x, float y) const
{
  float left = 0, top = 0, right = 0, bottom = 0;
  if (!GetHitAreaRect(name, left, top, right, bottom)) return false;
  // Left and top belong to the area, right and bottom do not, so two areas sharing an edge never
  // both contain a point on it.
  return x >= left && x < right && y >= top && y < bottom;
}
