// A headless device, the camp's own small world (two players, goods in the
// shop and exchange tables, the interface texts of the command rows) and a
// frame loop over the process stack, with the menu sounds recorded.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backends/input/di_application.h"
#include "camp/balloon_viewer_maker.h"
#include "camp/camp_node.h"
#include "camp/camp_links.h"
#include "camp/facilities/camp_run.h"
#include "camp/camp_system.h"
#include "camp/sysmenu_care.h"
#include "camp/viewers/balloon_viewer.h"
#include "runtime/widget_fixture.h"
#include "support/offscreen_device.h"
#include "support/window_stand_ins.h"

namespace tobiro::data {
struct item_t;
}
namespace tobiro::Interface {
class msgbox_t;
}
namespace tobiro::draw {
class has_children_t;
}

namespace core_world {

inline constexpr std::int32_t herb = 0x02000001;
inline constexpr std::int32_t stone = 0x02000002;
inline constexpr std::int32_t club = 0x02000003;  // first in the unit file
inline constexpr std::int32_t special_offer = 0x080200FF;
inline constexpr std::int32_t valet = 1001;
inline constexpr std::int32_t gem = 0x02000010;    // stacks up to 20, known from the start
inline constexpr std::int32_t relic = 0x02000011;  // does not stack, needs appraisal
inline constexpr std::int32_t blade = 0x02000012;  // a weapon both players can wear
inline constexpr std::int32_t tonic = 0x02000020;  // stacks up to 10, costs 300 in shop 9
inline constexpr std::int32_t charm = 0x02000021;  // one-time goods of shop 9, purchase bit 0
inline constexpr std::int32_t sabre = 0x02000022;  // a weapon worth 1000
inline constexpr std::int32_t snack = 0x02000023;  // food

// Writes the world once per process; every process writes the same bytes.
void install();

// An item of the kind with its record looked up, as a list holds it.
tobiro::data::item_t item(std::int32_t id, std::uint32_t flags, std::int32_t owner_or_count);

}  // namespace core_world

class CampCore : public WidgetFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The tables the camp reads; a fixture with a world of its own writes it
  // instead.
  virtual void install_world() { core_world::install(); }

  // One frame: the toolkit, the top process's update and the draw of the
  // top process; then the keys of this frame become the previous ones.
  // Every frame runs the whole update and draw (layout, decorations, draw
  // nodes, the blur's copy of the back buffer), but the rasteriser fills
  // pixels only in a case that looks at them, and there not in the frames
  // frames() and press() pass through before their last one: each frame
  // starts from a cleared buffer and nothing the camp keeps is read back
  // from the picture, so an unfilled frame changes nothing but its cost.
  void frame(double dt = 1.0 / 60) { step(dt, pixels_looked_at_); }
  void frames(int n);
  // Presses a key for one frame and lets it go in the next.
  void press(int key);

  // The case reads the picture: from here on frames fill their pixels.
  void look_at_pixels() { pixels_looked_at_ = true; }
  // The picture of the last frame, read back; a failure when that frame's
  // pixels were not filled (the case did not call look_at_pixels first).
  std::uint32_t pixel(int x, int y);
  std::vector<std::uint32_t> screen();
  back_buffer_copy picture();

  // The menu the player last activated.
  static std::shared_ptr<tobiro::camp::node_t> top_node();
  // The captions of a menu's rows and their payloads (the text ids).
  static std::vector<std::u16string> captions(tobiro::camp::menu_node_t& node);
  static std::vector<std::int32_t> payloads(tobiro::camp::menu_node_t& node);
  // Each row's label and value.
  static std::vector<std::pair<std::u16string, std::u16string>> rows(tobiro::camp::menu_node_t& node);
  // The boxes open over the running camp, oldest first, and their lines.
  static std::vector<std::shared_ptr<tobiro::Interface::msgbox_t>> boxes();
  static std::vector<std::u16string> box_lines(tobiro::Interface::msgbox_t& box);
  // The texts drawn under a viewer's node, in drawing order.
  static std::vector<std::u16string> texts(tobiro::draw::has_children_t& root);
  // Answers the newest box: yes (or decides a notice) or no.
  static void answer(bool yes);

  std::vector<std::u16string> sounds;
  DIApplication input_;

 private:
  window_activity_stand_in window_active_;
  const scoped_install<tobiro::core::window_activity_t> activity_{tobiro::core::window_activity(), window_active_};
  const scoped_install<tobiro::camp::balloon_viewer_maker_t> balloons_{tobiro::camp::balloon_viewer_maker(),
                                                                       tobiro::camp::help_balloon_maker()};
  void step(double dt, bool fill);
  void expect_filled() const;

  DIApplication* saved_input_ = nullptr;
  bool pixels_looked_at_ = false;
  bool last_frame_filled_ = true;
};
