#pragma once
// What all pop-ups share: the list, the active one, the default images and
// font, the hold clock and tooltip, and the key memory of the frame.
#include "menu_toolkit/balloon_seam.h"
#include "menu_toolkit/frame_resources.h"
#include "platform/font_desc.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMenu;
class D3DTexture;

// The keys a pop-up tells apart.
enum class popup_key : std::int32_t { none, up, down, left, right, page_up, page_down, decide, cancel };

struct popup_shared_t {
  std::vector<CMenu*> list;
  CMenu* active = nullptr;
  D3DTexture* default_images[5] = {};
  FontDesc default_font{};
  const menu2::SMainFrame* metrics = nullptr;  // read on the first construction
  double hold = 0.0;                           // seconds since the selection or activation changed
  std::int32_t tooltip_countdown = 0;          // milliseconds
  std::unique_ptr<CBalloon, menu2::CBalloonDeleter> tooltip;
  bool wait_release = false;
  popup_key last_key = popup_key::none;
  double repeat_countdown = 0.0;
  std::int32_t mouse_area = 0;  // held left button: 1 up arrow, 2 down arrow, 3 thumb
  std::int32_t grab = 0;        // pointer y minus thumb top at the press
  std::uint64_t next_serial = 1;
};

popup_shared_t& PopupShared();

// The wheel mark's rest value of the input object (0 without a wheel).
std::int32_t WheelRest();
