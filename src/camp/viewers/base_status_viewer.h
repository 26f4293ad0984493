// A framed panel of the camp screen (the status panel, the money viewers)
// and the white outlined labels that fill it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camp/viewers/base_viewer.h"

namespace tobiro::widget {
class font_text_t;
}

namespace tobiro::camp {

class base_status_viewer_t : public base_viewer_t {
 public:
  // An empty rectangle makes no frame.
  base_status_viewer_t(const std::shared_ptr<base_status_viewer_t>& self, system_t& system, float left, float top,
                       float right, float bottom);

  // A 17-pixel white label with a black outline, centred on (x, y) and
  // rising 0.45 of its height above it, kept in `keep`.
  std::shared_ptr<widget::font_text_t> add_label(std::vector<std::shared_ptr<void>>& keep, float x, float y);
  // The same with its text and horizontal alignment (-1 left, 0 centre,
  // 1 right end at x).
  std::shared_ptr<widget::font_text_t> add_label_string(std::vector<std::shared_ptr<void>>& keep, float x, float y,
                                                        std::u16string text, std::int32_t align);

  float width;
};

}  // namespace tobiro::camp
