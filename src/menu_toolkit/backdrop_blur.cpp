/*
 * Blurs a rectangle of the screen by copying it from the back buffer into a texture and drawing
 * that copy nine times with small offsets and partial opacity. All living bokeh_t objects share
 * one texture, found through a weak pointer and made by the first Draw that needs it. Device
 * events drop it, and a later Draw makes it again. draw_bokeh is the entry for owners that keep
 * the object in a general holder.
 */
#include "menu_toolkit/backdrop_blur.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "platform/hresult.h"
#include "foundation/log.h"
#include "menu_toolkit/appearance.h"
#include "menu_toolkit/texture_alpha_guard.h"
#include "menu_toolkit/toolkit_lock.h"
#include "shell/main_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>

namespace menu2 {

// The shared texture and its size bookkeeping. The device callback holds this object's address, so
// it can't be copied and must unregister before it dies.
class bokeh_t::shared_t {
 public:
  shared_t() { D3DApplication::AddDeviceCallback(&shared_t::on_device_event, this); }
  ~shared_t()
  {
    D3DApplication::RemoveDeviceCallback(&shared_t::on_device_event, this);
    drop();
  }
  shared_t(const shared_t&) = delete;
  shared_t& operator=(const shared_t&) = delete;

  // Before and after every reset alike: the copy is made again on next use.
  static void on_device_event(int, int, void* self) { static_cast<shared_t*>(self)->drop(); }

  void drop()
  {
    if (texture) texture->Release();
    texture = nullptr;
    needs_create = true;
    requested_width = requested_height = 0;
  }

  D3DTexture* texture = nullptr;
  bool needs_create = true;
  std::int32_t requested_width = 0, requested_height = 0;
};

namespace {

std::weak_ptr<bokeh_t::shared_t>& current_shared()
{
  // Weak, so the texture goes away with the last bokeh_t, and the next one constructed starts
  // afresh.
  static std::weak_ptr<bokeh_t::shared_t> shared;
  return shared;
}

bool scissor_supported() { return g_d3d_app && (g_d3d_app->caps.RasterCaps & D3DPRASTERCAPS_SCISSORTEST) != 0; }

struct tap_t {
  float dx, dy;
  std::uint32_t color;
};

// The scale in force at the first blur stays.
const tap_t* taps()
{
  // The offsets grow with the game area's scale: at scale 2 the diagonal taps move 2.5 pixels and
  // the straight ones 5. Table order is draw order, so the centre goes down first and the others
  // blend over it.
  static const auto table = [] {
    const float s = static_cast<float>(main_window::game_area.scale);
    const float d = 1.25f * s, a = 2.5f * s;
    return std::array<tap_t, 9>{{{0, 0, 0xFFB2B2B2u},
                                 {-d, -d, 0x3FFFFFFFu},
                                 {+d, -d, 0x3FFFFFFFu},
                                 {-d, +d, 0x3FFFFFFFu},
                                 {+d, +d, 0x3FFFFFFFu},
                                 {0, -a, 0x1FFFFFFFu},
                                 {0, +a, 0x1FFFFFFFu},
                                 {-a, 0, 0x1FFFFFFFu},
                                 {+a, 0, 0x1FFFFFFFu}}};
  }();
  return table.data();
}

// Makes the render target, halving its size from `size` down to 32.
D3DTexture* create_target(std::uint32_t size)
{
  auto* texture = new D3DTexture;
  for (; size >= 32; size /= 2) {
    if (SUCCEEDED(texture->Create(size, size, D3DUSAGE_RENDERTARGET, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT)) &&
        texture->texture) {
      texture->SetName(u"Bokeh");
      return texture;
    }
  }
  texture->Release();
  return nullptr;
}

}  // namespace

bokeh_t::bokeh_t()
{
  shared_ = current_shared().lock();
  if (!shared_) {
    shared_ = std::make_shared<shared_t>();
    current_shared() = shared_;
  }
}

bokeh_t::~bokeh_t() = default;

// Lends the pointer without adding a reference. It is null before the first successful Draw, and a
// device event or a larger request can release the texture.
D3DTexture* bokeh_t::SharedTexture()
{
  const auto shared = current_shared().lock();
  return shared ? shared->texture : nullptr;
}

// Copies the back buffer as it stands at the call, so whatever should appear blurred must be drawn
// before. Returns false when there is no device, back buffer or texture, or when the visible part
// is under two pixels in either direction.
bool bokeh_t::Draw(const RECT& rect, float alpha)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return false;
  IDirect3DSurface9* back_buffer = nullptr;
  if (FAILED(device->GetBackBuffer(0, 0, 0, &back_buffer)) || !back_buffer) return false;
  D3DSURFACE_DESC bb{};
  back_buffer->GetDesc(&bb);
  const LONG W = LONG(bb.Width), H = LONG(bb.Height);
  const LONG l = std::max<LONG>(rect.left, 0), t = std::max<LONG>(rect.top, 0);
  const LONG r = std::min<LONG>(rect.right, W), b = std::min<LONG>(rect.bottom, H);
  const std::int32_t hw = (r - l) / 2, hh = (b - t) / 2;
  shared_t& s = *shared_;
  if (hw <= 0 || hh <= 0) {
    // GetBackBuffer added a reference, so each exit from here on has to release it.
    back_buffer->Release();
    return false;
  }

  // Comparing with the requested size first keeps a texture that came out smaller than asked from
  // being made again on every frame for the same rectangle.
  if (!s.needs_create && (s.requested_width < hw || s.requested_height < hh)) {
    s.requested_width = std::max(s.requested_width, hw);
    s.requested_height = std::max(s.requested_height, hh);
    if (s.texture) s.needs_create = std::int32_t(s.texture->width) < hw || std::int32_t(s.texture->height) < hh;
  }
  if (s.needs_create) {
    if (s.texture) s.texture->Release();
    s.texture = nullptr;
    s.needs_create = false;
    s.requested_width = hw;
    s.requested_height = hh;
    // The texture is square and sized for half the rectangle: 1400 by 800 needs 700, so 512
    // doubles to 1024.
    std::uint32_t size = 512;
    while (size < std::uint32_t(std::max(hw, hh))) size *= 2;
    s.texture = create_target(size);
  }
  // After a failed creation needs_create stays false, so later draws end here without another try
  // until a device event calls drop.
  if (!s.texture) {
    back_buffer->Release();
    return false;
  }

  auto* target = static_cast<IDirect3DTexture9*>(s.texture->texture);
  IDirect3DSurface9* level = nullptr;
  target->GetSurfaceLevel(0, &level);
  D3DSURFACE_DESC td{};
  level->GetDesc(&td);
  const float scale = static_cast<float>(main_window::game_area.scale);
  // With scissoring the source widens, so the blur takes in pixels beyond the edge and the clip
  // trims the spill. Without it the margin is negative and the source shrinks, leaving room for
  // the offsets. At scale 1, a span of 100 to 300 becomes 96 to 304, or 104 to 296.
  const LONG m = scissor_supported() ? LONG(std::ceil(4.0f * scale)) : LONG(std::floor(-4.0f * scale));
  const RECT source{std::max<LONG>(rect.left - m, 0), std::max<LONG>(rect.top - m, 0),
                    std::min<LONG>(rect.right + m, W), std::min<LONG>(rect.bottom + m, H)};
  // A source that fits is copied at full size; a larger one is shrunk to the texture, so 1408
  // pixels go into 1024.
  const RECT dest{0, 0, std::min<LONG>(source.right - source.left, LONG(td.Width)),
                  std::min<LONG>(source.bottom - source.top, LONG(td.Height))};
  device->StretchRect(back_buffer, &source, level, &dest, D3DTEXF_LINEAR);
  level->Release();
  back_buffer->Release();

  // The half pixel matches Direct3D 9's pixel centres; without it even the centre tap of a
  // full-size copy would be smeared.
  const float x0 = float(source.left) - 0.5f, y0 = float(source.top) - 0.5f;
  const float x1 = float(source.right) - 0.5f, y1 = float(source.bottom) - 0.5f;
  // Limits sampling to the filled corner: 600 pixels in a 1024 texture end at about 0.586.
  const float u1 = float(dest.right) / float(td.Width), v1 = float(dest.bottom) / float(td.Height);
  const STexturedVertex quad[6] = {{x0, y0, 0, 1, 0, 0, 0}, {x1, y0, 0, 1, 0, u1, 0},  {x1, y1, 0, 1, 0, u1, v1},
                                   {x0, y0, 0, 1, 0, 0, 0}, {x1, y1, 0, 1, 0, u1, v1}, {x0, y1, 0, 1, 0, 0, v1}};
  // Nine quads of six vertices. The array is static and rewritten by each call, so two draws must
  // not overlap.
  static STexturedVertex vertices[54];
  const tap_t* tap = taps();
  for (int i = 0; i < 9; ++i) {
    // Scales the tap's own opacity and keeps its colour: 0x3F at alpha 0.5 is 31.5, cut to 31. The
    // clamp covers alphas outside 0 to 1.
    std::int32_t a = static_cast<std::int32_t>(float(tap[i].color >> 24) * alpha);
    a = std::clamp(a, 0, 255);
    const std::uint32_t color = (std::uint32_t(a) << 24) | (tap[i].color & 0xFFFFFFu);
    for (int k = 0; k < 6; ++k) {
      STexturedVertex v = quad[k];
      v.x += tap[i].dx;
      v.y += tap[i].dy;
      v.color = color;
      vertices[6 * i + k] = v;
    }
  }

  CFilterGuard filter(D3DTEXF_LINEAR);
  CSamplerStateGuard<D3DSAMP_ADDRESSU> address_u(D3DTADDRESS_CLAMP);
  CSamplerStateGuard<D3DSAMP_ADDRESSV> address_v(D3DTADDRESS_CLAMP);
  CRenderStateGuard<D3DRS_CULLMODE> cull(D3DCULL_NONE);
  CRenderStateGuard<D3DRS_LIGHTING> lighting;
  CRenderStateGuard<D3DRS_ZENABLE> z_enable(FALSE);
  CRenderStateGuard<D3DRS_ZWRITEENABLE> z_write;
  CRenderStateGuard<D3DRS_ZFUNC> z_func(D3DCMP_ALWAYS);
  CRenderStateGuard<D3DRS_SRCBLEND> src_blend;
  CRenderStateGuard<D3DRS_DESTBLEND> dest_blend(D3DBLEND_INVSRCALPHA);
  CRenderStateGuard<D3DRS_BLENDOP> blend_op;
  CRenderStateGuard<D3DRS_ALPHABLENDENABLE> blend;
  CRenderStateGuard<D3DRS_ALPHATESTENABLE> alpha_test(FALSE);
  // Uses the same test as the branch below, so scissoring is on only when a clip rectangle is set
  // for this draw.
  CRenderStateGuard<D3DRS_SCISSORTESTENABLE> scissor_test(scissor_supported() ? TRUE : FALSE);
  texture_alpha_guard_t texture_alpha;
  fvf_guard_t fvf;
  device->SetFVF(kTexturedFvf);
  texture_guard_t texture(false);
  if (const HRESULT hr = device->SetTexture(0, s.texture->texture); FAILED(hr)) log_hresult("D3D_SetTexture", hr);
  HRESULT drawn;
  if (scissor_supported()) {
    scissor_rect_guard_t scissor;
    // Clips to the visible part of the requested rectangle, not to the widened source, so the
    // margin stays hidden.
    const RECT clip{l, t, r, b};
    device->SetScissorRect(&clip);
    drawn = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 18, vertices, sizeof(STexturedVertex));
  } else {
    drawn = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 18, vertices, sizeof(STexturedVertex));
  }
  return SUCCEEDED(drawn);
}

void hold_bokeh()
{
  std::lock_guard guard(GetLock());
  if (const std::shared_ptr<background_blur_t> blur = current_background_blur.lock()) {
    blur->state = 1;
    // No finite time reaches infinity, so the blur can't run out by its end time. Without a
    // current blur nothing happens.
    blur->end_time = std::numeric_limits<double>::infinity();
  }
}

bool draw_bokeh(std::shared_ptr<CVirtual>& holder, const RECT& rect, float alpha)
{
  auto* bokeh = dynamic_cast<bokeh_t*>(holder.get());
  // An empty holder or one with another type gets a new bokeh_t, giving up its share of the old
  // object. The raw pointer stays valid after the move because the holder then owns the object.
  if (!bokeh) {
    auto made = std::make_shared<bokeh_t>();
    bokeh = made.get();
    holder = std::move(made);
  }
  return bokeh->Draw(rect, alpha);
}

}  // namespace menu2
