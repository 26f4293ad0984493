// A small mode on the offscreen device: coloured squares drawn by priority
// over a letter-boxed screen, one of them moved by the keyboard.
#include "core_fixture.h"

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "platform/input/virtual_keys.h"
#include "runtime/process_body.h"
#include "support/offscreen_device.h"

using namespace tobiro;

namespace {

struct square : draw::node_t, inputter::node_t, suicider::node_t {
  square(int32_t priority_, float x_, float y_, D3DCOLOR color_)
      : draw::node_t(priority_, 0.0f), x(x_), y(y_), color(color_)
  {
  }
  void draw(const draw::draw_state_t&) override
  {
    const float rect[4] = {x - 0.5f, y - 0.5f, x + 100 - 0.5f, y + 100 - 0.5f};
    D3D_ColorFill(rect, color);
  }
  void input(inputter::state_t& s) override
  {
    if (movable && s.accept && (g_input->keys[vk::RIGHT] & 0x80)) x += 200;
  }
  float x, y;
  D3DCOLOR color;
  bool movable = false;
};

struct demo_core : core::core_t {
  demo_core(const std::shared_ptr<demo_core>& self) : core_t(self, nullptr, nullptr)
  {
    const struct {
      int32_t priority;
      float x, y;
      D3DCOLOR color;
    } squares[] = {
        {20, 300, 300, 0xFFFF0000},  // drawn last: on top
        {10, 250, 250, 0xFF00FF00},
        {-5, 200, 200, 0xFF0000FF},  // drawn first
    };
    for (const auto& s : squares) {
      auto node = std::make_shared<square>(s.priority, s.x, s.y, s.color);
      draw_nodes.add(node);
      inputters.add(node);
      suicider::own(owned, node);
      if (s.priority == 10) mover = node;
    }
    mover->movable = true;
    // Keeps the camp busy, so that it stays for the whole demo.
    token = std::make_shared<int>(1);
    busy.add(token);
  }
  std::shared_ptr<square> mover;
  std::shared_ptr<int> token;
};

class DemoCore : public CoreFixture {
 protected:
  void SetUp() override
  {
    CoreFixture::SetUp();
    ASSERT_TRUE(create_offscreen_device());
    // The virtual screen shown with bars left and right.
    main_window::game_area.rect = RECT{100, 0, 1180, 720};
  }
  void TearDown() override
  {
    D3DApp::Destroy();
    CoreFixture::TearDown();
  }

  static uint32_t pixel(int x, int y) { return back_buffer_pixel(x, y); }

  void draw_frame(CProcess& p)
  {
    d3d_device()->BeginScene();
    p.Draw();
    d3d_device()->EndScene();
  }
};

}  // namespace

TEST_F(DemoCore, NodesDrawByPriorityAndTakeInput)
{
  process::immediate::process_t camp("Camp");
  ASSERT_EQ(camp.start([] { return pre_shared::make<demo_core>(); }), 1);
  CProcess& body = *camp.body;
  ++input_.poll_counter;
  body.Update(0.016);
  // The frame's filter and blend are put back after the core's draw.
  d3d_device()->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d3d_device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  draw_frame(body);
  uint32_t filter = 0, blend = 0;
  d3d_device()->GetSamplerState(0, D3DSAMP_MINFILTER, &filter);
  d3d_device()->GetRenderState(D3DRS_DESTBLEND, &blend);
  EXPECT_EQ(filter, uint32_t(D3DTEXF_LINEAR));
  EXPECT_EQ(blend, uint32_t(D3DBLEND_ONE));

  const struct {
    int x, y;
    uint32_t expect;
  } before[] = {
      {210, 210, 0xFF0000FF}, {260, 260, 0xFF00FF00}, {310, 310, 0xFFFF0000},
      {330, 330, 0xFFFF0000}, {50, 360, 0xFF000000},  {1200, 360, 0xFF000000},
  };
  for (const auto& c : before) EXPECT_EQ(pixel(c.x, c.y), c.expect) << c.x << "," << c.y;

  // Right arrow: the green square moves 200 pixels and shows over the blue
  // one no longer; the red one stays on top where they overlap.
  input_.keys[vk::RIGHT] = 0x80;
  ++input_.poll_counter;
  body.Update(0.016);
  input_.keys[vk::RIGHT] = 0;
  draw_frame(body);
  const struct {
    int x, y;
    uint32_t expect;
  } after[] = {{260, 260, 0xFF0000FF}, {460, 300, 0xFF00FF00}, {390, 390, 0xFFFF0000}};
  for (const auto& c : after) EXPECT_EQ(pixel(c.x, c.y), c.expect) << c.x << "," << c.y;
  delete camp.body;
}
