#pragma once
// How the characters' model space meets the screen: the view rectangle in
// view units, the render mode, the shared offscreen buffer and the quad
// that puts an offscreen picture on the screen through its own effect.
#include <cstdint>
#include <memory>

#include "platform/d3d9.h"
#include "platform/live2d_renderer.h"

class ID3DXEffect;

// Render modes: models draw straight to the back buffer; each into its own
// offscreen buffer; all into the view's shared one, put on the screen after
// each model.
enum Live2DRenderMode : int32_t { RenderDirect = 0, RenderOwnBuffer = 1, RenderSharedBuffer = 2 };

// The quad of an offscreen picture: the scene rectangle of the screen.
struct Live2DOffscreenQuad {
  float rect[4] = {};  // left, right, top, bottom in back-buffer pixels
  float color[4] = {1, 1, 1, 1};
  // Draws the texture, which holds a back buffer of width x height texel
  // for pixel from its top left corner, over the rectangle with the effect.
  void Render(IDirect3DDevice9Ex* device, ID3DXEffect* effect, uint32_t width, uint32_t height,
              IDirect3DTexture9* texture) const;
};

class Live2DView {
 public:
  ~Live2DView();
  // From the scene rectangle and the back buffer (nothing without them).
  void Initialize();
  // The quad and its effect; compilation failures are logged.
  void CreateQuad();
  void ReleaseQuad();
  // After a model drew into an offscreen buffer: back to the back buffer,
  // and the picture onto it with the opacity. `drawn`, when given, is the
  // clip-space rectangle (left, bottom, right, top) the model covered.
  void PresentOffscreen(CubismOffscreenFrame_D3D9& buffer, float opacity, const float* drawn = nullptr);

  // View units: x spans -ratio..ratio over the scene's width.
  float Left() const { return screen_[0]; }
  float Right() const { return screen_[1]; }
  float Bottom() const { return screen_[2]; }
  float Top() const { return screen_[3]; }
  float Width() const { return screen_[1] - screen_[0]; }
  float Height() const { return screen_[3] - screen_[2]; }
  // Back-buffer pixels to view units (y up), through the device-to-screen
  // mapping of the scene rectangle.
  void ScreenToView(float x, float y, float& view_x, float& view_y) const;
  uint32_t BackBufferWidth() const { return back_buffer_[0]; }
  uint32_t BackBufferHeight() const { return back_buffer_[1]; }
  // The scene rectangle: left, top, width, height in back-buffer pixels.
  const float* ViewRect() const { return view_rect_; }

  // Side of the square mask and offscreen buffers: the smallest power of
  // two from 2048 that holds the back buffer; the screen's size once a
  // buffer of that size could not be made.
  uint32_t MaskBufferWidth() const { return mask_[0]; }
  uint32_t MaskBufferHeight() const { return mask_[1]; }
  void FallBackToScreenSize() { mask_[0] = back_buffer_[0], mask_[1] = back_buffer_[1]; }
  // Makes the buffer when it does not exist: the mask size, else the screen's.
  bool EnsureBuffer(CubismOffscreenFrame_D3D9& buffer);

  int32_t render_mode = RenderSharedBuffer;
  float clear_color[4] = {};
  bool rebuild = false;
  bool callback_registered = false;  // the quad and effect are made again before the next present
  CubismOffscreenFrame_D3D9 offscreen;
  ID3DXEffect* effect() const { return effect_; }

 private:
  float screen_[4] = {-1, 1, -1, 1};  // left, right, bottom, top
  float view_rect_[4] = {};
  uint32_t back_buffer_[2] = {};
  uint32_t mask_[2] = {2048, 2048};
  std::unique_ptr<Live2DOffscreenQuad> quad_;
  ID3DXEffect* effect_ = nullptr;
};

// Side of the mask buffer for a back buffer of that size.
uint32_t MaskBufferSide(uint32_t width, uint32_t height);
