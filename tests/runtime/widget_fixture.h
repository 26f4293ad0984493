#pragma once
// The device with the frame images, an image table and a character-code
// table in the program folder, and a draw of one widget into a cleared
// back buffer.
#include "../menu_toolkit/menu_fixture.h"
#include "runtime/draw.h"

#include <cstdint>
#include <string>
#include <vector>

// The halves of the test picture, 40 x 20 pixels.
inline constexpr uint32_t kLeftHalf = 0xFFFF0000u;
inline constexpr uint32_t kRightHalf = 0xFF0000FFu;

class WidgetFixture : public MenuFixture {
 protected:
  void SetUp() override;
  // The untransformed top-level state.
  static tobiro::draw::draw_state_t plain_state();
  // A state under a uniform scaling.
  static tobiro::draw::draw_state_t scaled_state(float s);
  // Clears to black, prepares and draws the node.
  void draw_node(tobiro::draw::node_t& node, const tobiro::draw::draw_state_t& state);
  // The whole back buffer, ARGB rows of 1280 pixels with alpha 0xFF.
  static std::vector<uint32_t> screen();
  static std::string png_of(int w, int h, uint32_t (*colour)(int x, int y));
};

inline bool is_black(uint32_t c) { return (c & 0xFFFFFF) == 0; }
