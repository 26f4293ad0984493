// The pop-up's life, items, layout, selection and activation.
#include "menu_toolkit/popup_menu.h"

#include "backends/d3d_font.h"
#include "backends/d3d_texture.h"
#include "backends/graphics_defaults.h"
#include "backends/input/di_application.h"
#include "foundation/file_layer.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/popup_menu_shared.h"
#include "menu_toolkit/widgets.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

popup_shared_t& PopupShared()
{
  static popup_shared_t shared;
  return shared;
}

std::int32_t WheelRest() { return g_input ? g_input->wheel_restart : 0; }

bool (*CMenu::read_pointer)(POINT* out) = menu2::ReadMenuPointer;
void (*CMenu::warp_pointer)(POINT point) = menu2::WarpMenuPointer;

namespace {

constexpr int kVirtualWidth = 1280, kVirtualHeight = 720;

void release_images(D3DTexture* (&images)[5])
{
  for (D3DTexture*& t : images) {
    if (t) t->Release();
    t = nullptr;
  }
}

// Image i of a name is the name with i before its extension.
void load_images(D3DTexture* (&images)[5], const char16_t* name)
{
  const std::u16string path(name);
  const std::size_t separator = path.find_last_of(u"\\/");
  std::size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (separator != std::u16string::npos && dot < separator)) dot = path.size();
  for (int i = 0; i < 5; ++i) {
    if (images[i]) images[i]->Release();
    images[i] = nullptr;
    const std::u16string numbered = path.substr(0, dot) + static_cast<char16_t>(u'0' + i) + path.substr(dot);
    if (file_exists(numbered.c_str())) images[i] = menu2::LoadFrameTexture(numbered.c_str());
  }
}

std::int32_t image_width(const D3DTexture* t) { return t ? static_cast<std::int32_t>(t->image_width) : 0; }
std::int32_t image_height(const D3DTexture* t) { return t ? static_cast<std::int32_t>(t->image_height) : 0; }

}  // namespace

CMenu::CMenu()
{
  popup_shared_t& s = PopupShared();
  if (!s.metrics) s.metrics = &menu2::GetMainFrame();
  serial_ = s.next_serial++;
  wheel_mark = WheelRest();
  s.list.push_back(this);
}

CMenu::~CMenu()
{
  popup_shared_t& s = PopupShared();
  std::erase(s.list, this);
  Notify(kMsgDestroy, 0);
  release_images(images);
  fitted_fonts.clear();
  font.reset();
  items.clear();
  content_width = content_height = 0;
  Layout();
  if (s.active == this) Deactivate();
  blur.reset();
}

bool CMenu::StillOpen(const CMenu* menu, std::uint64_t serial)
{
  const std::vector<CMenu*>& list = PopupShared().list;
  return std::find(list.begin(), list.end(), menu) != list.end() && menu->serial_ == serial;
}

CMenu* CMenu::Init(int y_, int pitch_, Callback callback_, void* user_, std::uint32_t flags_)
{
  popup_shared_t& s = PopupShared();
  x = INT_MIN;
  y = y_;
  width = height = INT_MIN;
  // Every row position divides by the pitch.
  pitch = std::max(pitch_, 1);
  callback = callback_;
  user = user_;
  flags = flags_ | kPointerPending;
  if (!(flags_ & (kSuspended | kNoReleaseWait | kDisplayOnly))) s.wait_release = true;
  Layout();
  if (Notify(kMsgInit, 0) != 0) {
    delete this;
    return nullptr;
  }
  if (s.default_images[0]) {
    for (int i = 0; i < 5; ++i) {
      if (images[i]) images[i]->Release();
      images[i] = s.default_images[i];
      if (images[i]) images[i]->AddRef();
    }
  }
  SetFontDesc(s.default_font);
  Layout();
  return this;
}

bool CMenu::OpenFont()
{
  if (font) return true;
  D3DFont* opened = nullptr;
  if (FAILED(D3DFont::Open(&opened, font_desc, 0))) {
    D3DFont::Release(opened);
    return false;
  }
  font.reset(opened, smart_ptr::releaser_t{});
  return true;
}

HRESULT CMenu::SetFontDesc(const FontDesc& desc)
{
  font_desc = desc;
  font.reset();
  D3DFont* opened = nullptr;
  const HRESULT hr = D3DFont::Open(&opened, font_desc, 0);
  if (FAILED(hr))
    D3DFont::Release(opened);
  else
    font.reset(opened, smart_ptr::releaser_t{});
  return hr;
}

int CMenu::AddItem(SItem item)
{
  items.push_back(std::make_unique<SItem>(std::move(item)));
  fitted_fonts.emplace_back();
  SItem& added = *items.back();
  if (!OpenFont()) {
    added.height = pitch;
    content_height += pitch;
    Layout();
    return GetItemCount() - 1;
  }
  D3DFont::measure_t m{};
  m.begin = added.text.data();
  m.end = added.text.data() + added.text.size();
  m.flags = font->flags;
  m.icon = &font->icon;
  D3DFont::Measure(font->shared.get(), m);
  const std::int32_t line_height = m.size.cy > 0 ? std::abs(font->shared->description.font.lfHeight) : 0;
  const auto lines = static_cast<std::int32_t>(std::count(added.text.begin(), added.text.end(), u'\n')) + 1;
  added.extent = RECT{0, 0, m.size.cx, line_height};
  if (line_height != 0 && lines > 1) {
    pitch = static_cast<std::int32_t>(std::trunc((lines + 0.8) * line_height));
    lines_per_row = std::max(lines_per_row, lines);
  }
  added.height = pitch;
  content_width = std::max<std::int32_t>(content_width, m.size.cx);
  content_height += pitch;
  Layout();
  return GetItemCount() - 1;
}

CMenu::SItem& CMenu::GetItem(int index)
{
  if (index < 0) index = selection;
  if (index < 0 || index >= GetItemCount()) throw std::out_of_range("CMenu::GetItem");
  return *items[static_cast<std::size_t>(index)];
}

bool CMenu::GetRowRect(RECT* out, int index) const
{
  if (index >= GetItemCount()) return false;
  if (index < 0) index = selection;
  if (index < 0 || index >= GetItemCount()) return false;
  const std::int32_t top = client_rect.top + index * pitch - scroll;
  *out = RECT{client_rect.left, std::clamp<LONG>(top, client_rect.top, client_rect.bottom), client_rect.right,
              std::clamp<LONG>(top + pitch, client_rect.top, client_rect.bottom)};
  return true;
}

int CMenu::Notify(int message, std::intptr_t argument)
{
  return callback ? callback(this, message, argument, user) : 0;
}

void CMenu::SetFrameImages(const char16_t* name)
{
  if (!name)
    release_images(images);
  else
    load_images(images, name);
  Layout();
}

void CMenu::SetDefaultFrameImages(const char16_t* name)
{
  popup_shared_t& s = PopupShared();
  if (!name)
    release_images(s.default_images);
  else
    load_images(s.default_images, name);
}

void CMenu::SetDefaultFontDesc(const FontDesc& desc) { PopupShared().default_font = desc; }
const FontDesc& CMenu::DefaultFontDesc() { return PopupShared().default_font; }

void CMenu::Layout()
{
  const menu2::SMainFrame& metrics = *PopupShared().metrics;
  const D3DTexture* sides = images[1];
  const D3DTexture* ends = images[2];
  const D3DTexture* corners = images[3];
  const std::int32_t a0 = metrics.corner_width, a1 = metrics.corner_height;
  edge_width = a0 != 0 ? (sides ? a0 : 0) : image_width(sides) / 2;
  edge_height = a1 != 0 ? (ends ? a1 : 0) : image_height(ends) / 2;
  corner_width = !corners ? 0 : a0 != 0 ? a0 : edge_width != 0 ? edge_width : image_width(corners) / 2;
  corner_height = !corners ? 0 : a1 != 0 ? a1 : edge_height != 0 ? edge_height : image_height(corners) / 2;
  const std::int32_t w = width == INT_MIN ? content_width : width;
  const std::int32_t h = height == INT_MIN ? content_height : height;
  std::int32_t left = x == INT_MIN ? (main_window::screen_width - w) / 2 : x;
  std::int32_t top = y == INT_MIN ? (main_window::screen_height - h) / 2 : y;
  if (left + w + edge_width > kVirtualWidth) left = kVirtualWidth - w - edge_width;
  left = std::max(left, edge_width);
  if (top + h + edge_height > kVirtualHeight) top = kVirtualHeight - h - edge_height;
  top = std::max(top, edge_height);
  client_rect = RECT{left, top, left + w, top + h};
  frame_rect = RECT{left - edge_width, top - edge_height, left + w + edge_width, top + h + edge_height};
}

bool CMenu::Selectable(int row) const
{
  return row >= 0 && row < GetItemCount() && !(items[static_cast<std::size_t>(row)]->flags & kItemUnselectable);
}

bool CMenu::Decidable(int row) const
{
  return Selectable(row) && !(items[static_cast<std::size_t>(row)]->flags & kItemUndecidable);
}

int CMenu::VisibleRows() const { return (client_rect.bottom - client_rect.top) / pitch; }

void CMenu::ClampScroll()
{
  const std::int32_t bound = height == INT_MIN ? 0 : std::max(content_height - height, 0);
  scroll = std::clamp(scroll, 0, bound);
}

void CMenu::ResetHold()
{
  popup_shared_t& s = PopupShared();
  s.hold = 0.0;
  s.tooltip_countdown = settings::BalloonTime;
  s.tooltip.reset();
}

int CMenu::MoveSelection(int delta)
{
  if (flags & (kSuspended | kDisplayOnly)) return 0;
  const int count = GetItemCount();
  if (count == 0) {
    selection = 0;
    return 1;
  }
  const int start = selection;
  int s = selection + delta;
  if (flags & kWrap)
    s = ((s % count) + count) % count;
  else
    s = std::clamp(s, 0, count - 1);
  if (!Selectable(s)) {
    int direction = delta < 0 ? -1 : 1;
    bool wrapped = false;
    // Each row is passed at most twice before the search is back where it
    // started.
    for (int guard = 0; guard < 2 * count + 2; ++guard) {
      int next = s + direction;
      if (next < 0 || next >= count) {
        if ((flags & kWrap) && std::abs(delta) == 1 && !wrapped) {
          wrapped = true;
          next = direction > 0 ? 0 : count - 1;
        } else {
          direction = -direction;
          next = s + direction;
          if (next < 0 || next >= count) break;
        }
      }
      s = next;
      if (Selectable(s) || s == start) break;
    }
    if (!Selectable(s)) s = start;
  }
  ResetHold();
  const std::int32_t row_top = s * pitch, row_bottom = (s + 1) * pitch;
  const std::int32_t visible = client_rect.bottom - client_rect.top;
  if (row_top < scroll)
    scroll = row_top;
  else if (row_bottom > scroll + visible)
    scroll = row_bottom - visible;
  if (height != INT_MIN && count <= height / pitch && scroll >= pitch) scroll = 0;
  if ((flags & (kFollowKeys | kMovedByKeys)) && PopupShared().mouse_area == 0) flags |= kPointerPending;
  if (s != selection) {
    selection = s;
    Notify(kMsgSelection, s);
  }
  return 1;
}

void CMenu::Activate()
{
  popup_shared_t& s = PopupShared();
  if (s.active == this) return;
  if (CMenu* previous = s.active) {
    const std::uint64_t previous_serial = previous->serial_;
    if (previous->Notify(kMsgDeactivated, reinterpret_cast<std::intptr_t>(this)) == 0 &&
        StillOpen(previous, previous_serial))
      previous->Notify(kMsgSelection, -1);
  }
  s.active = this;
  ResetHold();
  flags |= kPointerPending;
  wheel_mark = WheelRest();
  const std::uint64_t serial = serial_;
  if (Notify(kMsgActivated, selection) == 0 && StillOpen(this, serial)) Notify(kMsgSelection, selection);
}

void CMenu::Deactivate()
{
  popup_shared_t& s = PopupShared();
  if (s.active != this) return;
  s.active = nullptr;
  wheel_mark = WheelRest();
  for (auto it = s.list.rbegin(); it != s.list.rend(); ++it) {
    CMenu* other = *it;
    if (other != this && !other->items.empty() && !(other->flags & (kSuspended | kHidden | kDisplayOnly))) {
      other->Activate();
      break;
    }
  }
  ResetHold();
}

int CMenu::NoneBlocking()
{
  for (const CMenu* m : PopupShared().list)
    if (!(m->flags & kHidden)) return 0;
  return 1;
}

CMenu* CMenu::GetActive() { return PopupShared().active; }
const std::vector<CMenu*>& CMenu::List() { return PopupShared().list; }
