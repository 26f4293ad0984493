#pragma once
// Icon pictures drawn by the icon escapes of texts: one global picture that
// scripts load, and per-widget pictures kept in a registry by image id.
#include "platform/d3d9.h"

#include <cstdint>
#include <memory>
#include <utility>

class D3DTexture;

struct D3DFont_UserIcon {
  D3DTexture* texture = nullptr;
  std::int32_t columns = 16;
  std::int32_t rows = 16;
  std::int32_t cell_size = 16;

  D3DFont_UserIcon() = default;
  D3DFont_UserIcon(const char16_t* path, std::int32_t cell);
  D3DFont_UserIcon(const D3DFont_UserIcon&) = delete;
  D3DFont_UserIcon& operator=(const D3DFont_UserIcon&) = delete;
  ~D3DFont_UserIcon();
  // Draws icon number n into the destination (left, top, right, bottom).
  void DrawIcon(std::int32_t n, const float* destination, D3DCOLOR colour);
};

namespace font_icons {
// The global picture; callers hold the font lock while changing it.
D3DFont_UserIcon& global();
// Releases the global picture and empties the registry.
void reset_all();
}  // namespace font_icons

// Inserts when the id is absent; callers hold the font lock.
std::pair<std::shared_ptr<D3DFont_UserIcon>, bool> user_icon_registry_insert(std::int32_t id,
                                                                             std::shared_ptr<D3DFont_UserIcon> icon);
