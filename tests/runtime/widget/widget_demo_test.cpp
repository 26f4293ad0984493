// A camp-like screen on the offscreen device built from the widgets and the
// demo images: a framed panel with a gauge and a shaded bar, a number of
// the battle's image font, an outlined caption and a widget menu with its
// close button, answering keys and the mouse.
#include "runtime/widget_fixture.h"

#include "backends/input/di_application.h"
#include "backends/text_startup.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/input/virtual_keys.h"
#include "runtime/core.h"
#include "runtime/cursor_part.h"
#include "runtime/state_maker.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/image_box.h"
#include "runtime/widget/image_text.h"
#include "runtime/widget/menu.h"
#include "shell/process.h"
#include "support/window_stand_ins.h"

#include <limits>
#include <string>

using namespace tobiro;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The screen under test. The constructor builds all widgets and registers them for drawing, but
// only the menu for input; the named members are there for the test to look into. log collects
// what the menu reports to its owner.
struct widget_core : core::core_t {
  explicit widget_core(const std::shared_ptr<widget_core>& self) : core_t(self, nullptr, nullptr)
  {
    // The priority is set before the node joins the draw list. The frame box and the shaded bar
    // have no member of their own, so they are handed to kept as well.
    auto show = [this](const std::shared_ptr<draw::node_t>& node, int32_t priority) {
      node->priority = priority;
      draw_nodes.add(node);
      kept.push_back(node);
    };
    show(std::make_shared<widget::frame_box_t>(widget::rect_t{60, 60, 460, 300}), 0);
    gauge =
        std::make_shared<widget::solid_gauge_t>(widget::rect_t{100, 100, 300, 120}, widget::right, 0xFF40C040u, 1.0);
    // 150 of 200 fills three quarters of the 200 pixels, up to x = 250; the test probes on both
    // sides of that border.
    gauge->set_range(0, 200).set_value(150);
    show(gauge, 1);
    show(std::make_shared<widget::gradation_box_t>(widget::rect_t{100, 140, 300, 160}, widget::right, 0xFF202080u,
                                                   0xFF80C0FFu, 1.0, kNaN),
         1);
    number = std::make_shared<widget::image_text_t>(1, D3DXVECTOR2{100, 200}, 1.0, 2.0f);
    number->set_align(-1, -1).set_number(1234);
    show(number, 2);
    caption = std::make_shared<widget::font_text_t>(24, D3DXVECTOR2{100, 260}, 0xFFFFFFFFu, 1.0);
    caption->set_text(u"Party");
    caption->set_align(-1, -1);
    caption->effect_kind = 2;
    caption->effect_colour = 0xFFFF2020u;
    show(caption, 2);
    menu = std::make_shared<widget::menu::menu_t>(0, 20, false, D3DXVECTOR2{800, 300}, kNaN, -1, -1, -1);
    // Each label is also the row's payload, so the log shows which row was decided.
    for (const char16_t* label : {u"Items", u"Skills", u"Equip"})
      menu->add_item(label, any::CAny::FromString(label), 0xFFFFFFFFu, 0);
    menu->add_close_button({});
    // The callbacks capture a plain this. A shared pointer to the core would make a cycle, as the
    // core owns the menu and the menu owns its callbacks.
    menu->on_decide = [this](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny* payload, bool) {
      log += payload ? std::string(payload->AsString().begin(), payload->AsString().end()) : "?";
      return true;
    };
    menu->on_cancel = [this](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool by_pointer) {
      // Escape-like input and the close button both end here; by_pointer tells them apart.
      log += by_pointer ? "close;" : "cancel;";
      return true;
    };
    show(menu, 3);
    inputters.add(menu);
  }
  std::shared_ptr<widget::solid_gauge_t> gauge;
  std::shared_ptr<widget::image_text_t> number;
  std::shared_ptr<widget::font_text_t> caption;
  std::shared_ptr<widget::menu::menu_t> menu;
  std::string log;
};

struct host : CProcess {
  host() : CProcess("Camp") {}
};

class WidgetDemo : public WidgetFixture {
 protected:
  void SetUp() override
  {
    WidgetFixture::SetUp();
    text_engine::Initialize();
    // The pointer functions capture nothing and use only the static pointer, so they hold no
    // address inside a fixture object that ends with its test. Moving the pointer is turned into a
    // no-op, which leaves the test's chosen position standing.
    menu2::GetRootWidgets().read_pointer = [](POINT* p) {
      *p = {pointer.x, pointer.y};
      return true;
    };
    menu2::GetRootWidgets().warp_pointer = [](POINT) {};
    // The global input object is replaced by the fixture's own, and the old one is put back in
    // TearDown before this fixture's members are destroyed.
    saved_input_ = g_input;
    g_input = &input_;
  }
  void TearDown() override
  {
    g_input = saved_input_;
    WidgetFixture::TearDown();
  }

  // Plays one whole frame. The old mouse state is saved before the new button is written, so that
  // a press or release shows as a difference between the two; 0x80 is the bit for a held button.
  // The root widgets update before the core advances and draw after it, on top, and their frame is
  // closed only after EndScene.
  void frame(core::core_t& core, CProcess& p, bool mouse_down = false)
  {
    input_.previous_mouse = input_.mouse;
    input_.mouse.buttons[0] = mouse_down ? 0x80 : 0;
    ++input_.poll_counter;
    menu2::CWidgets& root = menu2::GetRootWidgets();
    root.Update(1.0 / 60);
    core.advance(p, false, 1.0 / 60);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    dev()->BeginScene();
    core.draw(p);
    root.Draw();
    dev()->EndScene();
    root.EndDrawFrame();
  }

  // Static because the captureless functions set in SetUp read it; the test moves the mouse by
  // assigning to it.
  static inline input_info::client_point_t pointer{5, 5};
  pointer_stand_in system_pointer_{pointer};
  window_activity_stand_in activity_;
  const scoped_install<input_info::system_pointer_t> pointer_installed_{input_info::system_pointer(), system_pointer_};
  const scoped_install<core::window_activity_t> activity_installed_{core::window_activity(), activity_};
  DIApplication input_;
  DIApplication* saved_input_ = nullptr;
};

}  // namespace

TEST_F(WidgetDemo, AScreenOfWidgetsShowsAndItsMenuAnswersKeysAndMouse)
{
  host p;
  auto core = pre_shared::make<widget_core>();
  // A few frames without input let the screen settle before it is probed.
  for (int i = 0; i < 3; ++i) frame(*core, p);
  EXPECT_EQ(pixel(200, 110), 0xFF40C040u);  // three quarters of the gauge
  EXPECT_TRUE(!is_black(pixel(200, 110)) && pixel(280, 110) != 0xFF40C040u);
  const auto& glyphs = core->number->glyphs();
  ASSERT_EQ(glyphs.size(), 4u);
  // The second digit is compared with a point lower in the same column, so the check does not
  // depend on the font's colours.
  EXPECT_NE(pixel(int(glyphs[1].box->position().x) + 12, 200 + 8), pixel(int(glyphs[1].box->position().x) + 12, 240));
  EXPECT_TRUE(core->caption->font());
  const menu2::SFloatRect list = core->menu->list().GetVisibleRect();
  EXPECT_GT(list.right - list.left, 20.0f);

  // Down, then Return: the second row's payload reaches the owner.
  for (int key : {vk::DOWN, vk::RETURN}) {
    // Each key is held for one frame and released for the next, so Down moves the cursor by one
    // row, from 0 to 1, and Return arrives as a separate press.
    input_.keys[key] = 0x80;
    frame(*core, p);
    input_.keys[key] = 0;
    frame(*core, p);
  }
  EXPECT_EQ(core->log, "Skills");
  EXPECT_EQ(core->menu->list().GetCursor().row, 1);

  // A click on the close button cancels through the same owner.
  pointer = {int(list.right) + 8, int(list.top) + 8};
  frame(*core, p);
  frame(*core, p, true);
  frame(*core, p);
  EXPECT_EQ(core->log, "Skillsclose;");
}
