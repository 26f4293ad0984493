#pragma once
// The backlog view on screen: a dark shade over the client area, the
// selected entry's quarter highlighted, the page of entries (each name and
// its lines with their shadows), a voice mark beside an entry whose voice
// can be played again, and the scroll bar; everything fades with the view.
// The page is drawn into a texture of its own and drawn again only when it
// changes; the fonts it took are let go once the view closes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/font_desc.h"
#include "script/message/message_fonts.h"
#include "script/message/message_geometry.h"
#include "script/message/name_styles.h"

class BacklogView;
class D3DTexture;
class ISprite;
struct BacklogViewScreen;
struct D3DFont;

class BacklogPainter {
 public:
  // `voice_sprite` names the sprite of the voice mark.
  explicit BacklogPainter(std::u16string voice_sprite = u"voice");
  ~BacklogPainter();
  BacklogPainter(const BacklogPainter&) = delete;
  BacklogPainter& operator=(const BacklogPainter&) = delete;

  // Draws the view onto the current target; `window_font` draws the names
  // and the lines of entries without a font of their own, `styles` format
  // the names.
  void Draw(BacklogView& view, const MessageScreenMetrics& m, const FontDesc& window_font,
            const std::vector<NameStyle>& styles, double now);
  // The screen as the view's input step sees it, with the scroll bar's
  // picture (loaded on first need).
  BacklogViewScreen Screen(const MessageScreenMetrics& m);
  // Fonts, the page, the scroll bar's picture and the voice marks dropped
  // (the view is gone or the device goes).
  void Release();
  std::size_t font_count() const { return fonts_.size(); }

 private:
  // What only an existing view needs: fonts, page and voice marks.
  void DropView();
  D3DFont* FontFor(const FontDesc& desc, double now);
  // The four entries drawn into the page texture; false without one.
  bool RenderPage(const BacklogView& view, const MessageScreenMetrics& m, const FontDesc& window_font,
                  const std::vector<NameStyle>& styles, double now);
  void DrawPage(const MessageScreenMetrics& m, int alpha);
  // The "voice" sprite playing "VOICE", else the voice mark text in yellow.
  void DrawVoiceMark(int slot, float x, float y, const MessageScreenMetrics& m, int alpha, D3DFont* text_font);
  void DrawScrollBar(const BacklogView& view, const MessageScreenMetrics& m, int alpha);

  std::u16string voice_sprite_;
  MessageFontCache fonts_;
  std::array<ISprite*, 4> voice_marks_{};
  int voice_sprite_known_ = -1;  // -1 not looked up, 0 missing, 1 present
  D3DTexture* page_ = nullptr;
  std::shared_ptr<D3DTexture> scroll_picture_;
  bool scroll_picture_tried_ = false;
};
