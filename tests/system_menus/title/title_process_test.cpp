// The title process as the player meets it: pointing, clicking, keys and
// the pad, the input lock, the calls into the title script, freezing under
// a script, and what the items look like on the screen.
#include <lua.hpp>

#include <cmath>
#include <cstring>

#include "menu_toolkit/menu_fixture.h"
#include "script/script_files.h"
#include "backends/input/di_application.h"
#include "platform/little_endian.h"
#include "platform/window_messages.h"
#include "support/program_files.h"
#include "foundation/resource_paths.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_paths.h"
#include "script/scene/scene_objects.h"
#include "script/script_variables.h"
#include "shell/main_window.h"
#include "shell/window_proc.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_input.h"
#include "system_menus/title/title_items.h"
#include "system_menus/title/title_pointer.h"
#include "system_menus/title/title_process.h"
#include "system_menus/title/title_recollection.h"
#include "system_menus/title/title_state.h"

namespace {

// The TitleIo replacements capture nothing, so the pointer and the records of posts and sounds are
// globals that SetUp and Send keep in order.
POINT g_pointer{};
// Mouse messages are recorded with key 0.
std::vector<std::pair<UINT, UINT>> g_posted;  // message, key
std::vector<std::u16string> g_sounds;

// One 252-byte definition record.
struct definition {
  uint32_t id = 1;
  std::string images[3] = {"*", "*", "*"};
  int32_t layer = 0, style = 0, a = 1, b = 1, max_cells = 1, arrangement = 1;
  int32_t w = 100, h = 50, step_x = 0, step_y = 0, x = 0, y = 0;
  std::string script = "*", label = "*";
  int32_t decide = 1, cancel = -1, seen = -1, page = 0;

  // Names start at 4, 36 and 68, twelve numbers at 100, script and label at 172 and 204, and four
  // values at 236, which ends the record at 252. Names are copied without a terminator and rely on
  // the zero fill, so each must stay under 32 characters.
  std::string bytes() const
  {
    std::string out(kTitleItemRecordSize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    store_le32(p, id);
    for (int k = 0; k < 3; ++k) std::memcpy(p + 4 + 32 * k, images[k].data(), images[k].size());
    const int32_t fields[] = {layer, style, a, b, max_cells, arrangement, w, h, step_x, step_y, x, y};
    for (std::size_t f = 0; f < std::size(fields); ++f) store_le32(p + 100 + 4 * f, uint32_t(fields[f]));
    std::memcpy(p + 172, script.data(), script.size());
    std::memcpy(p + 204, label.data(), label.size());
    const int32_t values[] = {decide, cancel, seen, page};
    for (int f = 0; f < 4; ++f) store_le32(p + 236 + 4 * f, uint32_t(values[f]));
    return out;
  }
};

class TitleProcessTest : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    // The input functions are global, so the real ones are saved here and put back in TearDown.
    // The replacements keep the real mouse pointer still and record messages instead of posting
    // them.
    saved_io_ = TitleIo();
    TitleIo() = {[](POINT* p) {
                   *p = g_pointer;
                   return true;
                 },
                 [](POINT p) { g_pointer = p; },
                 [](UINT message, WPARAM, POINT) {
                   g_posted.emplace_back(message, 0u);
                   return true;
                 },
                 [](UINT vk) {
                   g_posted.emplace_back(WM_KEYDOWN, vk);
                   return true;
                 }};
    g_posted.clear();
    g_sounds.clear();
    ResetGallery();
    CreateTitleState();
    ResetTitleInput();
    ScriptVariables().clear();
    // The images have the default item size of 100 by 50, so they are drawn without scaling.
    write_program_file("bmp/title/t_red.png", png(100, 50, 0xFFFF0000));
    write_program_file("bmp/title/t_blue.png", png(100, 50, 0xFF0000FF));
    write_program_file("bmp/title/t_white.png", png(100, 50, 0xFFFFFFFF));
  }
  void TearDown() override
  {
    ReleaseTitleProcess();
    DestroyTitleState();
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    // The input lock is global and would swallow the next test's clicks. One translation with a
    // device on which nothing is held ends it; the device is local, so g_input is cleared before
    // it goes.
    if (TitleInputLocked()) {
      DIApplication idle;
      g_input = &idle;
      TranslateTitleInput(0.0);
      g_input = nullptr;
    }
    TitleIo() = saved_io_;
    ResetGallery();
    // The captured title screen is a scene layer: the scene lets go of it
    // before the device that owns it goes, as the game's shutdown does.
    ClearSceneObjects(nullptr);
    MenuFixture::TearDown();
  }

  // Adds items of the definitions through the data file loader.
  void Add(const std::vector<definition>& definitions)
  {
    std::string bytes;
    for (const definition& d : definitions) bytes += d.bytes();
    const std::string name = process_file_name("title_test_items");
    write_program_file("data/" + name + ".dat", bytes);
    // Each call is a batch of its own, so its items replace those of an earlier Add.
    BeginAddTitleItems();
    ASSERT_TRUE(AddTitleItems(name, ""));
    EndAddTitleItems();
  }
  int32_t Send(UINT message, POINT at, WPARAM wparam = 0)
  {
    // The position goes through g_pointer because the message itself carries 0 where the
    // coordinates would be.
    g_pointer = at;
    return TitleProcess()->OnMessage(nullptr, message, wparam, 0);
  }
  void Click(POINT down, POINT up)
  {
    Send(WM_LBUTTONDOWN, down);
    Send(WM_LBUTTONUP, up);
  }
  // Dereferences the title state, so it must not be called once the title has ended and destroyed
  // it.
  title_state& State() { return *TitleState(); }

  title_io saved_io_{};
  struct sound_recorder final : system_sound_t {
    void play(const char16_t* name) override { g_sounds.emplace_back(name); }
  } recorder_;
  // Declared after recorder_, since members are destroyed in reverse order and the recorder must
  // exist for as long as this one does.
  const scoped_install<system_sound_t> recorder_installed_{system_sound(), recorder_};
};

// An item at x covers x to x + 100 and y from 100 to 150; the points used in the tests follow from
// this.
definition Item(int32_t x, int32_t decide, const std::string& image = "t_red")
{
  definition d;
  d.images[0] = image;
  d.x = x;
  d.y = 100;
  d.decide = decide;
  return d;
}

}  // namespace

TEST_F(TitleProcessTest, APressAndAReleaseOnOneItemChooseIt)
{
  Add({Item(100, 5), Item(300, 6), Item(500, -1)});
  ExecTitle();
  ExecTitle();
  EXPECT_EQ(CProcess::Stack().size(), 1u) << "_ExecTitle twice: one process";
  EXPECT_EQ(GetScriptVariable("Result"), 0);

  // The press falls on item 0 and the release on item 1: the hover follows the pointer, but
  // nothing is chosen.
  Click(POINT{120, 110}, POINT{320, 110});
  EXPECT_EQ(State().chosen, -1) << "pressed on one item, released on another";
  EXPECT_EQ(State().hover, 1);
  EXPECT_EQ(GetScriptVariable("Result"), 0);

  Click(POINT{520, 110}, POINT{520, 110});
  EXPECT_EQ(State().chosen, -1) << "no decide value";

  Click(POINT{320, 110}, POINT{320, 110});
  EXPECT_EQ(State().chosen, 1);
  EXPECT_EQ(State().selected, 1);
  EXPECT_EQ(GetScriptVariable("Result"), 6);
  // A single sound proves that the two clicks before stayed silent.
  EXPECT_EQ(g_sounds, std::vector<std::u16string>{u"se001"});
}

TEST_F(TitleProcessTest, ARightClickNeedsACancelValueAndCallsNothingWithoutALabel)
{
  definition with_cancel = Item(100, 5);
  with_cancel.cancel = 9;
  Add({with_cancel, Item(300, 6)});
  ExecTitle();
  // This item has a decide value but no cancel value, so a right click does nothing.
  Send(WM_RBUTTONDOWN, POINT{320, 110});
  Send(WM_RBUTTONUP, POINT{320, 110});
  EXPECT_EQ(State().chosen, -1);
  // The press alone sets Result to the cancel value; no release is needed.
  Send(WM_RBUTTONDOWN, POINT{120, 110});
  EXPECT_EQ(GetScriptVariable("Result"), 9);
  EXPECT_EQ(g_sounds, std::vector<std::u16string>{u"se002"});
  TitleProcess()->Update(0.016);
  EXPECT_EQ(State().chosen, 0) << "without a label the item stays chosen";
}

TEST_F(TitleProcessTest, KeysMoveThePointerAndClickThroughPostedMessages)
{
  Add({Item(100, 5), Item(300, 6)});
  ExecTitle();
  g_posted.clear();
  // Key 0x25 is Left; the pointer starts to the right of both items.
  Send(WM_KEYDOWN, POINT{1000, 600}, 0x25);
  // The pointer lands in the middle of the item at 300, 300 + 50, and on its last row, 100 + 50 -
  // 1.
  EXPECT_EQ(g_pointer.x, 350) << "left of the pointer, the nearest item";
  EXPECT_EQ(g_pointer.y, 149);
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(g_posted[0].first, WM_MOUSEMOVE);
  g_posted.clear();
  Send(WM_KEYDOWN, g_pointer, 0x5D);
  ASSERT_EQ(g_posted.size(), 2u) << "the Applications key counts as Escape";
  EXPECT_EQ(g_posted[0].first, WM_RBUTTONDOWN);
}

TEST_F(TitleProcessTest, ControlRunsTheItemEffectsTenTimesAsFast)
{
  DIApplication in;
  g_input = &in;
  EXPECT_DOUBLE_EQ(TranslateTitleInput(0.02), 0.02);
  // 0x11 is the virtual key of Control, and the high bit 0x80 means held down.
  in.keys[0x11] = 0x80;
  EXPECT_DOUBLE_EQ(TranslateTitleInput(0.02), 0.2);
  in.keys[0x11] = 0;
  // Pad buttons count from 0 in the array, so index 2 is the third.
  in.pad.js.rgbButtons[2] = 0x80;
  EXPECT_DOUBLE_EQ(TranslateTitleInput(0.02), 0.2) << "pad button 3";
  // The device is a local variable, so the global pointer is cleared before it goes out of scope.
  g_input = nullptr;
}

TEST_F(TitleProcessTest, AButtonHeldFromTheScenarioWaitsForEveryRelease)
{
  Add({Item(100, 5)});
  ExecTitle();
  DIApplication in;
  // The button is already down when the title is activated, which is what sets the lock.
  in.mouse.buttons[0] = 1;
  g_input = &in;
  ActivateTitle();
  TranslateTitleInput(0.016);
  EXPECT_TRUE(TitleInputLocked());
  Click(POINT{120, 110}, POINT{120, 110});
  EXPECT_EQ(State().chosen, -1) << "ignored while locked";
  in.mouse.buttons[0] = 0;
  // Up now but down in the previous frame makes a release, which an unlocked title would otherwise
  // pass on.
  in.previous_mouse.buttons[0] = 1;
  g_posted.clear();
  TranslateTitleInput(0.016);
  EXPECT_FALSE(TitleInputLocked());
  EXPECT_TRUE(g_posted.empty()) << "the release that ends the lock is not posted";
  g_input = nullptr;
  Click(POINT{120, 110}, POINT{120, 110});
  EXPECT_EQ(State().chosen, 0);
}

TEST_F(TitleProcessTest, TheStickRepeatsAsAKey)
{
  DIApplication in;
  in.range_max = 1000;
  in.first_repeat_delay = 0.5;
  in.repeat_interval = 0.25;
  // Both axes are pushed equally far, 950 of 1000, right and up, so the test also settles which
  // one wins.
  in.pad.js.lX = 950;
  in.pad.js.lY = -950;
  g_input = &in;
  std::vector<UINT> keys;
  // Eight frames of 0.125 s cover the times 0 to 0.875. The key comes at once, after the first
  // delay of 0.5 and again 0.25 later; the next would be due at 1.0, after the loop.
  for (int frame = 0; frame < 8; ++frame) {
    g_posted.clear();
    TranslateTitleInput(0.125);
    for (const auto& p : g_posted) keys.push_back(p.second);
  }
  EXPECT_EQ(keys, (std::vector<UINT>{0x26, 0x26, 0x26})) << "equal axes: the vertical, at 0, 0.5 and 0.75 s";
  in.pad.js.lX = in.pad.js.lY = 0;
  g_posted.clear();
  // Two frames with the stick centred show that no repeat is left over.
  TranslateTitleInput(0.1);
  TranslateTitleInput(0.1);
  EXPECT_TRUE(g_posted.empty());
  g_input = nullptr;
}

TEST_F(TitleProcessTest, TheUnlockWordInAnyCaseOpensTheGallery)
{
  Gallery().entries = {"sun", "moon"};
  Gallery().flags = {0, 0};
  ExecTitle();
  // The characters enter through the window procedure, and the update that follows acts on them
  // and leaves the typed buffer empty.
  for (char c : std::string("xSeEiTaLl")) MainWindowProc(WM_CHAR, static_cast<WPARAM>(c), 0);
  TitleProcess()->Update(0.016);
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{0xFF, 0xFF}));
  EXPECT_TRUE(typed_characters().empty());
}

TEST_F(TitleProcessTest, UnderAScriptTheTitleFreezesUntilWoken)
{
  ExecTitle();
  // The new process lies on top of the title, and the title's next update switches off both its
  // activity and its drawing.
  CProcess* script = new CProcess("Script");
  TitleProcess()->Update(0.016);
  EXPECT_EQ(TitleProcess()->active, 0);
  EXPECT_EQ(TitleProcess()->visible, 0);
  // Takes the script off the stack; ActivateTitle then wakes the title.
  script->Release();
  ActivateTitle();
  EXPECT_EQ(TitleProcess()->active, 1);
  EXPECT_EQ(TitleProcess()->visible, 1);

  State().exit_requested = 1;
  TitleProcess()->Update(0.016);
  // The update destroys the process and the title state together, so State() is no longer usable
  // here.
  EXPECT_EQ(TitleProcess(), nullptr) << "ExitTitle ends the process at its next update";
  EXPECT_EQ(TitleState(), nullptr);
}

TEST_F(TitleProcessTest, ChosenItemsAndRecollectionsCallTheTitleScript)
{
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  WriteScriptFile("_global", "");
  // The recording script has a label for each expected call: start for the chosen item and _mecall
  // for the recollection.
  WriteScriptFile("title", RecordingScript("title", "{top = {}, start = {'r'}, _mecall = {'r'}}"));
  EnsureScriptEngine(OnScriptHostEvent, tobiro::bind_to_global_for_lua);
  const std::u16string path = ScriptResourcePath(u"title");
  ASSERT_TRUE(ExecScript(path, "top"));
  definition start = Item(100, 5);
  start.label = "start";
  Add({start});
  ExecTitle();
  Click(POINT{120, 110}, POINT{120, 110});
  // The click only marks the item; this update makes the call, moves the index to last_chosen and
  // clears chosen.
  TitleProcess()->Update(0.016);
  EXPECT_EQ(State().last_chosen, 0);
  EXPECT_EQ(State().chosen, -1);

  Gallery().entries = {"only"};
  Gallery().flags = {1};
  // Starts from a value other than 0, so that the 0 checked below must have been written on the
  // way.
  SetScriptVariable("Result", 7);
  OpenRecollectionMenu(0, {});
  EXPECT_FALSE(RecollectionMenuOpen()) << "one file: no menu";
  // An update underneath another process would freeze the title instead of making the call.
  CProcess::BringToTop(TitleProcess());
  TitleProcess()->Update(0.016);
  EXPECT_EQ(GetScriptVariable("Result"), 0);
  lua_State* L = CurrentScriptEngine()->lua.state;
  lua_getglobal(L, "calls");
  // lua_tostring gives null for a value that is no string or number. The text is copied before the
  // pop, as the pointer is only good while the value stays on the stack.
  const std::string calls = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  EXPECT_NE(calls.find("Jtitle:start"), std::string::npos) << calls;
  EXPECT_NE(calls.find("Jtitle:_mecall"), std::string::npos) << calls;
}

TEST_F(TitleProcessTest, ItemsShowShadowHalfBrightnessAndAPulsingGlow)
{
  // A white surface for the shadow to darken; with no decide value it cannot be chosen.
  definition backdrop = Item(0, -1, "t_white");
  backdrop.w = 1280;
  backdrop.h = 300;
  backdrop.y = 0;
  definition shadowed = Item(100, 5);
  shadowed.layer = 1;
  // Style is a set of bits: 1 draws the shadow and 4 the half brightness, while 2 below gives the
  // glow.
  shadowed.style = 1 | 4;
  definition glowing = Item(400, 6, "t_blue");
  glowing.images[1] = "t_red";
  glowing.layer = 1;
  glowing.style = 2;
  Add({backdrop, shadowed, glowing});
  ExecTitle();
  const auto draw = [&] {
    dev()->BeginScene();
    DrawTitleScreen();
    dev()->EndScene();
  };
  draw();
  EXPECT_NEAR(int(pixel(150, 125) >> 16 & 0xFF), 128, 2) << "half brightness in the normal state";
  EXPECT_EQ(pixel(640, 500), 0xFF000000u) << "outside the items the title is cleared black";
  // The item ends at x = 200, so 203 lies inside its six-pixel shadow and 210 beyond it. White
  // times 0.625 is 255 * 0.625, about 159.
  const uint32_t shadow = pixel(203, 140);
  EXPECT_NEAR(int(shadow & 0xFF), 159, 2) << std::hex << shadow << ": the shadow multiplies 0.625 into the backdrop";
  EXPECT_EQ(pixel(210, 140), 0xFFFFFFFFu) << "six pixels wide at scale 1";
  EXPECT_NEAR(int(pixel(150, 153) & 0xFF), 159, 2) << "and six high below";
  EXPECT_EQ(pixel(450, 125), 0xFF0000FFu) << "not hovered: the normal image without glow";

  State().hover = 2;
  // Solves |sin(3t)| = 0.5 for t, about 0.175 s. The glow then adds 255 * 0.625 * 0.5, about 80,
  // of blue to the red hover image.
  State().hover_time = std::asin(0.5) / 3.0;
  draw();
  const uint32_t glow = pixel(450, 125);
  EXPECT_EQ(glow >> 16 & 0xFF, 255u) << std::hex << glow << ": the hover image";
  EXPECT_NEAR(int(glow & 0xFF), 80, 2) << "blue glow 0.625 at |sin(3t)| = 0.5";
  // At t = pi / 3 the sine's argument is pi, so the glow vanishes and only the hover image is
  // left.
  State().hover_time = std::acos(-1.0) / 3.0;
  draw();
  EXPECT_NEAR(int(pixel(450, 125) & 0xFF), 0, 2) << "the pulse is back at 0 after pi/3 seconds";
}

TEST_F(TitleProcessTest, ShadowsLieUnderEveryItemOfTheirLayer)
{
  definition backdrop = Item(0, -1, "t_white");
  backdrop.w = 1280;
  backdrop.h = 300;
  backdrop.y = 0;
  definition earlier = Item(100, 5, "t_white");
  earlier.layer = 1;
  earlier.style = 1;
  // Covers x 130 to 230 and y 50 to 100, so its shadow reaches six rows down into the earlier
  // item, which begins at y = 100.
  definition later = Item(130, 6, "t_blue");
  later.y = 50;
  later.layer = 1;
  later.style = 1;
  Add({backdrop, earlier, later});
  ExecTitle();
  dev()->BeginScene();
  DrawTitleScreen();
  dev()->EndScene();
  EXPECT_EQ(pixel(150, 103), 0xFFFFFFFFu) << "the later item's shadow stays under the earlier item";
  // The earlier item's shadow ends at x = 206, so at 210 only the later item's shadow can darken
  // the backdrop.
  EXPECT_NEAR(int(pixel(210, 103) & 0xFF), 159, 2) << "and still falls on the layer below";
  // The later item's shadow ends at y = 106, so this darkening at 125 belongs to the earlier item
  // alone.
  EXPECT_NEAR(int(pixel(203, 125) & 0xFF), 159, 2) << "the earlier item's own shadow";
}
