#pragma once
// Menu widgets: every one registers itself in the root list while it lives
// (see widgets.h), which decides focus, the input group and draw order.
#include "menu_toolkit/menu_input_event.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace menu2 {

class CBaseWidget {
 public:
  virtual ~CBaseWidget() = default;
  virtual bool IsShown() = 0;
  virtual bool IsActive() = 0;
  virtual bool IsTop() = 0;
  virtual bool IsGroupTop() = 0;
  virtual bool IsInActiveGroup() = 0;
  virtual std::uint32_t GetGroup() = 0;
  virtual bool HasLongCancel() { return false; }
};

// Dispatch flags of CWidget::Input.
enum : std::uint32_t {
  kInputConsumed = 0x1,
  kInputTaken = 0x2,
  kInputOffered = 0x4,
  kInputPointerOver = 0x8,
};

// Created with new and owned through std::shared_ptr.
class CWidget : public CBaseWidget, public std::enable_shared_from_this<CWidget> {
 public:
  CWidget(float x, float y);
  ~CWidget() override;
  CWidget(const CWidget&) = delete;
  CWidget& operator=(const CWidget&) = delete;

  bool IsShown() override { return shown; }
  bool IsActive() override { return active; }
  bool IsTop() override;
  bool IsGroupTop() override;
  bool IsInActiveGroup() override { return in_active_group; }
  std::uint32_t GetGroup() override { return group; }
  virtual bool MovePointerToCursor(bool /*forced*/, bool /*by_key*/) { return false; }
  virtual void Draw(bool mask_pass) = 0;
  virtual std::uint32_t Input(const SInputEvent& event, std::uint32_t flags) = 0;
  virtual void OnGroupActive(bool) {}
  virtual void SetFocus(bool) {}

  void SetActive(bool value);
  // False (and nothing moves) while inactive.
  bool BringToFront();

  // The hold-to-cancel object shared by every menu that holds one.
  class CLongCancel {
   public:
    std::int32_t state = 0;  // 0 fresh, -1 idle, 1 held
    double deadline = std::numeric_limits<double>::infinity();
  };

  std::int32_t id;
  std::uint32_t flags = 0xFFFFFFFFu;
  bool shown = true;
  bool active = true;
  std::int32_t pointer_request = 1;  // 0 none, 1 move the pointer onto the widget, 2 forced
  bool pointer_request_by_key = false;
  float x, y;
  std::uint32_t group = 1;
  bool in_active_group = false;
  std::uint32_t drawn_frame = 0;
};

// Fills an empty holder with the shared hold-to-cancel object (made fresh
// when none lives), or empties it.
void SetLongCancel(std::shared_ptr<CWidget::CLongCancel>& holder, bool attach);
// The hold under way cannot trigger until both buttons were released.
void SuppressLongCancel();

// A widget that sets the pointer shape itself: called with true when it
// takes the shape over (true: it set the shape), with false when it loses
// it (true: keep the current shape).
class CHasChangeMouseCursor {
 public:
  virtual ~CHasChangeMouseCursor() = default;
  std::function<bool(bool)> change_mouse_cursor;
};

}  // namespace menu2
