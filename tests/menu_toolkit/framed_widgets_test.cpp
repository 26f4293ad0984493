// Framed widgets as a player sees them: a front menu masks the one behind
// it, even where its own background lets the scene through, and moves when
// a key is pressed.
#include "backends/input/di_application.h"
#include "menu_fixture.h"
#include "menu_toolkit/frame_appearance.h"
#include "menu_toolkit/widgets.h"

namespace {

class framed_widget : public menu2::CWidget {
 public:
  framed_widget(float px, float py) : CWidget(px, py), frame(100, 60) {}
  void Draw(bool) override
  {
    menu2::SAppearanceParam placed;
    placed.x = x;
    placed.y = y;
    placed.alpha = 0.5f;
    menu2::DrawAppearance(frame, placed);
  }
  std::uint32_t Input(const menu2::SInputEvent& event, std::uint32_t flags) override
  {
    // Tests the down flag alone, so a repeat that carries it would move the widget again.
    if (event.id == menu2::Input_ID::Down && (event.flags & menu2::kEventDown)) y += 100;
    return flags | menu2::kInputConsumed;
  }
  menu2::CStandardFrameAppearance frame;
};

bool no_pointer(POINT*) { return false; }

class FramedWidgets : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    // Points the global at a member of the fixture, so TearDown has to clear it before the fixture
    // is destroyed.
    g_input = &input_;
    menu2::GetRootWidgets().read_pointer = no_pointer;
  }
  void TearDown() override
  {
    g_input = nullptr;
    MenuFixture::TearDown();
  }
  void frame()
  {
    menu2::CWidgets& root = menu2::GetRootWidgets();
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    root.Update(1.0 / 60);
    root.Draw();
    root.EndDrawFrame();
  }
  DIApplication input_;
};

TEST_F(FramedWidgets, TheFrontMenuMasksTheOneBehindAndAnswersKeys)
{
  auto back = std::shared_ptr<framed_widget>(new framed_widget(100, 100));
  auto front = std::shared_ptr<framed_widget>(new framed_widget(150, 130));
  menu2::GetRootWidgets().NewTopGroup(front.get());
  frame();
  // Half-transparent fronts: where they overlap, only the front shows.
  const uint32_t front_alone = pixel(240, 180);
  // The front frame covers x 150 to 250 and y 130 to 190, the back one x 100 to 200 and y 100 to
  // 160. So (180, 150) lies in both, (240, 180) in the front alone and (120, 110) in the back
  // alone.
  const uint32_t overlap = pixel(180, 150);
  const uint32_t back_alone = pixel(120, 110);
  EXPECT_NE(back_alone, 0xFF000000u);
  // Both frames are drawn at alpha 0.5, so a back frame shining through would change this colour.
  EXPECT_EQ(overlap, front_alone);

  input_.keys[0x28] = 0x80;  // Down
  frame();
  // The key goes up before the next frame, so there is one step of 100: 130 becomes 230.
  input_.keys[0x28] = 0;
  frame();
  EXPECT_EQ(front->y, 230.0f);
  EXPECT_EQ(back->y, 100.0f) << "the group behind takes no keys";
  // The front now starts at y 230, which uncovers (180, 150). The point (240, 280) below has the
  // same place within the front frame as (240, 180) had before.
  EXPECT_EQ(pixel(180, 150), back_alone) << "the back menu shows where the front one was";
  EXPECT_EQ(pixel(240, 280), front_alone);
}

}  // namespace
