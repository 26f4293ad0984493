// The caption strip in the upper right corner of the camp screen (the
// money, the youkon, the place name). Owners push blocks of caption rows;
// the strip shows the newest block whose owner still lives, and goes away
// when no block is left.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace tobiro::draw {
class has_children_t;
}
namespace tobiro::widget {
class gradation_box_t;
}

namespace tobiro::camp {

class system_t;

// A cell of width 0 is skipped; align -1 left, 0 centred, 1 right.
struct caption_item_t {
  std::u16string text;
  std::uint32_t width = 0;
  std::int32_t align = 1;
};
using caption_rows_t = std::map<std::int32_t, std::vector<caption_item_t>>;

class captions_t : public advancer::node_t, public suicider::node_t {
 public:
  captions_t(const std::shared_ptr<captions_t>& self, system_t& system);
  ~captions_t() override;

  // A one-cell row right-aligned at the strip's edge.
  void show_text(const std::u16string& text, const std::shared_ptr<const void>& owner, bool replace);
  // `replace` discards every older block, living or not.
  void show_rows(caption_rows_t rows, const std::shared_ptr<const void>& owner, bool replace);
  void advance(const inputter::state_t& state) override;

  std::shared_ptr<draw::has_children_t> node;
  std::shared_ptr<widget::gradation_box_t> box;
  std::vector<std::shared_ptr<void>> texts;
  std::int32_t shown_rows = 0;
  float first_y = 0.0f;

 private:
  struct entry_t {
    caption_rows_t rows;
    std::weak_ptr<const void> owner;
  };
  void pop_dead();
  void rebuild();

  std::vector<entry_t> entries_;
};

// The running camp's strip, made on the first request; empty without a
// running camp.
std::shared_ptr<captions_t> current_captions();

}  // namespace tobiro::camp
