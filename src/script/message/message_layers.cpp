/*
 * Fades and places the message windows' planes and prepares the texture their text is drawn into.
 * BeginMessageTexture builds that texture on demand, cuts the shadow, mask and word planes from it
 * and binds it as render target. Showing or hiding updates the records' visibility and sets one
 * fade timer shared by both windows; AdvanceMessageFade runs it down, and the draw callbacks turn
 * it into colour and position. They find their window by searching the records, so a plane must be
 * stored in its record before its callback can work.
 */
#include "script/message/message_layers.h"

#include "backends/d3d_app.h"
#include "backends/d3d_plane.h"
#include "backends/d3d_texture.h"
#include "backends/texture_stages.h"
#include "foundation/resource_paths.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_reveal.h"
#include "script/message/message_window.h"
#include "script/message/backlog.h"
#include "script/scenario_input.h"
#include "script/system_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kPicturePathKind = 17;
constexpr std::uint32_t kRoleShadow = 0, kRoleMask = 1, kRoleWord = 2, kRoleBack = 5;
constexpr D3DCOLOR kOpaqueBlack = 0xFF000000;

double g_fade_timer = 0;

MessageLayerSet* OwnerOf(const D3DPlane* plane)
{
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    if (plane == slot.shadow || plane == slot.mask || plane == slot.word || plane == slot.back_plane ||
        plane == slot.face)
      return &slot;
  }
  return nullptr;
}

// Truncation applies to the part taken away: x = 0.5 gives 255 - 127 = 128, x = 0 gives 255 and x
// = 1 gives 0.
std::int32_t Grey(double x) { return 255 - static_cast<std::int32_t>(255 * x); }

void ReleaseLayers(MessageLayerSet& slot)
{
  for (D3DPlane** plane : {&slot.shadow, &slot.mask, &slot.word})
    if (*plane) std::exchange(*plane, nullptr)->Release();
  if (slot.texture) std::exchange(slot.texture, nullptr)->Release();
}

// Relies on AreaTop, so the points must be computed first. A false return can leave the texture
// and some planes in the record; BeginMessageTexture then clears them with ReleaseLayers, and its
// next call tries again.
bool MakeLayers(MessageLayerSet& slot, bool upper)
{
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  const std::int32_t top = slot.AreaTop();
  // `half` runs from the area's top to the client's bottom; at 1280x720 with top 558 it is 162,
  // and the texture is 1280x324, two such halves stacked.
  const std::int32_t width = m.x1 - m.x0, half = m.height - top;
  if (width <= 0 || half <= 0) return false;
  if (FAILED(D3DTexture::CreateNew(std::uint32_t(width), std::uint32_t(2 * half), &slot.texture, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_R5G6B5, D3DPOOL_DEFAULT)) &&
      FAILED(D3DTexture::CreateNew(std::uint32_t(width), std::uint32_t(2 * half), &slot.texture, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT)))
    return false;
  slot.texture->Fill(nullptr, kOpaqueBlack);
  slot.texture->SetName(upper ? u"UpperMSG" : u"MSG");
  const RECT upper_half{0, 0, m.width, half};
  const RECT lower_half{0, half, m.width, 2 * half};
  struct Layer {
    D3DPlane** plane;
    const RECT* source;
    std::uint32_t role;
    const char16_t* name;
    const char16_t* upper_name;
  };
  const Layer layers[] = {
      {&slot.shadow, &upper_half, kRoleShadow, u"MSG SHADOW", u"UpperMSG SHADOW"},
      {&slot.mask, &upper_half, kRoleMask, u"MSG MASK", u"UpperMSG MASK"},
      {&slot.word, &lower_half, kRoleWord, u"MSG WORD", u"UpperMSG WORD"},
  };
  for (const Layer& layer : layers) {
    // The plane goes straight into the record, which lets OwnerOf find it when DrawCallback runs
    // below.
    if (FAILED(D3DPlane::CreateFromTexture(slot.texture, layer.plane, layer.source)) || !*layer.plane) return false;
    D3DPlane& plane = **layer.plane;
    plane.SetName(upper ? layer.upper_name : layer.name);
    plane.draw_callback = MessageLayerCallback;
    plane.callback_value = layer.role;
    const std::int32_t shift = layer.role == kRoleShadow ? 2 : 0;
    plane.position[0] = float(m.x0 + shift);
    plane.position[1] = float(top + shift);
    plane.flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
    const bool adds = layer.role == kRoleWord;
    // The word plane adds its texels; the other two multiply what is behind by one minus their
    // colour. White in the mask thus cuts out a shape for the word plane to fill, while black
    // changes nothing in either mode.
    plane.src_blend = adds ? D3DBLEND_ONE : D3DBLEND_ZERO;
    plane.dest_blend = adds ? D3DBLEND_ONE : D3DBLEND_INVSRCCOLOR;
    plane.DrawCallback(nullptr);
  }
  return true;
}

void BindForText(D3DTexture* texture)
{
  D3D_SetRenderTarget(texture);
  IDirect3DDevice9Ex* dev = d3d_device();
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  // Characters appear between frames, after whatever the last draw left in
  // the stages: the glyphs take their colour from their vertices only if
  // the first stage modulates and the second is off.
  SetModulateStage(dev, 0, D3DTA_DIFFUSE);
  dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
}

int FaceCallback(D3DPlane* plane, const RECT*, std::uint32_t)
{
  const MessageLayerSet* slot = OwnerOf(plane);
  if (!slot) return 0;
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  const double x = MessageFadeProgress(*slot);
  // The face slides outwards by up to its scaled width: 300 pixels at scale 1 and x = 0.5 make
  // 150, at alpha 128.
  const double e = plane->width * x * m.scale;
  plane->color = (D3DCOLOR(Grey(x)) << 24) | 0x00FFFFFFu;
  plane->position[0] = float(slot->face_right ? m.x1 + e : m.x0 - e);
  plane->position[1] = float(slot->points.point[0].y);
  plane->position[2] = 0;
  plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY | D3DPlane::FLAG_COLOR_DIRTY;
  return 1;
}

void SetVisibilityShown()
{
  const bool multi = GetSystemFlag(MultiMsg);
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    // A window put aside comes back only with MultiMsg; otherwise it is dropped.
    if (slot.visibility == 1) slot.visibility = multi ? 2 : 0;
  }
  CurrentMessageLayerSet().visibility = 2;
}

}  // namespace

double& MessageFadeTimer() { return g_fade_timer; }

// 0 is fully shown and 1 fully gone, whichever way the fade runs: the timer falls from
// kMessageFadeSeconds to 0, so f goes from 1 to 0 for a shown window, and 1 - f from 0 to 1 for a
// hidden one.
double MessageFadeProgress(const MessageLayerSet& slot)
{
  const double f = g_fade_timer / kMessageFadeSeconds;
  return slot.visibility == 2 ? f : 1 - f;
}

void AdvanceMessageFade(double step, bool skipping)
{
  // Clamping makes the end exactly 0, which IsMessageWindowReady compares with.
  g_fade_timer = skipping ? 0 : std::max(0.0, g_fade_timer - step);
}

int MessageLayerCallback(D3DPlane* plane, const RECT*, std::uint32_t role)
{
  const MessageLayerSet* slot = OwnerOf(plane);
  if (!slot) return 0;
  const double x = MessageFadeProgress(*slot);
  const std::int32_t g = Grey(x);
  if (role == kRoleBack) {
    const std::uint32_t alpha = (settings::WndColor >> 24) * std::uint32_t(g) / 255;
    plane->color = (alpha << 24) | (settings::WndColor & 0x00FFFFFFu);
    plane->flags |= D3DPlane::FLAG_COLOR_DIRTY;
    return 1;
  }
  const float offset = float(role == kRoleShadow ? -4 * x : 4 * x);
  plane->origin[0] = plane->origin[1] = offset;
  // The layers' blend modes ignore alpha, so they fade through grey: g = 128 gives 0xFF808080.
  plane->color = 0xFF000000u | std::uint32_t(g) * 0x010101u;
  plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY | D3DPlane::FLAG_COLOR_DIRTY;
  return 1;
}

bool BeginMessageTexture()
{
  if (!d3d_device()) return false;
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (!slot.PointsComputed()) CreateMessageFrame();
  if (!slot.texture && !MakeLayers(slot, CurrentMessageWindowIndex() == 1)) {
    ReleaseLayers(slot);
    return false;
  }
  BindForText(slot.texture);
  return true;
}

void HideMessageLayers(bool immediate)
{
  if (!GetSystemFlag(MultiMsg)) {
    for (int i = 0; i < kMessageWindowCount; ++i) MessageWindowSlot(i).visibility = 0;
  } else {
    // Read before the loop, which changes the current window's own visibility.
    const bool current_shown = CurrentMessageLayerSet().visibility == 2;
    for (int i = 0; i < kMessageWindowCount; ++i) {
      MessageLayerSet& slot = MessageWindowSlot(i);
      if (current_shown)
        slot.visibility = slot.visibility == 2 ? 1 : 0;
      else if (slot.visibility == 2)
        slot.visibility = 1;
    }
  }
  if (immediate || !GetSystemFlag(AdvEffectEnable)) {
    g_fade_timer = 0;
    if (immediate) RefreshMessageLayers();
  } else {
    g_fade_timer = kMessageFadeSeconds;
  }
}

void ShowMessageLayers()
{
  SetVisibilityShown();
  g_fade_timer = GetSystemFlag(AdvEffectEnable) ? kMessageFadeSeconds : 0;
}

void ShowMessageLayersNow()
{
  SetVisibilityShown();
  g_fade_timer = 0;
  RefreshMessageLayers();
}

// Runs the callbacks at once instead of waiting for the next draw; faces are left out.
void RefreshMessageLayers()
{
  for (int i = 0; i < kMessageWindowCount; ++i) {
    MessageLayerSet& slot = MessageWindowSlot(i);
    for (D3DPlane* plane : {slot.shadow, slot.mask, slot.word, slot.back_plane})
      if (plane) plane->DrawCallback(nullptr);
  }
}

void ApplyWindowColour()
{
  for (int i = 0; i < kMessageWindowCount; ++i)
    if (D3DPlane* back = MessageWindowSlot(i).back_plane) MessageLayerCallback(back, nullptr, kRoleBack);
}

void SetFacePicture(const char16_t* name)
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (slot.face) std::exchange(slot.face, nullptr)->Release();
  const bool none = !name || name[0] == u'*';
  // Recorded even when the picture then fails to load, but not while the backlog view is open.
  if (!BacklogViewOpen()) GetMessageBacklog().current().face = none ? u"" : name;
  if (none) return;
  const bool right = GetSystemFlag(FaceRight);
  const std::u16string face = u"face\\" + std::u16string(name);
  const std::u16string path = make_resource_path(resource_path_kinds, kPicturePathKind, face.c_str());
  const std::uint32_t mirrored = right ? std::uint32_t(D3DPlane::FLAG_MIRRORED) : 0u;
  D3DPlane* plane = nullptr;
  if (FAILED(D3DPlane::Create(path.c_str(), &plane, true, mirrored, D3DFMT_UNKNOWN, D3DPOOL_MANAGED))) {
    if (plane) plane->Release();
    return;
  }
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  plane->scale[0] = plane->scale[1] = float(m.scale);
  plane->filter = m.scale == 1.0 ? 1u : 2u;
  // Kept for FaceCallback, so the side stays the same if the flag changes while this face is up.
  slot.face_right = right ? 1 : 0;
  plane->origin[0] = right ? float(plane->width) : 0.0f;
  plane->origin[1] = float(plane->height);
  const bool upper = CurrentMessageWindowIndex() == 1;
  plane->position[0] = float(right ? m.x1 : m.x0);
  plane->position[1] = float(upper ? ComputeMessageWindowPoints(m, true, {}).base_line : m.y1);
  plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  plane->draw_callback = FaceCallback;
  // Stored last, so a failed load leaves the record without a face.
  slot.face = plane;
}

void ClearMessageTexture(MessageLayerSet& slot)
{
  // Opaque black is the blank page: under the layers' blend modes it leaves the picture behind
  // untouched.
  if (slot.texture) slot.texture->Fill(nullptr, kOpaqueBlack);
}

// `page` goes in as a request and comes out as the answer: with lines already on the page it turns
// false and the text there is kept. A granted page wipes the texture and resets the draw time, the
// pending characters and the reveal clock, while page_lines stays 0 here.
void PrepareMessagePage(bool& page)
{
  MessageLayerSet& slot = CurrentMessageLayerSet();
  if (slot.page_lines < 0) slot.page_lines = 0;
  if (!page) return;
  if (slot.page_lines != 0) {
    page = false;
    return;
  }
  ClearMessageTexture(slot);
  MessageDrawTime() = settings::MsgAutoInterval;
  DropPendingCharacters();
  ScenarioInput().reveal_clock = 0;
}

bool IsMessageWindowReady()
{
  const MessageLayerSet& slot = CurrentMessageLayerSet();
  // A window just shown with a fade is not ready until the timer has run out, even if its page
  // already has lines.
  return slot.visibility == 2 && slot.texture && slot.page_lines > 0 && g_fade_timer == 0 && !BacklogViewOpen();
}
