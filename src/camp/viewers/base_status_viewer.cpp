/*
 * Builds a panel whose root node sits at the rectangle's upper left corner, so the frame and the
 * labels take coordinates relative to that corner. The constructor makes the frame, which lives as
 * long as the viewer; labels come later and live in lists the caller supplies.
 */
#include "camp/viewers/base_status_viewer.h"

#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kPriority = 0x7FFF8013;
constexpr std::int32_t kLabelSize = 17;

}  // namespace

base_status_viewer_t::base_status_viewer_t(const std::shared_ptr<base_status_viewer_t>& self, system_t& system,
                                           float left, float top, float right, float bottom)
    : base_viewer_t(self, system, kPriority), width(right - left)
{
  // Without a positive side the root is not placed here, so left and top have no effect.
  if (width > 0.0f || bottom - top > 0.0f) {
    place_root(left, top);
    auto frame = std::make_shared<widget::frame_box_t>(widget::rect_t{0.0f, 0.0f, width, bottom - top});
    root->add(frame);
    keep_alive.push_back(std::move(frame));
  }
}

std::shared_ptr<widget::font_text_t> base_status_viewer_t::add_label(std::vector<std::shared_ptr<void>>& keep, float x,
                                                                     float y)
{
  auto label = std::make_shared<widget::font_text_t>(kLabelSize, D3DXVECTOR2{x, y}, 0xFFFFFFFFu, 1.0);
  label->effect_kind = 2;
  label->effect_colour = 0xFF000000u;
  root->add(label);
  // The caller's list shares ownership of the label, so a group of labels can be replaced without
  // touching the frame in keep_alive.
  keep.push_back(label);
  return label;
}

std::shared_ptr<widget::font_text_t> base_status_viewer_t::add_label_string(std::vector<std::shared_ptr<void>>& keep,
                                                                            float x, float y, std::u16string text,
                                                                            std::int32_t align)
{
  std::shared_ptr<widget::font_text_t> label = add_label(keep, x, y);
  label->set_text(std::move(text));
  label->set_align(align, 0);
  return label;
}

}  // namespace tobiro::camp
