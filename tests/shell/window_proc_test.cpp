#include "platform/input/virtual_keys.h"
#include "shell/frame_control.h"
#include "shell/main_thread_requests.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "shell/shell_utilities.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/window_menu.h"
#include "platform/posted_messages.h"

#include <SDL.h>
#include "shell/window_proc.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    frame_control = FrameControl{};
    clear_typed_characters();
  }
};

TEST_F(WindowProcTest, TypedCharactersKeepTheLast79)
{
  std::string typed;
  for (int i = 0; i < 100; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    typed.push_back(c);
    MainWindowProc(WM_CHAR, static_cast<WPARAM>(c), 0);
  }
  // 100 characters go in, so dropping the first 21 leaves the 79 that must remain, in typing
  // order.
  EXPECT_EQ(typed_characters(), typed.substr(21));
}

TEST_F(WindowProcTest, PauseKeyTogglesAndSpaceStepsOneFrame)
{
  MainWindowProc(WM_KEYDOWN, vk::PAUSE, 0);
  EXPECT_EQ(frame_control.paused, 1);
  MainWindowProc(WM_KEYDOWN, vk::SPACE, 0);
  // Space during a pause lifts it and arms single_step. The next adjust_frame_step then returns
  // 1/30 in place of the 0.01 passed in and sets paused again, which is why the last Pause key
  // ends at 0.
  EXPECT_EQ(frame_control.paused, 0);
  EXPECT_EQ(frame_control.single_step, 1);
  EXPECT_DOUBLE_EQ(adjust_frame_step(0.01, true), 1.0 / 30.0);
  EXPECT_EQ(frame_control.paused, 1) << "the single step pauses again";
  MainWindowProc(WM_KEYDOWN, vk::PAUSE, 0);
  EXPECT_EQ(frame_control.paused, 0);
}

TEST_F(WindowProcTest, DialogBoxModeNestsWithWarnings)
{
  EXPECT_EQ(EnableDialogBox(true), S_OK);
  EXPECT_EQ(frame_control.paused, 1);
  EXPECT_EQ(frame_control.dialog_box_mode, 1);
  // The depth runs 1, 2, 1, 0 over the four calls. Only the outermost pair returns S_OK and
  // changes paused; the inner pair returns 1 and leaves the game paused.
  EXPECT_EQ(EnableDialogBox(true), 1) << "nested: a warning, no second pause";
  EXPECT_EQ(EnableDialogBox(false), 1);
  EXPECT_EQ(frame_control.paused, 1);
  EXPECT_EQ(EnableDialogBox(false), S_OK);
  EXPECT_EQ(frame_control.paused, 0);
  EXPECT_EQ(frame_control.dialog_box_mode, 0);
  EXPECT_EQ(dialog_box_depth, 0);
}

TEST_F(WindowProcTest, ANewerTextRequestAbandonsAnUntakenOne)
{
  auto first = RequestTextInput(u"name?", u"");
  auto second = RequestTextInput(u"name?", u"Rin");
  // Making the second request is enough to move the first to 4, before anything is served. Serving
  // then finds the second, still at 0, and takes it to 3.
  EXPECT_EQ(first->state, 4);
  EXPECT_EQ(second->state, 0);
  LRESULT result = 0;
  ASSERT_TRUE(ServeMainThreadRequest(WM_TEXT_INPUT, 0, 0, result));
  EXPECT_EQ(second->state, 3);
  EXPECT_EQ(second->accepted, 0);
}

namespace {

// Constructing the process is enough for MainWindowProc to reach it; no other registration is
// needed.
struct listening : CProcess {
  listening() : CProcess("Script") {}
  int32_t OnMessage(void*, uint32_t message, uintptr_t, intptr_t) override
  {
    if (message == WM_LBUTTONDOWN) ++clicks;
    return 1;
  }
  int clicks = 0;
};

}  // namespace

TEST_F(WindowProcTest, TheClickThatActivatesTheWindowIsSwallowed)
{
  listening scene;
  // Activation by a click arms the swallowing of one button press, so the count stays 0 after the
  // first press and reaches 1 with the second.
  MainWindowProc(WM_ACTIVATE, WA_CLICKACTIVE, 0);
  MainWindowProc(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(scene.clicks, 0);
  MainWindowProc(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(scene.clicks, 1) << "later clicks are ordinary input";
}

TEST_F(WindowProcTest, TheFrameServiceSeesEveryMessageBeforeTheTopProcess)
{
  // Static because member functions of a local class cannot use the enclosing function's automatic
  // variables. It outlives the test, hence the clear() before the messages are sent.
  static std::vector<uint32_t> order;
  struct seeing_frame : null_frame_service {
    void window_message(UINT message, WPARAM, LPARAM) override { order.push_back(message); }
  } frame;
  struct consuming : CProcess {
    consuming() : CProcess("Script") {}
    int32_t OnMessage(void*, uint32_t message, uintptr_t, intptr_t) override
    {
      // The top bit marks entries made by the process, so one list shows both receivers and their
      // order: WM_MOUSEMOVE is 0x200 from the frame service and 0x80000200 from here.
      order.push_back(message | 0x80000000u);
      return 0;
    }
  } scene;
  // Declared after `frame`, so it is destroyed first and the slot never refers to a dead service.
  const scoped_install<frame_service> with_frame(shell_frame(), frame);
  order.clear();
  for (uint32_t message : {WM_MOUSEMOVE, WM_KEYDOWN, WM_USER + 5}) MainWindowProc(message, 0, 0);
  EXPECT_EQ(order, (std::vector<uint32_t>{WM_MOUSEMOVE, WM_MOUSEMOVE | 0x80000000u, WM_KEYDOWN,
                                          WM_KEYDOWN | 0x80000000u, WM_USER + 5, (WM_USER + 5) | 0x80000000u}));
}

TEST_F(WindowProcTest, WaitsEndAtOnceForABackgroundWindow)
{
  LRESULT result = 0;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ServeMainThreadRequest(WM_WAIT_REQUEST, 5000, 1, result));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
      << "mode 1 stops waiting while the window is not in front";
  ASSERT_TRUE(ServeMainThreadRequest(WM_WAIT_REQUEST, 20, 0, result));
}

TEST(ShellUtilities, ShaderVersionsNeedTheSettingAndADevice)
{
  struct shader_device : null_device_service {
    bool shader_versions(uint32_t& vertex, uint32_t& pixel) override
    {
      // The low word holds the version, major then minor byte: 0x0200 is 2.0 and 0x0104 is 1.4, so
      // only the vertex check can pass.
      vertex = 0xFFFE0200;
      pixel = 0xFFFF0104;
      return true;
    }
  };
  EXPECT_FALSE(HasVertexShader20()) << "no device";
  shader_device device;
  const scoped_install<device_service> installed(shell_device(), device);
  EXPECT_TRUE(HasVertexShader20());
  EXPECT_FALSE(HasPixelShader20()) << "pixel shaders 1.4 only";
  // The device stays installed, so the false below can come only from the setting.
  const scoped_setting shaders_off(settings::ShaderEnable, 0);
  EXPECT_FALSE(HasVertexShader20());
}

TEST_F(WindowProcTest, TheTopEdgeOfAFullScreenWindowOpensTheMenu)
{
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Reads the queue up to the first WM_COMMAND and gives its id, dropping other events on the way.
  // A result of 0 means the queue was emptied without finding one.
  auto posted_command = [] {
    SDL_Event e;
    platform::window_message m;
    while (SDL_PollEvent(&e))
      if (posted_message_of(e, m) && m.message == WM_COMMAND) return UINT(m.wparam);
    return UINT(0);
  };
  main_window::windowed_state = 0;
  MainWindowProc(WM_MOUSEMOVE, 0, platform::make_lparam(300, 0));
  EXPECT_EQ(posted_command(), IDM_FULL_SCREEN_MENU);
  MainWindowProc(WM_MOUSEMOVE, MK_LBUTTON, platform::make_lparam(300, 0));
  EXPECT_EQ(posted_command(), 0u) << "not while a button is held";
  MainWindowProc(WM_MOUSEMOVE, 0, platform::make_lparam(300, 5));
  EXPECT_EQ(posted_command(), 0u);
  main_window::windowed_state = 1;
  MainWindowProc(WM_MOUSEMOVE, 0, platform::make_lparam(300, 0));
  EXPECT_EQ(posted_command(), 0u) << "a window has its menu elsewhere";
  SDL_QuitSubSystem(SDL_INIT_EVENTS);

  const auto menu = full_screen_menu_layout(0);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].text, u"Menu");
  // Also guards the index below: with fewer than two children, size() - 2 would wrap round or name
  // the wrong entry.
  ASSERT_GE(menu[0].children.size(), 2u);
  EXPECT_EQ(menu[0].children[menu[0].children.size() - 2].kind, popup_menu_entry::separator);
  EXPECT_EQ(menu[0].children.back().id, IDM_FULL_SCREEN_RETURN);
}
