#pragma once
// The backlog view on screen: a dark shade over the client area, the
// selected entry's quarter highlighted, each entry's name and lines with
// their shadows, and a voice mark beside an entry whose voice can be played
// again; everything fades with the view.
#include <array>

#include "platform/font_desc.h"
#include "script/message/message_fonts.h"
#include "script/message/message_geometry.h"

class BacklogView;
class ISprite;
struct D3DFont;

class BacklogPainter {
 public:
  BacklogPainter();
  ~BacklogPainter();
  BacklogPainter(const BacklogPainter&) = delete;
  BacklogPainter& operator=(const BacklogPainter&) = delete;

  // Draws the view onto the current target; `window_font` draws the names
  // and the lines of entries without a font of their own.
  void Draw(BacklogView& view, const MessageScreenMetrics& m, const FontDesc& window_font, double now);
  // Fonts and voice marks dropped (the view closed or the device went).
  void Release();

 private:
  D3DFont* FontFor(const FontDesc& desc, double now);
  // The "voice" sprite playing "VOICE", else the voice mark text in yellow.
  void DrawVoiceMark(int slot, float x, float y, const MessageScreenMetrics& m, int alpha, D3DFont* text_font);

  MessageFontCache fonts_;
  std::array<ISprite*, 4> voice_marks_{};
  int voice_sprite_known_ = -1;  // -1 not looked up, 0 missing, 1 present
};
