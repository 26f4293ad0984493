/*
 * Declares a device that draws with OpenGL behind Direct3D 9 style calls. Direct3DCreate9Ex yields
 * the IDirect3D9Ex object, which creates the device, and the device in turn creates textures,
 * surfaces and buffers through out parameters. These objects share the counting in D3DUnknown, and
 * a resource also keeps a pointer back to its device. The device's own state sits behind impl_,
 * while buffers hold their bytes in ordinary memory and textures pair a GL name with one image
 * store for each face and level.
 */
#pragma once
// A Direct3D-9-shaped device on OpenGL 3.3 core. The classes keep the method
// names and result codes the game calls; resources are reference counted
// (AddRef/Release, destroyed at 0). Only the main thread uses them, with the
// window's GL context current.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d9_types.h"

class GlWindow;
class IDirect3DDevice9Ex;
class IDirect3DSurface9;
// Left incomplete here, which keeps their definitions out of this header. Classes that own one
// through a unique_ptr therefore declare their destructors and define them where the type is
// complete.
struct D3DImageStore;
struct D3DDeviceImpl;

// Reference-counted base of every device object.
class D3DUnknown {
 public:
  // A copy would carry its own count for the same underlying resources, so copying is ruled out.
  D3DUnknown(const D3DUnknown&) = delete;
  D3DUnknown& operator=(const D3DUnknown&) = delete;
  // The count is a plain integer, not an atomic one, which is why calls have to stay on one
  // thread.
  uint32_t AddRef() { return ++refs_; }
  uint32_t Release();

 protected:
  D3DUnknown() = default;
  // Protected, so outside code cannot delete through a base pointer and has to call Release.
  // Virtual, so a delete from the base runs the derived destructor.
  virtual ~D3DUnknown() = default;

 private:
  // Starts at 1 for whoever created the object. AddRef makes it 2, one Release brings it back to 1
  // and the next to 0, which destroys it.
  uint32_t refs_ = 1;
};

// Common part of the device's resources; `device_` is cleared when the device
// goes away first, after which the resource only answers its description.
class D3DDeviceChild : public D3DUnknown {
 public:
  HRESULT GetDevice(IDirect3DDevice9Ex** out);

 protected:
  explicit D3DDeviceChild(IDirect3DDevice9Ex* device);
  ~D3DDeviceChild() override;
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  // Can be null in a resource that is still referenced, so code that goes through it has to test
  // it first.
  IDirect3DDevice9Ex* device_;
};

class IDirect3DBaseTexture9 : public D3DDeviceChild {
 public:
  uint32_t GetLevelCount() const { return levels_; }
  D3DRESOURCETYPE GetType() const { return type_; }

  // Internal: the GL texture name (0 for system-memory textures) and store.
  uint32_t gl_name() const { return gl_; }
  D3DImageStore* store(uint32_t face, uint32_t level) const;
  // Takes no face, as the six sides of a cube share one description per level. The reference
  // points into descs_ and lasts no longer than the texture.
  const D3DSURFACE_DESC& level_desc(uint32_t level) const;

 protected:
  // Plain and cube textures both inherit this constructor; the type argument tells them apart.
  IDirect3DBaseTexture9(IDirect3DDevice9Ex* device, D3DRESOURCETYPE type, uint32_t edge_w, uint32_t edge_h,
                        uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool);
  ~IDirect3DBaseTexture9() override;
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  D3DRESOURCETYPE type_;
  uint32_t levels_;
  uint32_t faces_;
  uint32_t gl_ = 0;
  std::vector<D3DSURFACE_DESC> descs_;
  // With 4 levels, face 2 level 1 sits at 2 * 4 + 1 = 9. With a single face the index is just the
  // level.
  std::vector<std::unique_ptr<D3DImageStore>> stores_;  // face-major
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
 public:
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc);
  // The surface comes with a reference of its own for the caller to release, apart from the
  // texture's.
  HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** out);
  // By Direct3D's convention a null rect means the whole level. Step from row to row by the
  // returned pitch, which may be larger than the width in bytes.
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
  HRESULT UnlockRect(uint32_t level);

 private:
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  using IDirect3DBaseTexture9::IDirect3DBaseTexture9;
};

class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
 public:
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc);
  HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, IDirect3DSurface9** out);
  HRESULT LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
  // Has to name the same face and level as the LockRect it ends.
  HRESULT UnlockRect(D3DCUBEMAP_FACES face, uint32_t level);

 private:
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  using IDirect3DBaseTexture9::IDirect3DBaseTexture9;
};

class IDirect3DSurface9 : public D3DDeviceChild {
 public:
  HRESULT GetDesc(D3DSURFACE_DESC* desc);
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
  HRESULT UnlockRect();

  // Internal.
  D3DImageStore* store() const { return store_; }
  const D3DSURFACE_DESC& desc() const { return desc_; }
  uint32_t gl_renderbuffer() const { return renderbuffer_; }

 private:
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  friend class IDirect3DTexture9;
  friend class IDirect3DCubeTexture9;
  IDirect3DSurface9(IDirect3DDevice9Ex* device, const D3DSURFACE_DESC& desc);
  ~IDirect3DSurface9() override;
  D3DSURFACE_DESC desc_{};
  // Keeps the texture alive while one of its level surfaces is in use, even after the caller has
  // released the texture itself.
  IDirect3DBaseTexture9* container_ = nullptr;  // holds a reference when set
  std::unique_ptr<D3DImageStore> own_;
  // Does not own what it points to: the pixels belong either to own_ or to the container, so it
  // must not be deleted through this pointer.
  D3DImageStore* store_ = nullptr;
  uint32_t renderbuffer_ = 0;
};

class IDirect3DVertexBuffer9 : public D3DDeviceChild {
 public:
  HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  HRESULT Unlock();
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc);
  // A view of the live contents, not a snapshot: later writes to the buffer show through it, and
  // it ends with the buffer.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  IDirect3DVertexBuffer9(IDirect3DDevice9Ex* device, const D3DVERTEXBUFFER_DESC& desc);
  ~IDirect3DVertexBuffer9() override;
  D3DVERTEXBUFFER_DESC desc_;
  std::vector<uint8_t> bytes_;
};

class IDirect3DIndexBuffer9 : public D3DDeviceChild {
 public:
  HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  HRESULT Unlock();
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  friend struct D3DDeviceImpl;
  friend class IDirect3DDevice9Ex;
  IDirect3DIndexBuffer9(IDirect3DDevice9Ex* device, const D3DINDEXBUFFER_DESC& desc);
  ~IDirect3DIndexBuffer9() override;
  D3DINDEXBUFFER_DESC desc_;
  // Raw bytes whose index width follows the buffer's format: index 5 starts at byte 10 with 16-bit
  // indices and at byte 20 with 32-bit ones.
  std::vector<uint8_t> bytes_;
};

class IDirect3D9Ex;

class IDirect3DDevice9Ex : public D3DUnknown {
 public:
  // Cooperative level, scenes and presentation.
  HRESULT TestCooperativeLevel();
  HRESULT CheckDeviceState(void* window);
  HRESULT ResetEx(D3DPRESENT_PARAMETERS* params, D3DDISPLAYMODEEX* fullscreen_mode);
  // Shares ResetEx's path; the null mode means no fullscreen mode is given.
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) { return ResetEx(params, nullptr); }
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Present(const RECT* src, const RECT* dst, void* window, const void* dirty);
  HRESULT PresentEx(const RECT* src, const RECT* dst, void* window, const void* dirty, uint32_t flags);
  HRESULT GetDeviceCaps(D3DCAPS9* caps);
  HRESULT GetDirect3D(IDirect3D9Ex** out);
  uint32_t GetAvailableTextureMem();
  HRESULT GetDisplayMode(uint32_t swap_chain, D3DDISPLAYMODE* mode);
  HRESULT SetDialogBoxMode(BOOL enable);
  HRESULT SetCursorProperties(uint32_t x, uint32_t y, IDirect3DSurface9* image);
  void SetCursorPosition(int x, int y, uint32_t flags);
  BOOL ShowCursor(BOOL show);

  // Resources.
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture9** out, void* shared);
  HRESULT CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DCubeTexture9** out, void* shared);
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool, IDirect3DVertexBuffer9** out,
                             void* shared);
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer9** out, void* shared);
  HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE ms,
                             uint32_t ms_quality, BOOL lockable, IDirect3DSurface9** out, void* shared);
  HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE ms,
                                    uint32_t ms_quality, BOOL discard, IDirect3DSurface9** out, void* shared);
  HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DSurface9** out, void* shared);

  // Copies and fills.
  HRESULT UpdateSurface(IDirect3DSurface9* src, const RECT* src_rect, IDirect3DSurface9* dst, const POINT* dst_point);
  HRESULT UpdateTexture(IDirect3DBaseTexture9* src, IDirect3DBaseTexture9* dst);
  HRESULT GetRenderTargetData(IDirect3DSurface9* render_target, IDirect3DSurface9* dst);
  HRESULT StretchRect(IDirect3DSurface9* src, const RECT* src_rect, IDirect3DSurface9* dst, const RECT* dst_rect,
                      uint32_t filter);
  // Whether the same StretchRect of the back buffer into a texture made now
  // would change the texture's pixels: false only when the frame so far
  // drew the copied pixels as they were when the texture last took them,
  // so that a copy made each frame can be left out while nothing changed.
  bool StretchRectWouldChange(IDirect3DSurface9* src, const RECT* src_rect, IDirect3DSurface9* dst,
                              const RECT* dst_rect, uint32_t filter);
  HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color);
  // The flags choose among colour, depth and stencil, and the values for parts not chosen have no
  // effect. A clear without D3DCLEAR_TARGET changes no pixel itself, but does change what later
  // depth or stencil tests let through.
  HRESULT Clear(uint32_t count, const RECT* rects, uint32_t flags, D3DCOLOR color, float z, uint32_t stencil);

  // Targets.
  HRESULT GetBackBuffer(uint32_t swap_chain, uint32_t index, uint32_t type, IDirect3DSurface9** out);
  HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface);
  HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** out);
  HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface);
  HRESULT GetDepthStencilSurface(IDirect3DSurface9** out);

  // States.
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value);
  HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE state, uint32_t value);
  HRESULT GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE state, uint32_t* value);
  HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value);
  HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t* value);
  HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture);
  HRESULT GetTexture(uint32_t stage, IDirect3DBaseTexture9** out);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
  // User clip plane 0 (the only one), in world space: with bit 0 of
  // D3DRS_CLIPPLANEENABLE set, only what lies where a·x + b·y + c·z + d >= 0
  // is drawn.
  HRESULT SetClipPlane(uint32_t index, const float* plane);
  HRESULT GetClipPlane(uint32_t index, float* plane);
  // World-space points are mapped into this rectangle: with X = 0 and Width = 640, a clip x/w of 0
  // lands at 320. Positions already in screen pixels skip that mapping but are still limited to
  // the rectangle.
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport);
  // Has an effect on draws while D3DRS_SCISSORTESTENABLE is set.
  HRESULT SetScissorRect(const RECT* rect);
  HRESULT GetScissorRect(RECT* rect);
  HRESULT SetLight(uint32_t index, const D3DLIGHT9* light);
  HRESULT GetLight(uint32_t index, D3DLIGHT9* light);
  HRESULT LightEnable(uint32_t index, BOOL enable);
  HRESULT GetLightEnable(uint32_t index, BOOL* enable);
  HRESULT SetMaterial(const D3DMATERIAL9* material);
  HRESULT GetMaterial(D3DMATERIAL9* material);
  // Gives the layout of the vertex bytes, so it has to agree with the stride. It also decides
  // placement: D3DFVF_XYZRHW positions are screen pixels, while D3DFVF_XYZ ones go through the
  // world, view and projection matrices.
  HRESULT SetFVF(uint32_t fvf);
  HRESULT GetFVF(uint32_t* fvf);
  // Offset and stride are in bytes: with offset 64 and stride 32, vertex 3 starts at 64 + 3 * 32 =
  // 160.
  HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride);
  HRESULT GetStreamSource(uint32_t stream, IDirect3DVertexBuffer9** buffer, uint32_t* offset, uint32_t* stride);
  HRESULT SetIndices(IDirect3DIndexBuffer9* buffer);
  HRESULT GetIndices(IDirect3DIndexBuffer9** out);
  // Shaders are the effect layer's GLSL programs; 0 selects the fixed function.
  HRESULT SetShaderProgram(uint32_t gl_program);
  uint32_t GetShaderProgram() const;

  // Drawing.
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start_vertex, uint32_t primitive_count);
  // base_vertex is added to each index read, so base 100 and index 3 fetch vertex 103. min_index
  // and num_vertices describe the index range before that addition.
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t base_vertex, uint32_t min_index, uint32_t num_vertices,
                               uint32_t start_index, uint32_t primitive_count);
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count, const void* vertices, uint32_t stride);
  // The index pointer is untyped, so index_format has to state whether it holds 16-bit or 32-bit
  // values.
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_index, uint32_t num_vertices,
                                 uint32_t primitive_count, const void* indices, D3DFORMAT index_format,
                                 const void* vertices, uint32_t stride);

  // Test controls: make the device lost, then resettable; make state reads
  // fail as on a pure device.
  void SimulateDeviceLost();
  void SimulateDeviceResettable();
  // While set, current_render_state falls back to 0, so callers can be tested without readable
  // state.
  void SetStateReadsFail(bool fail);

  // Internal.
  D3DDeviceImpl& impl() { return *impl_; }

 private:
  friend class IDirect3D9Ex;
  // Private, so devices come from IDirect3D9Ex, which is a friend.
  IDirect3DDevice9Ex(IDirect3D9Ex* d3d, GlWindow* window, const D3DPRESENT_PARAMETERS& params, uint32_t flags);
  ~IDirect3DDevice9Ex() override;
  std::unique_ptr<D3DDeviceImpl> impl_;
};

// The value of a render state, 0 when it cannot be read.
inline uint32_t current_render_state(IDirect3DDevice9Ex* device, D3DRENDERSTATETYPE state)
{
  // The result code is dropped, so a failed read that leaves this untouched yields 0. Callers
  // cannot tell that from a state whose value really is 0.
  uint32_t value = 0;
  device->GetRenderState(state, &value);
  return value;
}

class IDirect3D9Ex : public D3DUnknown {
 public:
  // With a single adapter, 0 is the one valid adapter index for the calls below.
  uint32_t GetAdapterCount() { return 1; }
  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* id);
  uint32_t GetAdapterModeCount(uint32_t adapter, D3DFORMAT format);
  // Modes are numbered from 0, so a count of 5 allows 0 to 4.
  HRESULT EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t mode, D3DDISPLAYMODE* out);
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode);
  HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT display, D3DFORMAT back_buffer, BOOL windowed);
  HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, uint32_t usage,
                            D3DRESOURCETYPE rtype, D3DFORMAT format);
  HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, BOOL windowed,
                                     D3DMULTISAMPLE_TYPE ms, uint32_t* quality_levels);
  HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, D3DFORMAT rt_format,
                                 D3DFORMAT ds_format);
  HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps);
  // `focus_window` is the GlWindow whose context the device draws with.
  HRESULT CreateDeviceEx(uint32_t adapter, D3DDEVTYPE type, void* focus_window, uint32_t behaviour,
                         D3DPRESENT_PARAMETERS* params, D3DDISPLAYMODEEX* fullscreen_mode, IDirect3DDevice9Ex** out);

  // Test controls: formats the adapter refuses, and a budget of default-pool
  // bytes beyond which creation fails with D3DERR_OUTOFVIDEOMEMORY (0 = none).
  void SetRefusedFormats(std::vector<D3DFORMAT> formats) { refused_ = std::move(formats); }
  void SetVideoMemoryBudget(uint64_t bytes) { budget_ = bytes; }
  uint64_t video_memory_budget() const { return budget_; }
  bool refuses(D3DFORMAT format) const;
  // Test control: devices refuse every vertex fog mode but none, as devices
  // without vertex fog do.
  void SetRefusesVertexFog(bool refuse) { refuses_vertex_fog_ = refuse; }
  bool refuses_vertex_fog() const { return refuses_vertex_fog_; }

 private:
  // The constructor is private, and this friend function is how callers obtain the object.
  friend HRESULT Direct3DCreate9Ex(uint32_t sdk_version, IDirect3D9Ex** out);
  IDirect3D9Ex() = default;
  // SetRefusedFormats replaces the whole list, so passing an empty one lifts earlier refusals.
  std::vector<D3DFORMAT> refused_;
  uint64_t budget_ = 0;
  bool refuses_vertex_fog_ = false;
};

constexpr uint32_t D3D_SDK_VERSION = 32;
HRESULT Direct3DCreate9Ex(uint32_t sdk_version, IDirect3D9Ex** out);

// Releases *p when set and clears it.
template <class T>
void d3d_release(T*& p)
{
  // Drops just the one reference this pointer stood for; other holders keep the object alive.
  // Clearing the pointer makes a second call do nothing.
  if (p) {
    p->Release();
    p = nullptr;
  }
}
