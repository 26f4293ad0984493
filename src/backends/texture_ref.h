// A counted hold on a texture record: a copy takes another reference and the
// last holder releases it, so records that are copied per subset can share
// textures without anyone counting by hand.
#pragma once

#include <utility>

#include "backends/d3d_texture.h"

class texture_ref {
 public:
  texture_ref() = default;
  // Takes over a reference the caller already holds (as GetByPath hands out).
  explicit texture_ref(D3DTexture* adopted) : m_texture(adopted) {}
  texture_ref(const texture_ref& other) : m_texture(other.m_texture)
  {
    if (m_texture != nullptr) m_texture->AddRef();
  }
  texture_ref(texture_ref&& other) noexcept : m_texture(std::exchange(other.m_texture, nullptr)) {}
  texture_ref& operator=(texture_ref other) noexcept
  {
    std::swap(m_texture, other.m_texture);
    return *this;
  }
  ~texture_ref()
  {
    if (m_texture != nullptr) m_texture->Release();
  }

  D3DTexture* get() const { return m_texture; }
  explicit operator bool() const { return m_texture != nullptr; }

 private:
  D3DTexture* m_texture = nullptr;
};
