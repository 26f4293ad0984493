#pragma once
// Speech balloons: a frame of nine pieces of the "balloon" picture with a
// tail pointing at an anchor, an optional title line, text lines and an
// optional icon, over everything else. Every balloon is listed; owners may
// draw theirs, and once per frame the frame driver draws every listed one
// its owner has not drawn.
#include "platform/font_desc.h"
#include "platform/win_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class D3DTexture;
struct D3DFont;

struct CBalloon {
  // Stage 0 after CreateSized (non-zero refuses the balloon), 1 before
  // drawing (non-zero: the owner drew it), 2 after drawing with the text
  // origin.
  using Callback = int (*)(CBalloon* balloon, int stage, const POINT* origin, void* user);

  enum : std::uint32_t {
    kDrawn = 0x1,
    kOwnerDraws = 0x4,
    kNoFrame = 0x100,
    kMayLeaveScreen = 0x10000,
    kTailUp = 0x1000000,
    kTailDown = 0x2000000,
    kCentred = 0x4000000,
    kSlashIsText = 0x8000000,
  };

  // Null when the picture or the font cannot be had. `font` null takes the
  // bold interface font.
  static CBalloon* Create(int x, int y, const char16_t* text, const FontDesc* font, std::uint32_t flags);
  // A frame around an inner area the owner draws through the callback.
  static CBalloon* CreateSized(int x, int y, int inner_width, int inner_height, Callback callback, void* user,
                               std::uint32_t flags);
  static void Release(CBalloon* balloon);
  // Places the rectangle around the anchor.
  static void Place(CBalloon* balloon);
  static int Draw(CBalloon* balloon);
  // The frame: ClearDrawn before the scene, DrawAll after it.
  static void ClearDrawn();
  static void DrawAll();
  static const std::vector<CBalloon*>& List();

  std::shared_ptr<D3DTexture> frame_texture;
  std::shared_ptr<D3DTexture> icon;
  std::shared_ptr<D3DFont> font;
  std::int32_t text_switch = 0;  // title and text are drawn while >= 0
  std::int32_t no_tail = 0;
  std::uint32_t flags = 0;
  std::int32_t anchor_x = 0, anchor_y = 0;
  RECT rect{};
  std::int32_t line_height = 0;
  std::optional<std::u16string> title;
  std::u16string text;
  std::uint32_t frame_colour = 0xFFFFFFFF;
  Callback callback = nullptr;
  void* user = nullptr;

 private:
  CBalloon();
  ~CBalloon();
  bool SetText(int x, int y, const char16_t* text, const FontDesc* font, std::uint32_t flags);
  bool LoadFrame();
  void DrawFrame(std::int32_t cw, std::int32_t ch);
  void DrawLine(std::u16string_view line, std::int32_t x, std::int32_t y, std::uint32_t colour);
};

// Line breaks made uniform: "\r\n", "\n" and, unless `flags` has
// kSlashIsText, "/" become "\n".
std::u16string normalize_balloon_text(std::u16string_view text, std::uint32_t flags);

namespace menu2 {
struct CBalloonDeleter {
  void operator()(CBalloon* balloon) const { CBalloon::Release(balloon); }
};
}  // namespace menu2
