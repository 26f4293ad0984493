// The help balloon across the lower part of the camp screen. Menus never
// draw into it: they open a content entry, fill it with parts and hold its
// token; the newest entry whose token is held is shown, rebuilt two steps
// after it changed. Separate tokens keep the balloon visible at all and
// make its frame translucent over a blurred background.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camp/viewers/base_viewer.h"
#include "runtime/advancer.h"

struct D3DFont_UserIcon;

namespace tobiro::widget {
class balloon_box_t;
}

namespace tobiro::data {
struct shortcut_key_t;
}

namespace tobiro::camp {

class balloon_viewer_maker_t;
struct valet_description_t;

class balloon_viewer_t : public base_viewer_t, public advancer::node_t {
 public:
  // Positions are in balloon units: x in tens of pixels (half the 20-pixel
  // font), lines in quarter lines of 28 pixels.
  struct part_t {
    virtual ~part_t() = default;
    virtual void make_widget(draw::has_children_t& root, std::vector<std::shared_ptr<void>>& widgets,
                             const balloon_viewer_t& viewer) const = 0;
  };
  struct text_part_t : part_t {
    void make_widget(draw::has_children_t& root, std::vector<std::shared_ptr<void>>& widgets,
                     const balloon_viewer_t& viewer) const override;

    double x = 0.0;
    std::int32_t line = 0;
    std::int32_t align = -1;
    std::u16string text;
    std::int32_t advance = 4;
    std::uint32_t colour = 0xFF000000u;
    bool emphasis = false;  // turns and moves letters by the angle-bracket escapes
    std::shared_ptr<D3DFont_UserIcon> icons;
  };
  struct under_line_part_t : part_t {
    void make_widget(draw::has_children_t& root, std::vector<std::shared_ptr<void>>& widgets,
                     const balloon_viewer_t& viewer) const override;

    double x1 = 0.0, x2 = 0.0;
    std::int32_t line = 0;
    float width = 0.0f;
    std::uint32_t colour = 0xFF4937ECu;
  };
  using parts_t = std::vector<std::shared_ptr<part_t>>;

  // What a requester holds: the token keeps the entry; the parts are
  // reachable only while it does.
  struct content_handle_t {
    std::shared_ptr<int> token;
    parts_t* parts = nullptr;
  };

  class show_t;
  class sheer_t;
  class bokeh_t;
  struct sheer_tokens_t {
    std::shared_ptr<sheer_t> sheer;
    std::shared_ptr<bokeh_t> bokeh;
  };

  balloon_viewer_t(const std::shared_ptr<balloon_viewer_t>& self, system_t& system);
  ~balloon_viewer_t() override;

  void advance(const inputter::state_t& state) override;

  std::shared_ptr<void> show();
  content_handle_t open_content();
  // Returns the line after the text; nothing happens without parts.
  std::int32_t add_text(const content_handle_t& content, double x, std::int32_t line, std::int32_t align,
                        std::u16string_view text, bool split, bool emphasis = false);
  std::int32_t add_left_text(const content_handle_t& content, double x, std::int32_t line, std::u16string_view text,
                             bool split, bool emphasis = false);
  std::int32_t add_right_text(const content_handle_t& content, double x, std::int32_t line, std::u16string_view text,
                              bool split);
  void add_under_line(const content_handle_t& content, std::int32_t line, float width, double x1, double x2);
  // k selects the configured translucency (configuration 225 + k).
  std::shared_ptr<sheer_tokens_t> request_sheer(std::uint8_t k);
  void update_sheer();
  std::shared_ptr<balloon_viewer_t> shared_self() const;

  // The valet sheet forms; each fills in the arguments it does not take.
  valet_description_t describe_valet(std::int32_t valet, std::int32_t highlight);
  valet_description_t describe_valet_plain(std::int32_t valet);
  valet_description_t describe_valet_with_shortcut(std::int32_t valet, const data::shortcut_key_t& key);
  valet_description_t describe_valet_with_level(std::int32_t valet, std::int32_t level_change, std::int32_t highlight);
  valet_description_t describe_valet_with_rank(std::int32_t valet, std::int32_t rank_delta, std::int32_t highlight);
  valet_description_t describe_valet_with_youkon(std::int32_t valet, const std::int32_t* changes, std::int32_t slot,
                                                 std::int32_t amount);
  valet_description_t describe_valet_hidden_youkon(std::int32_t valet, const std::int32_t* changes,
                                                   std::int32_t highlight);

  double box_alpha() const;
  std::int32_t shown_generation() const { return shown_generation_; }
  const std::vector<std::shared_ptr<void>>& current_widgets() const { return widgets_; }

  std::shared_ptr<widget::balloon_box_t> box;
  std::shared_ptr<D3DFont_UserIcon> default_icons;
  // The description builders push a sheet for the parts they add.
  std::vector<std::shared_ptr<D3DFont_UserIcon>> icon_stack;
  bool in_battle = false;

 private:
  struct content_t {
    parts_t parts;
    std::weak_ptr<int> token;
    std::int32_t generation = 0;
  };

  std::weak_ptr<show_t> show_token_;
  std::weak_ptr<bokeh_t> bokeh_token_;
  std::vector<std::weak_ptr<sheer_t>> sheers_;
  double target_alpha_ = 1.0;
  bool just_shown_ = true;
  std::int32_t countdown_ = 0;
  std::int32_t generation_counter_ = 0;
  std::map<std::int32_t, content_t> contents_;
  std::int32_t shown_generation_ = 0;
  std::vector<std::shared_ptr<void>> widgets_;
};

// The viewers' balloon, which the game installs as the camp's balloon
// viewer maker.
balloon_viewer_maker_t& help_balloon_maker();

// A row's balloon part; with a background, also the balloon's
// translucency over a blurred background, as one element.
struct balloon_entry_t {
  std::shared_ptr<void> part;
  bool with_background = false;
};
void append_balloon_parts(system_t& system, std::vector<std::shared_ptr<void>>& parts, const balloon_entry_t& entry);

// The balloon's place on the 1280x720 screen.
inline constexpr float kBalloonLeft = 192.0f;
inline constexpr float kBalloonTop = 560.0f;
inline constexpr float kBalloonWidth = 896.0f;
inline constexpr float kBalloonHeight = 144.0f;

}  // namespace tobiro::camp
