// A headless device, a small world for the camp's viewers and descriptions
// (two players, equipment and goods, passives, skills, a valet, the
// interface texts they name) and a camp system whose viewers the tests step
// and read directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camp/balloon_viewer_maker.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/camp_system.h"
#include "runtime/widget_fixture.h"

namespace tobiro::widget {
class font_text_t;
}

namespace viewer_world {

inline constexpr std::int32_t sword = 0x03000001;               // base 5, a weapon
inline constexpr std::int32_t armour = 0x03000002;              // Def +10%, no sale value
inline constexpr std::int32_t herbs = 0x02000010;               // stacks to 99
inline constexpr std::int32_t single = 0x02000011;              // stacks to 1
inline constexpr std::int32_t scroll = 0x02000012;              // casts skill 0x02000012
inline constexpr std::int32_t valet = 0x21000101;               // a valet race with a master record
inline constexpr std::int32_t first_passive_item = 0x03000100;  // the passive cases, one item each

void install();

}  // namespace viewer_world

class CampViewers : public WidgetFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // One running step of every advancer of the camp.
  void step(double dt = 1.0 / 60);
  tobiro::camp::balloon_viewer_t& balloon() { return *system->balloon_viewer; }

  struct text_t {
    double x;
    std::int32_t line;
    std::int32_t align;
    std::u16string text;
    bool operator==(const text_t&) const = default;
  };
  // The text parts of a content entry, in the order added.
  static std::vector<text_t> texts(const tobiro::camp::balloon_viewer_t::content_handle_t& content);
  // The text widgets under a viewer's root, in drawing order.
  static std::vector<tobiro::widget::font_text_t*> text_widgets(tobiro::draw::has_children_t& root);

  const scoped_install<tobiro::camp::balloon_viewer_maker_t> balloons_{tobiro::camp::balloon_viewer_maker(),
                                                                       tobiro::camp::help_balloon_maker()};
  std::shared_ptr<tobiro::camp::system_t> system;
};

inline std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
