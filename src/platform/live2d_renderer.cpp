/*
 * Turns a character model into textured screen-space quads, draws them, and manages a texture they
 * can be drawn into. DrawModel goes through Prepare, which has Build make a candidate picture and
 * stores it in drawn_ only when it differs enough from the one already there; both the quads
 * issued and the bounds handed out come from drawn_. The offscreen frame swaps its surface in with
 * BeginDraw and puts the old target back with EndDraw. Its Clear may wipe just the rectangle that
 * Drawn has grown since the previous clear, so a draw not reported through Drawn can leave pixels
 * behind.
 */
#include "platform/live2d_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/live2d_core.h"

namespace {

using PartVertex = CubismRenderer_D3D9::PartVertex;
using PartQuad = CubismRenderer_D3D9::PartQuad;
constexpr uint32_t kPartFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A character's idle motion (breathing, a slow sway) moves its parts by a
// small fraction of a pixel a frame. Each picture drawn anew costs a
// software rasteriser the whole character and the screen under it, so the
// picture is only drawn anew once a corner has moved this far; a blink, a
// mouth or a gesture moves further than this in a frame and draws anew every
// frame.
constexpr float kStillReach = 0.5f;

// Quads are compared index by index, so a change in draw order counts as a new picture even when
// the parts are the same. Colour and texture coordinates must match exactly; only positions get
// the tolerance. A corner moved by 0.4 pixels on both axes still matches, one moved by 0.5 on
// either axis does not.
bool SameQuads(const std::vector<PartQuad>& a, const std::vector<PartQuad>& b)
{
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].texture != b[i].texture) return false;
    for (int n = 0; n < 4; ++n) {
      const PartVertex& p = a[i].corners[n];
      const PartVertex& q = b[i].corners[n];
      if (p.color != q.color || p.u != q.u || p.v != q.v || std::fabs(p.x - q.x) >= kStillReach ||
          std::fabs(p.y - q.y) >= kStillReach)
        return false;
    }
  }
  return true;
}

}  // namespace

CubismRenderer_D3D9::~CubismRenderer_D3D9()
{
  for (IDirect3DTexture9* texture : textures_)
    if (texture) texture->Release();
}

// Slots grow on demand up to index 255 and gaps are filled with null, which Build treats as a part
// it can't draw. A null texture empties the slot.
void CubismRenderer_D3D9::BindTexture(int32_t index, IDirect3DTexture9* texture)
{
  if (index < 0 || index > 255) return;
  if (size_t(index) >= textures_.size()) textures_.resize(size_t(index) + 1, nullptr);
  // The new reference is taken before the old one is dropped: when the same texture is bound
  // again, releasing first could destroy it.
  if (texture) texture->AddRef();
  if (textures_[size_t(index)]) textures_[size_t(index)]->Release();
  textures_[size_t(index)] = texture;
}

// Works on a fresh Picture and leaves drawn_ alone, so Prepare can compare the two. Quads carry
// plain texture pointers; the references that keep those textures alive are the ones in textures_.
CubismRenderer_D3D9::Picture CubismRenderer_D3D9::Build(float width, float height) const
{
  Picture picture;
  picture.size[0] = width, picture.size[1] = height;
  float* bounds = picture.bounds;
  for (int32_t index : model_.GetRenderOrder()) {
    const int32_t texture = model_.GetDrawableTexture(index);
    const float alpha = std::clamp(model_.GetDrawableOpacity(index) * opacity_, 0.0f, 1.0f);
    // A negative texture index turns into a huge size_t in the cast, so the one range test rejects
    // it along with indexes that are too large.
    if (alpha <= 0 || size_t(texture) >= textures_.size() || !textures_[size_t(texture)]) continue;
    const float* positions = model_.GetDrawableVertices(index);
    const float* uvs = model_.GetDrawableUvs(index);
    // Opacity goes into the vertex alpha over white, rounded to the nearest step: 0.5 gives 127.5
    // + 0.5 = 128, hence 0x80FFFFFF. White leaves the texture's colour unchanged under the
    // modulate stages set in DrawModel.
    const D3DCOLOR color = D3DCOLOR(uint32_t(alpha * 255.0f + 0.5f) << 24 | 0x00FFFFFFu);
    // Top left, bottom left, top right, bottom right: anticlockwise on the
    // screen, as the cull mode of the draw keeps them.
    static constexpr int kStrip[4] = {0, 2, 1, 3};
    PartQuad& quad = picture.quads.emplace_back();
    quad.texture = textures_[size_t(texture)];
    for (int n = 0; n < 4; ++n) {
      const int k = kStrip[n];
      D3DXVECTOR3 clip;
      const D3DXVECTOR3 model_point{positions[2 * k], positions[2 * k + 1], 0.0f};
      // This transform also divides by w, so clip.x and clip.y are already in the -1 to 1 range on
      // the screen.
      D3DXVec3TransformCoord(&clip, &model_point, &mvp_);
      // The first corner seeds the bounds; growing them from their zero defaults would always pull
      // in the centre of the screen.
      if (!picture.any) bounds[0] = bounds[2] = clip.x, bounds[1] = bounds[3] = clip.y, picture.any = true;
      bounds[0] = std::min(bounds[0], clip.x), bounds[2] = std::max(bounds[2], clip.x);
      bounds[1] = std::min(bounds[1], clip.y), bounds[3] = std::max(bounds[3], clip.y);
      // Clip space has y upwards and the screen has it downwards, hence the flip. The half pixel
      // taken off lines texels up with pixels, as Direct3D 9 puts pixel centres on whole
      // coordinates: at width 800, clip x -1 becomes -0.5 and 1 becomes 799.5.
      quad.corners[n] = {(clip.x + 1.0f) * 0.5f * width - 0.5f,
                         (1.0f - clip.y) * 0.5f * height - 0.5f,
                         0.0f,
                         1.0f,
                         color,
                         uvs[2 * k],
                         uvs[2 * k + 1]};
    }
  }
  return picture;
}

// The number returned is what a caller can pass to the offscreen frame's Keep and Holds to tell
// whether a picture is still current.
uint64_t CubismRenderer_D3D9::Prepare(uint32_t width, uint32_t height)
{
  Picture picture = Build(float(width), float(height));
  const bool stands =
      picture.size[0] == drawn_.size[0] && picture.size[1] == drawn_.size[1] && SameQuads(picture.quads, drawn_.quads);
  // A picture that stands leaves drawn_ untouched, so slow movement adds up against the last
  // stored picture, not the last frame: at 0.2 pixels a frame the third frame reaches 0.6 and
  // replaces it.
  if (!stands) {
    drawn_ = std::move(picture);
    ++picture_;
  }
  return picture_;
}

void CubismRenderer_D3D9::DrawModel(IDirect3DDevice9Ex* device, uint32_t width, uint32_t height)
{
  if (!device) return;
  Prepare(width, height);
  // The addressing modes are saved and put back at the end, while the stage states and the vertex
  // format stay as set here. Clamping keeps filtering at a part's edge from wrapping round to the
  // texture's opposite side.
  uint32_t address[2] = {};
  device->GetSamplerState(0, D3DSAMP_ADDRESSU, &address[0]);
  device->GetSamplerState(0, D3DSAMP_ADDRESSV, &address[1]);
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device->SetFVF(kPartFvf);
  // Prepare may have kept the earlier picture, so these quads can lie up to half a pixel from
  // where the model now stands.
  for (const PartQuad& quad : drawn_.quads) {
    device->SetTexture(0, quad.texture);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.corners, sizeof(PartVertex));
  }
  // Unbinding drops the device's hold on the last part's texture.
  device->SetTexture(0, nullptr);
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, address[0]);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, address[1]);
}

bool CubismRenderer_D3D9::DrawnBounds(float out[4]) const
{
  if (!drawn_.any) return false;
  std::copy(drawn_.bounds, drawn_.bounds + 4, out);
  return true;
}

// Any earlier buffer is destroyed first, so calling this again resizes the frame, and a failure
// leaves it invalid with size zero.
bool CubismOffscreenFrame_D3D9::CreateOffscreenFrame(IDirect3DDevice9Ex* device, uint32_t width, uint32_t height)
{
  DestroyOffscreenFrame();
  if (!device || width == 0 || height == 0) return false;
  if (FAILED(device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture_,
                                   nullptr)))
    return false;
  if (FAILED(texture_->GetSurfaceLevel(0, &surface_))) {
    DestroyOffscreenFrame();
    return false;
  }
  size_[0] = width, size_[1] = height;
  return true;
}

// Also releases a target and depth buffer still held from a BeginDraw without an EndDraw, but does
// not set them on the device again. Forgetting filled_ makes the next Clear a full one, since a
// new texture's contents are unknown.
void CubismOffscreenFrame_D3D9::DestroyOffscreenFrame()
{
  for (IDirect3DSurface9** surface : {&surface_, &previous_target_, &previous_depth_})
    if (*surface) (*surface)->Release(), *surface = nullptr;
  if (texture_) texture_->Release();
  texture_ = nullptr;
  size_[0] = size_[1] = 0;
  filled_ = false;
  held_ = {};
}

// The depth buffer is set aside too: it is smaller than the buffer.
void CubismOffscreenFrame_D3D9::BeginDraw(IDirect3DDevice9Ex* device, uint32_t screen_width, uint32_t screen_height)
{
  // A held previous_target_ marks drawing as begun. A second BeginDraw must stop here, or it would
  // save this frame's own surface as the target to return to.
  if (!device || !surface_ || previous_target_) return;
  device->GetRenderTarget(0, &previous_target_);
  device->GetDepthStencilSurface(&previous_depth_);
  device->GetViewport(&previous_viewport_);
  device->GetRenderState(D3DRS_SCISSORTESTENABLE, &previous_scissoring_);
  device->GetScissorRect(&previous_scissor_);
  // Setting a render target resets the viewport and scissor rectangle to the whole target, so both
  // are read before this and the new scissor is set after it.
  device->SetRenderTarget(0, surface_);
  device->SetDepthStencilSurface(nullptr);
  area_[0] = PictureWidth(screen_width), area_[1] = PictureHeight(screen_height);
  // A part beyond the screen's edge would land in texels nothing clears.
  const RECT area{0, 0, LONG(area_[0]), LONG(area_[1])};
  device->SetScissorRect(&area);
  device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
}

void CubismOffscreenFrame_D3D9::Clear(IDirect3DDevice9Ex* device, float r, float g, float b, float a)
{
  if (!device || !surface_) return;
  const D3DCOLOR colour = ClearColour(r, g, b, a);
  // A software rasteriser pays for every pixel of a clear; a character
  // covers a part of the buffer.
  if (filled_ && fill_ == colour) {
    if (dirty_.right > dirty_.left && dirty_.bottom > dirty_.top)
      device->Clear(1, &dirty_, D3DCLEAR_TARGET, colour, 1.0f, 0);
  } else {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
  }
  filled_ = true;
  fill_ = colour;
  dirty_ = RECT{0, 0, 0, 0};
  // The clear wipes whatever picture was recorded with Keep, so Holds must answer false until Keep
  // is called again.
  held_ = {};
}

D3DCOLOR CubismOffscreenFrame_D3D9::ClearColour(float r, float g, float b, float a)
{
  // Clamps, then rounds to the nearest byte. Red 1, green 0.5, blue 0 and alpha 1 pack to
  // 0xFFFF8000.
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

void CubismOffscreenFrame_D3D9::Drawn(const float* clip)
{
  // The parts' pixels, with one to spare for the rasteriser's edges.
  const float W = float(area_[0]), H = float(area_[1]);
  // Clamping happens before the conversion to LONG, so a part far off the screen can't overflow
  // it.
  const auto edge = [](float v, uint32_t side) { return LONG(std::clamp(v, 0.0f, float(side))); };
  // Top comes from clip[3] and bottom from clip[1] because y is flipped. With W = 800, clip x from
  // -0.5 to 0.5 covers 200 to 600 and is widened to 198 to 602.
  const RECT reach{edge(std::floor((clip[0] + 1.0f) * 0.5f * W) - 2.0f, area_[0]),
                   edge(std::floor((1.0f - clip[3]) * 0.5f * H) - 2.0f, area_[1]),
                   edge(std::ceil((clip[2] + 1.0f) * 0.5f * W) + 2.0f, area_[0]),
                   edge(std::ceil((1.0f - clip[1]) * 0.5f * H) + 2.0f, area_[1])};
  if (reach.right <= reach.left || reach.bottom <= reach.top) return;
  // An empty dirty_ is replaced, not merged: its zeros would stretch the union to the top left
  // corner.
  if (dirty_.right <= dirty_.left || dirty_.bottom <= dirty_.top) {
    dirty_ = reach;
    return;
  }
  dirty_ = RECT{std::min(dirty_.left, reach.left), std::min(dirty_.top, reach.top), std::max(dirty_.right, reach.right),
                std::max(dirty_.bottom, reach.bottom)};
}

void CubismOffscreenFrame_D3D9::EndDraw(IDirect3DDevice9Ex* device)
{
  if (!device || !previous_target_) return;
  // The target goes first because setting it resets the viewport and scissor, which are then
  // restored. The references taken by the getters in BeginDraw are released last, and the null
  // target lets BeginDraw run again.
  device->SetRenderTarget(0, previous_target_);
  device->SetDepthStencilSurface(previous_depth_);
  device->SetViewport(&previous_viewport_);
  device->SetScissorRect(&previous_scissor_);
  device->SetRenderState(D3DRS_SCISSORTESTENABLE, previous_scissoring_);
  previous_target_->Release();
  previous_target_ = nullptr;
  if (previous_depth_) previous_depth_->Release();
  previous_depth_ = nullptr;
}
