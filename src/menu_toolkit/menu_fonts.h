#pragma once
// Fonts by kind: menus, widgets and the system menus ask for "interface text
// of 20 pixels" and get the face the current language prescribes.
#include "backends/d3d_font.h"
#include "shell/font_sets.h"

#include <cstdint>
#include <memory>

namespace menu2 {

struct SFontParam {
  std::int32_t height = 0;
  std::int32_t kind = 0;
  bool bold = false;
  bool antialiased = true;
  std::int32_t texture_size = 0;
  std::uint32_t flags = 0;
};

// Kinds 0 default, 1 monospace, 2 proportional, 3 traditional, 4 console,
// 5 condensed, 6 message, 7 interface, 8 condensed interface; others as 1.
const FontSetDesc* GetFontSet(std::int32_t kind);
// The description a request opens: the set's block for bold and
// anti-aliasing, with the request's height and flags added to the set's own.
FontDesc FontDescriptionFor(const SFontParam& param);
// A new font; empty when it cannot be opened.
std::shared_ptr<D3DFont> GetFont(const SFontParam& param);
// The height of interface text on the current screen: 25 pixels at
// 1280x720, scaled with the screen.
std::int32_t InterfaceFontHeight();

}  // namespace menu2
