#pragma once
// Drawing the stand-in core's models: every part a textured quad in draw
// order, through a model-view-projection matrix (row vectors) onto the
// current render target; and the offscreen buffer models can draw into.
#include <cstdint>
#include <vector>

#include "platform/d3d9.h"
#include "platform/d3dx9_math.h"

class CubismModel;

class CubismRenderer_D3D9 {
 public:
  explicit CubismRenderer_D3D9(CubismModel& model) : model_(model) {}
  // Texture `index` of the model's parts; one more reference is kept.
  void BindTexture(int32_t index, IDirect3DTexture9* texture);
  ~CubismRenderer_D3D9();
  void SetMvpMatrix(const D3DXMATRIX& matrix) { mvp_ = matrix; }
  // The opacity every part is multiplied by.
  void SetModelOpacity(float opacity) { opacity_ = opacity; }
  void SetClippingMaskBufferSize(uint32_t width, uint32_t height) { mask_[0] = width, mask_[1] = height; }
  uint32_t ClippingMaskBufferWidth() const { return mask_[0]; }
  // Works out the picture for a screen of the size, from the model, the
  // matrix and the opacity: while every corner of every part stays within
  // half a pixel of where it was last drawn, with the same colours, that
  // picture stands. Its number changes with every new picture.
  uint64_t Prepare(uint32_t width, uint32_t height);
  // Draws the picture for a screen of the size into the current render
  // target, from its top left corner, pixel for pixel.
  void DrawModel(IDirect3DDevice9Ex* device, uint32_t width, uint32_t height);
  // The clip-space rectangle (left, bottom, right, top) the parts of the
  // last DrawModel covered; false when it drew none.
  bool DrawnBounds(float out[4]) const;

  // One part's quad as drawn: a triangle strip of screen-space corners.
  struct PartVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
  };
  struct PartQuad {
    IDirect3DTexture9* texture;
    PartVertex corners[4];
  };

 private:
  // The quads and clip-space bounds of the picture last drawn.
  struct Picture {
    std::vector<PartQuad> quads;
    float bounds[4] = {};
    bool any = false;
    float size[2] = {};  // of the render target
  };
  Picture Build(float width, float height) const;

  CubismModel& model_;
  std::vector<IDirect3DTexture9*> textures_;
  D3DXMATRIX mvp_;
  float opacity_ = 1;
  uint32_t mask_[2] = {};
  Picture drawn_;
  uint64_t picture_ = 0;
};

// A render-target texture the models draw into before it is put on the
// screen. It holds the picture of the screen in its top left corner, texel
// for pixel: a software rasteriser pays for every texel a character covers,
// and the buffer is several times the screen's area. Drawing into it keeps
// the previous target, viewport and scissor aside.
class CubismOffscreenFrame_D3D9 {
 public:
  ~CubismOffscreenFrame_D3D9() { DestroyOffscreenFrame(); }
  bool CreateOffscreenFrame(IDirect3DDevice9Ex* device, uint32_t width, uint32_t height);
  void DestroyOffscreenFrame();
  bool IsValid() const { return texture_ != nullptr; }
  // The part of the buffer that holds a screen of the size: the screen's
  // size within the buffer's.
  uint32_t PictureWidth(uint32_t screen_width) const { return screen_width < size_[0] ? screen_width : size_[0]; }
  uint32_t PictureHeight(uint32_t screen_height) const { return screen_height < size_[1] ? screen_height : size_[1]; }
  // Draws go into the picture of a screen of the size, and nowhere else.
  void BeginDraw(IDirect3DDevice9Ex* device, uint32_t screen_width, uint32_t screen_height);
  // Fills the buffer with the colour: only where draws reached since the
  // last clear when the rest already holds it.
  void Clear(IDirect3DDevice9Ex* device, float r, float g, float b, float a);
  // Where a draw since the clear reached, as a clip-space rectangle (left,
  // bottom, right, top).
  void Drawn(const float clip[4]);
  void EndDraw(IDirect3DDevice9Ex* device);
  // What the buffer holds, when a renderer's picture drawn over the colour
  // is all of it: a picture that stands need not be drawn into it again.
  void Keep(const CubismRenderer_D3D9* renderer, uint64_t picture) { held_ = {renderer, picture}; }
  bool Holds(const CubismRenderer_D3D9* renderer, uint64_t picture, D3DCOLOR colour) const
  {
    return filled_ && fill_ == colour && held_.renderer == renderer && held_.picture == picture;
  }
  static D3DCOLOR ClearColour(float r, float g, float b, float a);
  IDirect3DTexture9* GetTexture() const { return texture_; }
  uint32_t GetWidth() const { return size_[0]; }
  uint32_t GetHeight() const { return size_[1]; }

 private:
  IDirect3DTexture9* texture_ = nullptr;
  IDirect3DSurface9* surface_ = nullptr;
  IDirect3DSurface9* previous_target_ = nullptr;
  IDirect3DSurface9* previous_depth_ = nullptr;
  D3DVIEWPORT9 previous_viewport_{};
  uint32_t previous_scissoring_ = FALSE;
  RECT previous_scissor_{};
  uint32_t size_[2] = {};
  uint32_t area_[2] = {};  // the picture's, of the last BeginDraw
  // The colour the buffer holds outside `dirty_`, once it is known.
  bool filled_ = false;
  D3DCOLOR fill_ = 0;
  RECT dirty_{};
  struct {
    const CubismRenderer_D3D9* renderer = nullptr;
    uint64_t picture = 0;
  } held_;
};
