/*
 * Keeps the live menu widgets in one front-to-back list, gives them focus and groups, and draws
 * them. A widget joins in its constructor and leaves in its destructor. Higher group numbers sort
 * to the front; the front element has the focus, and its group is the active one. Moves and group
 * changes only rearrange or renumber elements, and Sort then restores the group order. Drawing
 * stamps widgets with the frame number, and EndDrawFrame turns that stamp into the test input uses
 * for "was on screen". UpdateActive, MoveToFront and the drawing helpers take no lock themselves
 * and rely on their callers.
 */
#include "menu_toolkit/widgets.h"

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "menu_toolkit/menu_objects.h"
#include "menu_toolkit/toolkit_lock.h"
#include "platform/clock.h"

#include <algorithm>
#include <mutex>

namespace menu2 {

// Constructed on first use, so a widget created during static initialisation still finds the list.
CWidgets& GetRootWidgets()
{
  static CWidgets root;
  return root;
}

CWidgets::CWidgets() : clock(GetPreciseTime), read_pointer(ReadMenuPointer), warp_pointer(WarpMenuPointer)
{
  ResetInput();
}

CWidgets::~CWidgets() = default;

// ---- widgets ------------------------------------------------------------

CWidget::CWidget(float px, float py) : id(NewMenuObjectId()), x(px), y(py) { GetRootWidgets().Join(this); }

// The derived parts are already gone here, so Leave takes the widget out of the list before
// Validate makes virtual calls on the elements.
CWidget::~CWidget()
{
  GetRootWidgets().Leave(this);
  ReleaseMenuObjectId();
}

bool CWidget::IsTop()
{
  CWidgets& root = GetRootWidgets();
  std::lock_guard guard(GetLock());
  return root.Front() == this;
}

bool CWidget::IsGroupTop() { return GetRootWidgets().IsGroupTop(this); }

// Switching on may move a widget to the front; switching off leaves order and focus as they are.
void CWidget::SetActive(bool value)
{
  if (active == value) return;
  active = value;
  if (value) GetRootWidgets().PromoteFirstActive();
}

bool CWidget::BringToFront()
{
  if (!active) return false;
  GetRootWidgets().BringToFront(this);
  return true;
}

// Called from the CWidget constructor, when the derived part does not exist yet: virtual calls on
// the new widget still reach CWidget's own versions.
void CWidgets::Join(CWidget* widget)
{
  std::lock_guard guard(GetLock());
  Sort();
  // A new widget opens in the front group. The counter falls back to that group, the highest after
  // Sort, so numbers are reused: with groups 3, 2 and 1, closing 3 and opening a widget sets it to
  // 2.
  widget->group = elements.empty() ? 1 : elements.front().item->GetGroup();
  group_counter = widget->group;
  if (!Contains(widget)) {
    elements.push_front({widget, 0});
    Changed();
    OnAdded();
  }
  input.pointer_countdown = 2;
}

void CWidgets::Leave(CWidget* widget)
{
  std::lock_guard guard(GetLock());
  if (!Erase(widget)) return;
  // The new revision makes UpdateBalloon close a balloon that belonged to the old list.
  revision = NextNonZero(revision);
  Validate();
}

// ---- order, focus and groups -------------------------------------------

void CWidgets::Sort()
{
  std::lock_guard guard(GetLock());
  bool ordered = true;
  for (std::size_t i = 1; i < elements.size() && ordered; ++i)
    ordered = elements[i].item->GetGroup() <= elements[i - 1].item->GetGroup();
  if (!ordered) {
    // Stable, so the order inside a group, as set by MoveToFront, survives: A, B, C in groups 1,
    // 2, 2 become B, C, A. The revision changes only when something really moved.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const SElement& a, const SElement& b) { return a.item->GetGroup() > b.item->GetGroup(); });
    revision = NextNonZero(revision);
  }
  // Cleared before OnOrdered, so a change made from there can mark the order stale again.
  order_stale = false;
  OnOrdered();
}

void CWidgets::Validate()
{
  std::lock_guard guard(GetLock());
  if (order_stale)
    Sort();
  else
    UpdateActive();
}

// Tells widgets about changes of active group first, then moves the focus. The callbacks may alter
// the list, so the loop goes by index and re-reads the size, and emptiness is checked again
// afterwards.
void CWidgets::UpdateActive()
{
  if (elements.empty()) {
    focused = nullptr;
    return;
  }
  const std::uint32_t g = elements.front().item->GetGroup();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    CWidget* w = elements[i].item;
    const bool in_group = w->GetGroup() == g;
    if (w->in_active_group != in_group) {
      w->in_active_group = in_group;
      w->OnGroupActive(in_group);
    }
  }
  if (elements.empty()) return;
  CWidget* first = elements.front().item;
  if (first == focused) return;
  // The old focus may have been destroyed; it is looked up in the list before it is called.
  if (focused && Contains(focused)) focused->SetFocus(false);
  // Stored before the call, so a nested update sees the focus as settled.
  focused = first;
  first->SetFocus(true);
}

CWidget* CWidgets::Front()
{
  std::lock_guard guard(GetLock());
  if (order_stale) Sort();
  return elements.empty() ? nullptr : elements.front().item;
}

// Relies on the sorted order: groups are contiguous, so a widget is its group's top if its
// predecessor has another group. False for a widget not in the list.
bool CWidgets::IsGroupTop(CWidget* widget)
{
  std::lock_guard guard(GetLock());
  if (order_stale) Sort();
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (elements[i].item == widget) return i == 0 || elements[i - 1].item->GetGroup() != widget->GetGroup();
  return false;
}

void CWidgets::MoveToFront(std::size_t index)
{
  const SElement e = elements[index];
  elements.erase(elements.begin() + std::ptrdiff_t(index));
  elements.push_front(e);
}

// A widget that is already in front, or not in the list, yields true without a move, but the
// balloon is closed in either case. Sort still puts higher groups first, so a widget of a lower
// group ends up at the front of its own group only.
bool CWidgets::BringToFront(CWidget* widget)
{
  std::lock_guard guard(GetLock());
  CloseBalloon();
  for (std::size_t i = 1; i < elements.size(); ++i) {
    if (elements[i].item != widget) continue;
    if (!widget->IsActive()) return false;
    MoveToFront(i);
    Changed();
    return true;
  }
  return true;
}

void CWidgets::PromoteFirstActive()
{
  std::lock_guard guard(GetLock());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!elements[i].item->IsActive()) continue;
    if (i == 0) return;
    MoveToFront(i);
    CloseBalloon();
    Changed();
    return;
  }
}

// Gives the widget's whole group a new highest number: with groups 3, 2, 2, 1 and the counter at
// 3, raising a 2 makes both of them 4.
void CWidgets::RaiseGroup(CWidget* widget)
{
  std::lock_guard guard(GetLock());
  ++group_counter;
  // Saved first, because the loop renumbers the widget itself too.
  const std::uint32_t old_group = widget->GetGroup();
  std::size_t index = elements.size();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].item == widget) index = i;
    if (elements[i].item->GetGroup() == old_group) elements[i].item->group = group_counter;
  }
  if (index < elements.size() && index != 0 && widget->IsActive()) MoveToFront(index);
  balloon_request.reset();
  balloon.reset();
  balloon_id = 0;
  Changed();
}

// Moves this widget alone into a new front group; its former peers keep theirs.
void CWidgets::NewTopGroup(CWidget* widget)
{
  std::lock_guard guard(GetLock());
  widget->group = ++group_counter;
  CloseBalloon();
  Changed();
}

// Steps by id, since list order changes with each focus move. Among ids 3, 5 and 9, forward from 5
// gives 9, then wraps to 3. A null widget means the front one; without another active peer the
// widget itself is chosen.
CWidget* CWidgets::FocusStep(CWidget* widget, bool forward)
{
  std::lock_guard guard(GetLock());
  if (elements.empty()) return nullptr;
  if (!widget) widget = Front();
  if (!widget) return nullptr;
  // Every widget of the toolkit is a list menu, so every active peer of the
  // group is a candidate.
  CWidget* beyond = nullptr;  // nearest id past the widget's in the step's direction
  CWidget* wrap = nullptr;    // smallest id going forward, largest going back
  for (const SElement& e : elements) {
    CWidget* w = e.item;
    if (w == widget || !w->IsActive() || w->GetGroup() != widget->GetGroup()) continue;
    const bool past = forward ? w->id > widget->id : w->id < widget->id;
    if (past && (!beyond || (forward ? w->id < beyond->id : w->id > beyond->id))) beyond = w;
    if (!wrap || (forward ? w->id < wrap->id : w->id > wrap->id)) wrap = w;
  }
  CWidget* chosen = beyond ? beyond : wrap ? wrap : widget;
  BringToFront(chosen);
  return chosen;
}

CWidget* CWidgets::FocusNext(CWidget* widget) { return FocusStep(widget, true); }
CWidget* CWidgets::FocusPrevious(CWidget* widget) { return FocusStep(widget, false); }

void CWidgets::ClearPointerRequests()
{
  for (SElement& e : elements) e.item->pointer_request = 0;
}

// ---- drawing -------------------------------------------------------------

void CWidgets::EndDrawFrame()
{
  previous_draw_frame = draw_frame;
  // Skips 0, the stamp of a widget that has never been drawn.
  draw_frame = NextNonZero(draw_frame);
}

// The stamp test keeps a widget from being drawn twice in a frame.
bool CWidgets::Drawable(CWidget* w) const
{
  return w->drawn_frame != draw_frame && w->IsShown() && w->GetGroup() >= lowest_drawn_group;
}

// Counts the runs of equal groups among drawable widgets, so the list must be sorted: 3, 3, 2, 1
// gives 3. The 64-bit -1 cannot equal a 32-bit group.
int CWidgets::CountLayers()
{
  int count = 0;
  std::int64_t last = -1;
  for (std::size_t k = elements.size(); k-- > 0;) {
    CWidget* w = elements[k].item;
    if (!w || !Drawable(w) || std::int64_t(w->GetGroup()) == last) continue;
    last = w->GetGroup();
    ++count;
  }
  return count;
}

void CWidgets::ProbeStencil()
{
  // Assumes no stencil until a known format is found. Draw probes only while the state is 0, so a
  // failure is not retried.
  stencil_state = -1;
  IDirect3DDevice9Ex* device = d3d_device();
  IDirect3DSurface9* surface = nullptr;
  if (!device || FAILED(device->GetDepthStencilSurface(&surface)) || !surface) return;
  D3DSURFACE_DESC desc{};
  const HRESULT hr = surface->GetDesc(&desc);
  // GetDepthStencilSurface added a reference; it is dropped before the result is tested.
  surface->Release();
  if (FAILED(hr)) return;
  switch (desc.Format) {
    case D3DFMT_D15S1:
      stencil_maximum = 1;
      break;
    case D3DFMT_D24S8:
      stencil_maximum = 255;
      break;
    case D3DFMT_D24X4S4:
      stencil_maximum = 15;
      break;
    default:
      return;
  }
  stencil_state = 1;
}

void CWidgets::DrawPass()
{
  Pass(
      [&](CWidget* w) {
        if (!Drawable(w)) return false;
        // Stamped before Draw, so the widget already counts as drawn if its Draw leads back here.
        w->drawn_frame = draw_frame;
        w->Draw(false);
        return false;
      },
      true);
}

// Draws overlapping groups so that back ones do not show through nearer ones. A first walk from
// back to front marks each widget's area in the stencil, the nearest group's value winning; a
// second walk draws the widgets, clipped by those marks.
void CWidgets::DrawMasked(int layers)
{
  IDirect3DDevice9Ex* device = d3d_device();
  device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0);
  {
    CRenderStateGuard<D3DRS_ALPHATESTENABLE> alpha_test(TRUE);
    CRenderStateGuard<D3DRS_ALPHAFUNC> alpha_func(D3DCMP_GREATER);
    CRenderStateGuard<D3DRS_ALPHAREF> alpha_ref(0);
    CRenderStateGuard<D3DRS_ZENABLE> z_enable(TRUE);
    CRenderStateGuard<D3DRS_ZWRITEENABLE> z_write;
    CRenderStateGuard<D3DRS_ZFUNC> z_func(D3DCMP_NEVER);
    CRenderStateGuard<D3DRS_STENCILENABLE> stencil(TRUE);
    CRenderStateGuard<D3DRS_STENCILFUNC> stencil_func;
    CRenderStateGuard<D3DRS_STENCILMASK> stencil_mask;
    CRenderStateGuard<D3DRS_STENCILWRITEMASK> stencil_write_mask;
    CRenderStateGuard<D3DRS_STENCILFAIL> stencil_fail;
    CRenderStateGuard<D3DRS_STENCILZFAIL> stencil_zfail(D3DSTENCILOP_REPLACE);
    CRenderStateGuard<D3DRS_STENCILPASS> stencil_pass;
    CRenderStateGuard<D3DRS_STENCILREF> stencil_ref;

    // Back groups get rising references below the front group's maximum.
    const std::int32_t top = std::max(stencil_maximum - 1, 0);
    auto walk = [&](auto&& draw) {
      // With maximum 255 and 3 layers this starts at 252, so the back groups get 253 and 254 and
      // the active group 255. When there are more layers than values, the nearer back groups share
      // the top value and no longer clip each other.
      std::int32_t ref = std::max(stencil_maximum - layers, 1);
      std::int64_t last = -1;
      Pass(
          [&](CWidget* w) {
            if (!Drawable(w)) return false;
            if (std::int64_t(w->GetGroup()) != last) {
              last = w->GetGroup();
              ref = std::min(ref + 1, top);
            }
            draw(w, ref);
            return false;
          },
          true);
    };
    // Depth never passes and depth-fail replaces: only stencil values land.
    walk([&](CWidget* w, std::int32_t ref) {
      device->SetRenderState(D3DRS_STENCILREF, std::uint32_t(w->in_active_group ? stencil_maximum : ref));
      w->drawn_frame = draw_frame;
      w->Draw(true);
      // Undoes the stamp, or Drawable would reject the widget in the second walk.
      w->drawn_frame = draw_frame - 1;
    });
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    walk([&](CWidget* w, std::int32_t ref) {
      if (w->in_active_group) {
        device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
      } else {
        // Passes where the reference is at least the stored value, so a pixel marked by a nearer
        // group with a higher value is left out.
        device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_GREATEREQUAL);
        device->SetRenderState(D3DRS_STENCILREF, std::uint32_t(ref));
      }
      w->drawn_frame = draw_frame;
      w->Draw(false);
    });
    // At stencil 0 both compare functions used above pass, so no leftover mark can clip the
    // balloon.
    device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0);
    DrawBalloon();
  }
}

void CWidgets::Draw()
{
  bool balloon_drawn = false;
  if (!elements.empty() && d3d_device()) {
    std::lock_guard guard(GetLock());
    CDrawStateGuard state(false);
    if (stencil_state == 0) ProbeStencil();
    // Must come before CountLayers, which counts contiguous groups.
    if (order_stale) Sort();
    const int layers = CountLayers();
    // A single group needs no masking and takes the plain pass.
    if (stencil_state == 1 && layers > 1) {
      DrawMasked(layers);
      balloon_drawn = true;
    } else {
      DrawPass();
    }
  }
  // DrawMasked draws the balloon itself; this covers the plain pass and an empty list.
  if (!balloon_drawn) DrawBalloon();
}

}  // namespace menu2
