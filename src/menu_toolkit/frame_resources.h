#pragma once
// What every frame shares: the metrics file "mainFrame" (sixteen int32:
// border sizes, background insets and the offsets of the scroll and arrow
// decorations) and the six frame images, loaded while anyone holds them.
#include <cstddef>
#include <cstdint>
#include <memory>

class D3DTexture;

namespace menu2 {

struct SMainFrame {
  std::int32_t corner_width, corner_height;
  std::int32_t inset_left, inset_top, inset_right, inset_bottom;
  std::int32_t scroll_across, scroll_along;
  std::int32_t up_x, up_y, down_x, down_y, left_x, left_y, right_x, right_y;
};
static_assert(sizeof(SMainFrame) == 64);

// Metrics from a file's bytes: any size but 64 bytes is logged and gives
// zeros.
SMainFrame ParseMainFrame(const void* data, std::size_t size);
// Reads a metrics file; a missing one gives zeros.
SMainFrame LoadMainFrame(const char16_t* path);
// "mainFrame" of the data folder, read once.
const SMainFrame& GetMainFrame();

// The images by role: 0 background, 1 vertical edges, 2 horizontal edges,
// 3 corners, 4 scroll bar and vertical arrows, 5 horizontal arrows.
using frame_texture_t = std::shared_ptr<D3DTexture>;
frame_texture_t GetFrameTexture(int index);
// A relative name is a picture of the bitmap folder; null when it cannot be
// loaded or has no device texture.
D3DTexture* LoadFrameTexture(const char16_t* name);
// A menu image of the bitmap folder by name ("new", "quick", "save",
// "load", "bin", "thumbnail_empty"); empty when it cannot be loaded.
frame_texture_t MenuImage(const char16_t* name);

}  // namespace menu2
