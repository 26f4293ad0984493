/*
 * Keeps the two window records in a static array and opens, releases and resets what they own.
 * Records are reached through MessageWindowSlot, which fills in their computed defaults on its
 * first call. Fonts are opened only when asked for and stay at the height they were opened with
 * until the record's resources are released.
 */
#include "script/message/message_layer_set.h"

#include "backends/d3d_font.h"
#include "backends/d3d_plane.h"
#include "backends/d3d_texture.h"
#include "script/message/message_font_metrics.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "shell/font_sets.h"

#include <algorithm>
#include <utility>

namespace {

MessageLayerSet g_slots[kMessageWindowCount];
FontDesc g_player_font{};

template <class T>
void release(T*& resource)
{
  if (resource) std::exchange(resource, nullptr)->Release();
}

FontDesc LanguageMessageFont(std::int32_t height)
{
  FontDesc desc{};
  if (const FontSetDesc* set = GetMessageFontInfo()) desc = set->block[0];
  desc.font.lfHeight = height;
  return desc;
}

D3DFont* OpenFont(FontDesc desc)
{
  D3DFont* font = nullptr;
  if (FAILED(D3DFont::OpenShared(desc, &font, 0))) return nullptr;
  return font;
}

}  // namespace

std::int32_t MessageLayerSet::AreaTop() const { return std::min(points.point[2].y, points.point[3].y); }

void MessageLayerSet::ClearPoints()
{
  points = MessageWindowPoints{};
  points.point[4] = {-1, -1};
}

MessageLayerSet& MessageWindowSlot(int index)
{
  // The lambda touches g_slots directly, because calling MessageWindowSlot here would re-enter the
  // initialisation of this static.
  static const bool constructed = [] {
    for (MessageLayerSet& slot : g_slots) {
      slot.ClearPoints();
      slot.font_desc = FollowedMessageFontDesc();
    }
    return true;
  }();
  (void)constructed;
  return g_slots[index == 1 ? 1 : 0];
}

int CurrentMessageWindowIndex() { return SystemFlagValue(MsgUpper) == 1 ? 1 : 0; }

MessageLayerSet& CurrentMessageLayerSet() { return MessageWindowSlot(CurrentMessageWindowIndex()); }

void ReleaseSlotResources(MessageLayerSet& slot)
{
  // Every pointer is nulled as it is released, so a second call does nothing.
  CloseMessageFont(std::exchange(slot.default_font, nullptr));
  CloseMessageFont(std::exchange(slot.ruby_font, nullptr));
  delete std::exchange(slot.frame, nullptr);
  release(slot.back_plane);
  release(slot.face);
  release(slot.texture);
  release(slot.shadow);
  release(slot.mask);
  release(slot.word);
}

void ResetMessageWindowSlot(MessageLayerSet& slot)
{
  // Must come first: the assignment below overwrites the pointers without freeing what they point
  // to.
  ReleaseSlotResources(slot);
  slot = MessageLayerSet{};
  slot.ClearPoints();
  slot.font_desc = FollowedMessageFontDesc();
}

FontDesc DefaultMessageFontDesc() { return LanguageMessageFont(CurrentMessageScreenMetrics().font_size); }

// Records keep their own copies of the description, so this changes none of them.
void SetPlayerMessageFont(const FontDesc& font) { g_player_font = font; }

FontDesc FollowedMessageFontDesc()
{
  if (g_player_font.font.lfFaceName[0] == 0) return DefaultMessageFontDesc();
  FontDesc desc = g_player_font;
  desc.font.lfHeight = CurrentMessageScreenMetrics().font_size;
  // Width 0 lets GDI choose the width that suits the new height.
  desc.font.lfWidth = 0;
  return desc;
}

D3DFont* EnsureSlotDefaultFont()
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (!slot.default_font) slot.default_font = OpenFont(DefaultMessageFontDesc());
  return slot.default_font;
}

D3DFont* SlotRubyFont(MessageLayerSet& slot)
{
  // At F = 27 the height is 108 / 9 = 12; a failed open leaves null, so the next call tries again.
  if (!slot.ruby_font) slot.ruby_font = OpenFont(LanguageMessageFont(4 * CurrentMessageScreenMetrics().font_size / 9));
  return slot.ruby_font;
}
