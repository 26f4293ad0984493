#include "script/live2d/live2d_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "foundation/log.h"
#include "platform/d3dx9_effect.h"
#include "shell/main_window.h"

namespace {

// The offscreen picture times `baseColor`; the buffer's rows run the other
// way from the quad's texture coordinates.
constexpr char kEffectText[] =
    "technique ShaderNames_Normal\n"
    "pass P0\n"
    "vertex\n"
    "out vec2 v_uv;\n"
    "void main() {\n"
    "  v_uv = vec2(a_tex0.x, 1.0 - a_tex0.y);\n"
    "  gl_Position = d3d_position(vec4(a_position.xy, 0.0, 1.0));\n"
    "}\n"
    "fragment\n"
    "uniform vec4 baseColor;\n"
    "uniform sampler2D mainTexture;\n"
    "in vec2 v_uv;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = texture(mainTexture, v_uv) * baseColor; }\n"
    "end\n";

struct QuadVertex {
  float x, y, z, u, v;
};

void Release(ID3DXEffect*& effect)
{
  if (effect) effect->Release();
  effect = nullptr;
}

}  // namespace

uint32_t MaskBufferSide(uint32_t width, uint32_t height)
{
  const uint32_t need = std::max(width, height);
  uint32_t side = 2048;
  while (side < need && side < (1u << 30)) side *= 2;
  return side;
}

Live2DView::~Live2DView() { ReleaseQuad(); }

void Live2DView::Initialize()
{
  const RECT& r = main_window::game_area.rect;
  const float w = float(r.right - r.left), h = float(r.bottom - r.top);
  if (w <= 0 || h <= 0 || !g_d3d_app) return;
  back_buffer_[0] = g_d3d_app->present.BackBufferWidth;
  back_buffer_[1] = g_d3d_app->present.BackBufferHeight;
  const float W = float(back_buffer_[0]), H = float(back_buffer_[1]);
  const float ratio = W / w;
  screen_[0] = -ratio, screen_[1] = ratio, screen_[2] = -H / w, screen_[3] = H / w;
  view_rect_[0] = float(r.left), view_rect_[1] = float(r.top), view_rect_[2] = w, view_rect_[3] = h;
  const uint32_t side = MaskBufferSide(back_buffer_[0], back_buffer_[1]);
  mask_[0] = mask_[1] = side;
}

void Live2DView::ScreenToView(float x, float y, float& view_x, float& view_y) const
{
  // One view unit is half the scene's width, from the back buffer's centre.
  const float unit = view_rect_[2] > 0 ? view_rect_[2] * 0.5f : 1.0f;
  view_x = (x - float(back_buffer_[0]) * 0.5f) / unit;
  view_y = -(y - float(back_buffer_[1]) * 0.5f) / unit;
}

void Live2DView::CreateQuad()
{
  ReleaseQuad();
  quad_ = std::make_unique<Live2DOffscreenQuad>();
  quad_->rect[0] = view_rect_[0];
  quad_->rect[1] = view_rect_[0] + view_rect_[2];
  quad_->rect[2] = view_rect_[1];
  quad_->rect[3] = view_rect_[1] + view_rect_[3];
  ID3DXBuffer* errors = nullptr;
  const HRESULT hr = D3DXCreateEffect(d3d_device(), kEffectText, uint32_t(std::strlen(kEffectText)), nullptr, nullptr,
                                      0, nullptr, &effect_, &errors);
  if (FAILED(hr)) {
    effect_ = nullptr;
    debug_log("Cannot load the shaders (0x%08x)", uint32_t(hr));
    if (errors) debug_log("%s", static_cast<const char*>(errors->GetBufferPointer()));
  }
  if (errors) errors->Release();
  rebuild = false;
}

void Live2DView::ReleaseQuad()
{
  quad_.reset();
  Release(effect_);
}

bool Live2DView::EnsureBuffer(CubismOffscreenFrame_D3D9& buffer)
{
  if (buffer.IsValid()) return true;
  if (buffer.CreateOffscreenFrame(d3d_device(), mask_[0], mask_[1])) return true;
  FallBackToScreenSize();
  return buffer.CreateOffscreenFrame(d3d_device(), mask_[0], mask_[1]);
}

namespace {

// The back-buffer pixels of the clip-space rectangle (left, bottom, right,
// top) on a screen of width x height, with room for the filtered samples
// that reach past the model's edge.
RECT PixelsOf(const float* clip, uint32_t width, uint32_t height)
{
  constexpr float kMargin = 4.0f;
  const float W = float(width), H = float(height);
  const auto pixel = [](float v) { return LONG(std::clamp(v, -1.0e6f, 1.0e6f)); };
  return RECT{pixel(std::floor((clip[0] + 1.0f) * 0.5f * W - kMargin)),
              pixel(std::floor((1.0f - clip[3]) * 0.5f * H - kMargin)),
              pixel(std::ceil((clip[2] + 1.0f) * 0.5f * W + kMargin)),
              pixel(std::ceil((1.0f - clip[1]) * 0.5f * H + kMargin))};
}

}  // namespace

void Live2DView::PresentOffscreen(CubismOffscreenFrame_D3D9& buffer, float opacity, const float* drawn)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  buffer.EndDraw(device);
  if (rebuild) CreateQuad();
  if (!quad_ || !buffer.IsValid()) return;
  uint32_t address[2] = {};
  device->GetSamplerState(0, D3DSAMP_ADDRESSU, &address[0]);
  device->GetSamplerState(0, D3DSAMP_ADDRESSV, &address[1]);
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  // The quad's device coordinates span the whole back buffer.
  D3DVIEWPORT9 viewport{}, whole{0, 0, back_buffer_[0], back_buffer_[1], 0.0f, 1.0f};
  device->GetViewport(&viewport);
  device->SetViewport(&whole);
  quad_->color[0] = quad_->color[1] = quad_->color[2] = 1.0f;
  quad_->color[3] = opacity;
  // Outside what the model drew the buffer holds the clear colour; when that
  // is transparent it adds nothing, and the quad is cut to the model, so
  // that the still scene around a moving character need not be drawn again.
  uint32_t scissoring = FALSE;
  RECT scissor{};
  device->GetRenderState(D3DRS_SCISSORTESTENABLE, &scissoring);
  device->GetScissorRect(&scissor);
  const bool cut = drawn && clear_color[3] == 0.0f;
  if (cut) {
    RECT reach = PixelsOf(drawn, back_buffer_[0], back_buffer_[1]);
    if (scissoring) {
      reach.left = std::max(reach.left, scissor.left), reach.top = std::max(reach.top, scissor.top);
      reach.right = std::min(reach.right, scissor.right), reach.bottom = std::min(reach.bottom, scissor.bottom);
    }
    reach.left = std::max<LONG>(reach.left, 0), reach.top = std::max<LONG>(reach.top, 0);
    reach.right = std::max(reach.right, reach.left), reach.bottom = std::max(reach.bottom, reach.top);
    device->SetScissorRect(&reach);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
  }
  quad_->Render(device, effect_, back_buffer_[0], back_buffer_[1], buffer.GetTexture());
  if (cut) {
    device->SetScissorRect(&scissor);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, scissoring);
  }
  device->SetViewport(&viewport);
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, address[0]);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, address[1]);
}

void Live2DOffscreenQuad::Render(IDirect3DDevice9Ex* device, ID3DXEffect* effect, uint32_t width, uint32_t height,
                                 IDirect3DTexture9* texture) const
{
  if (!device || !effect || !texture || width == 0 || height == 0) return;
  D3DSURFACE_DESC holds{};
  if (FAILED(texture->GetLevelDesc(0, &holds)) || holds.Width == 0 || holds.Height == 0) return;
  const float W = float(width), H = float(height), TW = float(holds.Width), TH = float(holds.Height);
  const float left = std::floor(rect[0]), right = std::floor(rect[1]);
  const float top = std::ceil(rect[2]), bottom = std::ceil(rect[3]);
  // Device coordinates with the half-pixel shift; the texture holds the
  // back buffer texel for pixel from its top left corner, so the quad
  // samples its own rectangle of it.
  auto dx = [&](float x) { return (x - 0.5f) / W * 2.0f - 1.0f; };
  auto dy = [&](float y) { return 1.0f - (y + 0.5f) / H * 2.0f; };
  // Top left, bottom left, top right, bottom right: both triangles turn
  // anticlockwise on the screen, which the models' cull mode keeps.
  const QuadVertex vertices[4] = {{dx(left), dy(top), 0, left / TW, 1.0f - top / TH},
                                  {dx(left), dy(bottom), 0, left / TW, 1.0f - bottom / TH},
                                  {dx(right), dy(top), 0, right / TW, 1.0f - top / TH},
                                  {dx(right), dy(bottom), 0, right / TW, 1.0f - bottom / TH}};
  static const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
  effect->SetTechnique(effect->GetTechniqueByName("ShaderNames_Normal"));
  const D3DXVECTOR4 color{this->color[0], this->color[1], this->color[2], this->color[3]};
  effect->SetVector("baseColor", &color);
  effect->SetTexture("mainTexture", texture);
  uint32_t passes = 0;
  if (FAILED(effect->Begin(&passes, 0))) return;
  effect->BeginPass(0);
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16, vertices, sizeof(QuadVertex));
  effect->EndPass();
  effect->End();
}
