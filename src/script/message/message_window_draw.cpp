/*
 * Draws both message windows each frame, the current one last so that it lies on top.
 * DrawMessageWindows first draws back picture, frame and face of both windows, then the buttons,
 * then the text planes, so no window's back covers the other's text. MsgUpper names the window
 * being worked on during each step, because helpers such as CurrentMessageScreenMetrics take no
 * window argument, and it is put back afterwards. Drawing the current window's text can also
 * commit the backlog record.
 */
#include "script/message/message_window_draw.h"

#include "backends/d3d_app.h"
#include "backends/d3d_plane.h"
#include "backends/texture_stages.h"
#include "foundation/resource_paths.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_window.h"
#include "script/message/backlog.h"
#include "script/message/message_controls.h"
#include "script/message/message_buttons.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kSpritePathKind = 5;
constexpr std::uint32_t kRoleBack = 5;

void SetPlaneStates(IDirect3DDevice9Ex* dev)
{
  dev->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  dev->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  SetModulateStage(dev, 0, D3DTA_DIFFUSE);
  dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_FOGENABLE, FALSE);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  // The planes are tested against the depth buffer but do not write to it, so they cannot hide
  // what is drawn after them.
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

// The back picture of the current window, made once the window is ready.
void PrepareBackPicture(MessageLayerSet& slot)
{
  // A name starting with '*' means no back picture and drops one already made.
  if (!slot.back_name.empty() && slot.back_name[0] == u'*') {
    if (slot.back_plane) std::exchange(slot.back_plane, nullptr)->Release();
    return;
  }
  // An existing picture is kept until SetMessageFrame releases it. A failed load leaves the
  // pointer null, so the next draw tries again.
  if (slot.back_plane || !IsMessageWindowReady()) return;
  const std::u16string name = slot.back_name.empty() ? u"MsgBack.png" : slot.back_name;
  const std::u16string path = make_resource_path(resource_path_kinds, kSpritePathKind, name.c_str());
  D3DPlane* plane = nullptr;
  D3DPlane::Create(path.c_str(), &plane, true, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED);
  if (!plane) return;
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  plane->scale[0] = plane->scale[1] = float(m.scale);
  plane->draw_callback = MessageLayerCallback;
  plane->callback_value = kRoleBack;
  const MessagePoint p4 = slot.points.point[4];
  // Only when both coordinates of point 4 are negative does the picture stand with its lower edge
  // on the base line; a point such as (-5, 30) is used as it is.
  if (p4.x < 0 && p4.y < 0) {
    plane->origin[1] = float(plane->height);
    plane->position[0] = float(m.x0);
    plane->position[1] = float(slot.points.base_line);
  } else {
    plane->position[0] = float(p4.x);
    plane->position[1] = float(p4.y);
  }
  plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  slot.back_plane = plane;
}

void DrawPlane(D3DPlane* plane)
{
  if (!plane) return;
  plane->DrawCallback(nullptr);
  plane->Draw(true);
}

// The window's back picture, frame and face; whether the window is drawn.
bool DrawWindowBack(MessageLayerSet& slot)
{
  PrepareBackPicture(slot);
  // Without MultiMsg a window needs at least one line to appear; with it, an empty window is drawn
  // too. Either way it must have its texture.
  if (!(GetSystemFlag(MultiMsg) || slot.page_lines > 0) || !slot.texture) return false;
  DrawPlane(slot.back_plane);
  if (slot.frame) slot.frame->Draw(true);
  if (slot.face) {
    // The callback runs before the alpha is read, so the test sees any colour change it makes.
    slot.face->DrawCallback(nullptr);
    const bool invisible = (slot.face->color >> 24) == 0;
    if (!(invisible && GetSystemFlag(MultiMsg))) slot.face->Draw(true);
  }
  return true;
}

void DrawWindowText(MessageLayerSet& slot, bool current, IDirect3DDevice9Ex* dev)
{
  // Linear filtering is used only while a fade is running; otherwise point sampling keeps the
  // glyphs sharp.
  const DWORD filter = MessageFadeTimer() > 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  const MessageTextSettings& settings = GetMessageTextSettings();
  const bool moved = settings.draw_x != kTextDrawPointUnset;
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  // The script position is scaled, moved by the screen origin and cut to a whole pixel: 101 at
  // scale 1.5 with x0 160 gives 311.5, so 311.
  const float draw_x = float(std::int32_t(settings.draw_x * m.scale + m.x0));
  const float draw_y = float(std::int32_t(settings.draw_y * m.scale + m.y0));
  const bool halved = GetSystemFlag(MultiMsg) && !current;
  for (D3DPlane* plane : {slot.shadow, slot.mask, slot.word}) {
    if (!plane) continue;
    plane->DrawCallback(nullptr);
    // The script position holds for this draw only; the plane gets its layout position back
    // afterwards.
    const float saved[2] = {plane->position[0], plane->position[1]};
    if (moved) {
      // The shadow keeps a distance of 2 pixels right and down from the text.
      const float shift = plane == slot.shadow ? 2.0f : 0.0f;
      plane->position[0] = draw_x + shift;
      plane->position[1] = draw_y + shift;
      plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
    }
    if (halved && plane == slot.word) {
      // Halves red, green and blue and keeps alpha. The mask removes the bits that the shift moves
      // into the neighbouring channel: 0xFFFF8040 becomes 0xFF7F4020.
      plane->color = (plane->color & 0xFF000000u) | ((plane->color >> 1) & 0x007F7F7Fu);
      plane->flags |= D3DPlane::FLAG_COLOR_DIRTY;
    }
    plane->Draw(true);
    if (moved) {
      plane->position[0] = saved[0];
      plane->position[1] = saved[1];
      plane->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
    }
  }
  // The record is committed only from the current window at visibility 2, and not while the
  // backlog view is open or recording is disabled.
  if (current && slot.visibility == 2 && !BacklogViewOpen() && !GetSystemFlag(DisableRecord))
    GetMessageBacklog().CommitRecord();
}

}  // namespace

void DrawMessageWindows()
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return;
  SetPlaneStates(dev);
  const int current = CurrentMessageWindowIndex();
  bool drawn[kMessageWindowCount] = {};
  for (const int i : {1 - current, current}) {
    StoreSystemFlagValue(MsgUpper, i);
    drawn[i] = DrawWindowBack(MessageWindowSlot(i));
  }
  StoreSystemFlagValue(MsgUpper, current);
  // The buttons fade against the current window's progress: 0.25 gives them 0.75.
  if (drawn[0] || drawn[1]) GetMessageButtons().Draw(1 - MessageFadeProgress(CurrentMessageLayerSet()));
  for (const int i : {1 - current, current}) {
    if (!drawn[i]) continue;
    StoreSystemFlagValue(MsgUpper, i);
    DrawWindowText(MessageWindowSlot(i), i == current, dev);
  }
  StoreSystemFlagValue(MsgUpper, current);
  // The usual alpha blend is set again for the mode indicator, whatever blend the text planes left
  // behind.
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  DrawModeIndicator();
}
