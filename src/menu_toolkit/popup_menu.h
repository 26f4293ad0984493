#pragma once
// Pop-up window menus: a framed window holding one text row per item, a
// pulsing highlight on the selected row, scroll arrows and a thumb, tooltips,
// and key, pad, mouse and wheel navigation. Every open pop-up is in one
// process-wide list in creation order; at most one is active (it takes the
// keys and is drawn in front). The owner does not subclass a pop-up: it
// hears of everything through numbered messages to its callback.
#include "platform/font_desc.h"
#include "platform/win_types.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class D3DTexture;
struct D3DFont;

namespace menu2 {
class CVirtual;
}

class CMenu {
 public:
  // The argument is a row, a packed point, a step count or a pointer, as
  // the message says. A non-zero answer means "handled" where it matters.
  using Callback = int (*)(CMenu* menu, int message, std::intptr_t argument, void* user);

  // Item flags.
  enum : std::uint32_t {
    kItemNoHighlight = 0x02,
    kItemCentred = 0x04,
    kItemUnselectable = 0x08,
    kItemUndecidable = 0x10,
    kItemRight = 0x20,
  };

  // Pop-up flags.
  enum : std::uint32_t {
    kDrawn = 0x1,
    kDisplayOnly = 0x2,
    kHidden = 0x4,
    kSmoothScroll = 0x8,
    kNoArrows = 0x10,
    kNoThumb = 0x20,
    kWrap = 0x40,
    kHoldActivation = 0x80,
    kNoBorder = 0x100,
    kNoBackground = 0x200,
    kPointerPending = 0x400,
    kNoReleaseWait = 0x800,
    kFollowKeys = 0x1000,
    kMovedByKeys = 0x2000,
    kPageMovement = 0x4000,
    kSuspended = 0x8000,
    kBlur = 0x20000,
    kBlurActive = 0x40000,
  };

  // Messages to the callback.
  enum : int {
    kMsgInit = 0,
    kMsgDecide = 1,
    kMsgCancel = 2,
    kMsgHover = 3,
    kMsgHoverScroll = 4,
    kMsgPageUp = 5,
    kMsgPageDown = 6,
    kMsgLeft = 7,
    kMsgRight = 8,
    kMsgUp = 9,
    kMsgDown = 10,
    kMsgArrowUp = 11,
    kMsgArrowDown = 12,
    kMsgWheel = 13,
    kMsgSelection = 14,
    kMsgPreDraw = 15,
    kMsgRowText = 16,
    kMsgFrame = 17,
    kMsgPostDraw = 18,
    kMsgAllDrawn = 19,
    kMsgDestroy = 20,
    kMsgDeactivated = 21,
    kMsgActivated = 22,
  };

  struct SItem {
    std::uint32_t flags = 0;
    std::u16string text;  // "\n" separates lines
    std::uint32_t colour = 0xFFFFFFFF;
    std::u16string help;  // the tooltip; empty for none
    RECT extent{};        // (0, 0, widest line, line height), set by AddItem
    std::int32_t height = 0;
  };

  // The argument of kMsgRowText points at this.
  struct SRowText {
    std::int32_t row;
    RECT box;
    const SItem* item;
  };

  // The selection cursor's plane as the owner sees it: a flag word the
  // owner marks while the rows are drawn (kMsgRowText, kMsgPostDraw). The
  // pop-up's own drawing does not read it.
  struct SCursorPlane {
    std::uint32_t flags = 0;
  };

  CMenu();
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // For a pop-up made with new: sets it up and asks the callback
  // (kMsgInit). A refusal deletes the pop-up and answers null.
  CMenu* Init(int y, int pitch, Callback callback, void* user, std::uint32_t flags);
  // The index of the new row.
  int AddItem(SItem item);
  // Opens the font of the description in place of the current one.
  HRESULT SetFontDesc(const FontDesc& desc);
  // A negative index is the selected row; beyond the list throws
  // std::out_of_range.
  SItem& GetItem(int index);
  int GetItemCount() const { return static_cast<int>(items.size()); }
  // The screen rectangle of a row across the client width, clamped into the
  // client area vertically; a negative index is the selected row. False,
  // the rectangle untouched, beyond the list.
  bool GetRowRect(RECT* out, int index) const;
  int Notify(int message, std::intptr_t argument);
  // "frame.png" gives frame0.png … frame4.png; null releases the images.
  void SetFrameImages(const char16_t* name);
  void Activate();
  void Deactivate();
  // 1 when handled; 0 for a display-only or suspended pop-up.
  int MoveSelection(int delta);
  void Layout();

  static void SetDefaultFrameImages(const char16_t* name);
  static void SetDefaultFontDesc(const FontDesc& desc);
  static const FontDesc& DefaultFontDesc();
  // 1 when every open pop-up is hidden.
  static int NoneBlocking();
  static CMenu* GetActive();
  static const std::vector<CMenu*>& List();
  // Once per frame before the processes: input for the active pop-up.
  static void UpdateActive(double step);
  // Once per frame after the scene.
  static void DrawAll();
  // Every window message passes here first.
  static void OnWindowMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Restarts the hold clock and the tooltip delay, closing any tooltip.
  static void ResetHold();
  // Whether the pop-up a pointer and serial were taken from is still open:
  // callbacks may delete pop-ups, and a new one may reuse the address.
  static bool StillOpen(const CMenu* menu, std::uint64_t serial);
  std::uint64_t Serial() const { return serial_; }

  // Where the pointer is read (back-buffer pixels; false while it cannot
  // be) and put; tests replace them.
  static bool (*read_pointer)(POINT* out);
  static void (*warp_pointer)(POINT point);

  D3DTexture* images[5] = {};  // background, side borders, top and bottom, corners, scroll decorations
  std::uint32_t colour = 0xFFFFFFFF;
  FontDesc font_desc{};
  std::vector<std::unique_ptr<SItem>> items;
  std::shared_ptr<D3DFont> font;
  std::vector<std::shared_ptr<D3DFont>> fitted_fonts;
  bool shrink_to_fit = false;
  RECT up_area{}, down_area{}, thumb_area{};
  std::int32_t selection = 0;
  Callback callback = nullptr;
  void* user = nullptr;
  std::int32_t edge_width = 0, edge_height = 0, corner_width = 0, corner_height = 0;
  std::int32_t level = 0;
  POINT up_offset{}, down_offset{};
  std::shared_ptr<menu2::CVirtual> blur;
  std::uint32_t flags = 0;
  std::int32_t x = INT_MIN, y = INT_MIN, width = INT_MIN, height = INT_MIN;
  std::int32_t content_width = 0, content_height = 0;
  std::int32_t pitch = 30;
  std::int32_t lines_per_row = 1;
  std::int32_t scroll = 0;
  RECT frame_rect{}, client_rect{};
  std::int32_t group = 0;
  double step = 0.0;
  std::int32_t wheel_mark = 0;
  SCursorPlane cursor_plane;

 private:
  bool OpenFont();
  bool Selectable(int row) const;
  bool Decidable(int row) const;
  int VisibleRows() const;
  void ClampScroll();
  int ThumbHeight() const;
  void Draw();
  void DrawFrame(int kEW, int kEH, int kCW, int kCH, float k);
  void DrawScrollDecorations(float k);
  void DrawRows();
  void PlacePointer(const RECT& row);
  void HandleInput(double frame_step);

  std::uint64_t serial_ = 0;
};
