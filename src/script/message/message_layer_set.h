#pragma once
// The record of each of the two message windows (0 the lower, 1 the upper;
// system flag MsgUpper picks the current one): its frame and layout points,
// the planes cut from its message texture, its face, its fonts and text
// colour, its visibility, the lines queued for the next page and the
// speaker's name.
#include "platform/font_desc.h"
#include "script/message/message_geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class D3DPlane;
class D3DTexture;
class ISprite;
struct D3DFont;

struct MessageLayerSet {
  std::u16string frame_name;  // empty: "message"; '*' first: no frame
  std::u16string back_name;   // empty: "MsgBack.png"; '*' first: none
  ISprite* frame = nullptr;
  MessageWindowPoints points;  // point 3.y == 0: not computed yet
  D3DPlane* back_plane = nullptr;
  D3DPlane* shadow = nullptr;
  D3DPlane* mask = nullptr;
  D3DPlane* word = nullptr;
  D3DTexture* texture = nullptr;
  D3DPlane* face = nullptr;
  std::int32_t face_right = 0;
  D3DFont* default_font = nullptr;
  D3DFont* ruby_font = nullptr;
  FontDesc font_desc{};
  std::uint32_t text_colour = 0xFFFFFFFF;
  bool font_follows_default = true;
  std::int32_t visibility = 0;  // 2 shown or fading in, 1 put aside, 0 hidden
  std::vector<std::u16string> pending_lines;
  std::int32_t page_lines = -1;  // positive while a page is shown
  std::u16string speaker;        // '*' first: the name plate is drawn

  bool PointsComputed() const { return points.point[3].y != 0; }
  // min(point 2.y, point 3.y): where the message texture starts on screen.
  std::int32_t AreaTop() const;
  void ClearPoints();
};

inline constexpr int kMessageWindowCount = 2;

MessageLayerSet& MessageWindowSlot(int index);
int CurrentMessageWindowIndex();
MessageLayerSet& CurrentMessageLayerSet();

// Resources released; names, lines, points, colour and font description back
// at their first values (the description the followed message font).
void ResetMessageWindowSlot(MessageLayerSet& slot);
// Fonts, frame, planes, face and texture released.
void ReleaseSlotResources(MessageLayerSet& slot);

// The language's message font description with the height F.
FontDesc DefaultMessageFontDesc();
// The player's message font from the settings (a description without a
// face: none chosen yet).
void SetPlayerMessageFont(const FontDesc& font);
// The font of a window that follows the default: the player's message font
// with the height F, or the language's when the player has none.
FontDesc FollowedMessageFontDesc();
// The current window's default font, opened when it has none; null when
// no font can be opened.
D3DFont* EnsureSlotDefaultFont();
// The window's ruby font (height trunc(4F / 9)), opened on first use.
D3DFont* SlotRubyFont(MessageLayerSet& slot);
