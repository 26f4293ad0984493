/*
 * Creates and resizes default-pool device buffers, each owning one COM reference that is released
 * on destruction. Resize handles the copying and ownership, while the derived classes' Create only
 * makes a buffer and returns null on failure.
 */
#include "effects/model_buffers.h"

#include <algorithm>
#include <cstring>

#include "backends/d3d_app.h"

namespace tobiro::effects {

template <class Interface>
CBuffer<Interface>::~CBuffer()
{
  if (buffer != nullptr) buffer->Release();
}

template <class Interface>
bool CBuffer<Interface>::Resize(uint32_t new_count)
{
  if (new_count == count) return true;
  if (new_count == 0) {
    if (buffer != nullptr) buffer->Release();
    buffer = nullptr;
    count = 0;
    return true;
  }
  // The replacement is made and filled before the old buffer is released, so a failure leaves
  // buffer and count as they were.
  Interface* fresh = Create(new_count);
  if (fresh == nullptr) return false;
  if (buffer != nullptr && count != 0) {
    void* from = nullptr;
    void* to = nullptr;
    const bool locked_old = SUCCEEDED(buffer->Lock(0, 0, &from, D3DLOCK_NOSYSLOCK));
    const bool locked_new = locked_old && SUCCEEDED(fresh->Lock(0, 0, &to, D3DLOCK_NOSYSLOCK));
    if (locked_new) {
      // Shrinking from 100 to 40 copies 40 elements; growing leaves the added elements unwritten
      // for the caller to fill.
      std::memcpy(to, from, size_t(std::min(count, new_count)) * element_size);
      fresh->Unlock();
    }
    if (locked_old) buffer->Unlock();
    if (!locked_new) {
      fresh->Release();
      return false;
    }
  }
  if (buffer != nullptr) buffer->Release();
  buffer = fresh;
  count = new_count;
  return true;
}

// The member bodies live in this source file, so other files can link only against the interfaces
// instantiated here.
template class CBuffer<IDirect3DVertexBuffer9>;
template class CBuffer<IDirect3DIndexBuffer9>;

IDirect3DVertexBuffer9* CBasicVertexBuffer::Create(uint32_t n)
{
  IDirect3DDevice9Ex* device = d3d_device();
  IDirect3DVertexBuffer9* made = nullptr;
  if (device == nullptr ||
      FAILED(device->CreateVertexBuffer(n * element_size, 0, format, D3DPOOL_DEFAULT, &made, nullptr)))
    return nullptr;
  return made;
}

IDirect3DIndexBuffer9* CBasicIndexBuffer::Create(uint32_t n)
{
  IDirect3DDevice9Ex* device = d3d_device();
  IDirect3DIndexBuffer9* made = nullptr;
  if (device == nullptr ||
      FAILED(device->CreateIndexBuffer(n * element_size, 0, D3DFORMAT(format), D3DPOOL_DEFAULT, &made, nullptr)))
    return nullptr;
  return made;
}

}  // namespace tobiro::effects
