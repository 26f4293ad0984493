#pragma once
// The title state the title script fills before it starts the title
// process: the items (later items lie above earlier ones), the cursor's
// navigation targets and the pointer state. One exists from InitTitle until
// the title process ends.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/texture_ref.h"
#include "platform/win_types.h"
#include "system_menus/title/title_cursor.h"

struct title_animation {
  uint32_t id = 0;
  int32_t states = 0;  // bit 0 the normal and hover drawing, bit 1 the selected one
  float start = 0.0f;
  float duration = 0.0f;  // 0: finished
  float elapsed = 0.0f;
  int32_t kind = 0;  // 1 move, 2 scale, 3 rotate, 4 colour, 5 timer only
  int32_t easing = 0;
  int32_t reverse = 0;
  float values[4] = {};
};

struct title_item {
  uint32_t id = 0;
  std::array<texture_ref, 3> images;  // normal, hover, selected
  std::array<std::u16string, 3> image_names;
  int32_t layer = 0;
  int32_t style = 0;  // bit 0 shadow, bit 1 glow, bit 2 half brightness when normal
  RECT screen{};
  std::array<RECT, 3> source{};
  std::u16string script_name;
  std::string script_label;  // empty: no call
  int32_t decide = -1;
  int32_t cancel = -1;
  int32_t entry = -1;
  std::vector<title_animation> animations;
};

struct title_state {
  std::vector<std::unique_ptr<title_item>> items;
  uint32_t mark = 0;
  double hover_time = 0.0;
  int32_t hover = -1, pressed = -1, selected = -1, chosen = -1, last_chosen = -1;
  uint8_t left_held = 0, right_held = 0, exit_requested = 0;
  CCursor cursor;
};

// The current state, null when there is none.
title_state* TitleState();
// A fresh state in place of the old one.
void CreateTitleState();
void DestroyTitleState();

// Hover, pressed, selected, chosen and last chosen back to none.
void ResetTitlePointer(title_state& state);
