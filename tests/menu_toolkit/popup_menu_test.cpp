/*
 * Drives CMenu pop-ups with simulated keys, pointer and wheel, and checks their selection, scroll,
 * rectangles, drawing and callback messages. open() builds an active pop-up whose callback,
 * record(), logs every message in a recorder_t and replies from its answer table; a nonzero reply
 * usually suppresses the default action. frame() updates the pop-ups and then saves the input
 * state as the previous one, which is how presses are told from held keys. A recorder has to
 * outlive its pop-up or be detached first, because deleting a pop-up still sends a message.
 */
#include "backends/input/di_application.h"
#include "backends/text_startup.h"
#include "foundation/resource_paths.h"
#include "menu_fixture.h"
#include "menu_toolkit/popup_menu.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

POINT g_pointer{-100, -100};
bool fake_read(POINT* out)
{
  *out = g_pointer;
  return true;
}
// Collects the pointer moves a pop-up asks for, so the real pointer stays where it is.
std::vector<POINT> g_warps;
void fake_warp(POINT p) { g_warps.push_back(p); }

// Records every message; answers from a table (0 for the rest).
struct recorder_t {
  std::vector<std::pair<int, std::intptr_t>> seen;
  std::map<int, int> answers;
  std::vector<int> messages() const
  {
    std::vector<int> out;
    for (const auto& m : seen) out.push_back(m.first);
    return out;
  }
  // Returns the argument of the first matching message, not the latest, so a test that repeats an
  // action must clear `seen` in between. The -999 for "not sent" differs from -1, which is a real
  // argument when a pop-up loses its selection.
  std::intptr_t argument_of(int message) const
  {
    for (const auto& m : seen)
      if (m.first == message) return m.second;
    return -999;
  }
  int count(int message) const
  {
    int n = 0;
    for (const auto& m : seen) n += m.first == message;
    return n;
  }
};

// `user` is the recorder handed to Init(). The message is logged before the answer is looked up,
// so refused messages are recorded as well.
int record(CMenu*, int message, std::intptr_t argument, void* user)
{
  auto* r = static_cast<recorder_t*>(user);
  r->seen.emplace_back(message, argument);
  const auto it = r->answers.find(message);
  return it == r->answers.end() ? 0 : it->second;
}

// Pattern characters: '.' an item, 's' an unselectable one, 'h' one with
// help text.
CMenu::SItem item_of(char c)
{
  CMenu::SItem item;
  item.text = u"Row";
  item.colour = 0xFFFFFFFF;
  if (c == 's') item.flags = CMenu::kItemUnselectable;
  if (c == 'h') item.help = u"help";
  return item;
}

}  // namespace

class PopupMenu : public MenuFixture {
 protected:
  // CMenu's pointer hooks and defaults are static and shared by all pop-ups, so they are set
  // afresh here and undone in TearDown.
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    input_.wheel_step = 120;
    input_.wheel_threshold = 60;
    input_.wheel_restart = 59;
    // These times and the 0.125 s steps used below are exact in binary, so adding up steps meets
    // the limits without rounding errors.
    input_.first_repeat_delay = 0.5;
    input_.repeat_interval = 0.25;
    g_input = &input_;
    saved_read_ = CMenu::read_pointer;
    saved_warp_ = CMenu::warp_pointer;
    CMenu::read_pointer = fake_read;
    CMenu::warp_pointer = fake_warp;
    g_pointer = {-100, -100};
    g_warps.clear();
    settings::BalloonEnable = 0;
    FontDesc d{};
    d.font.lfHeight = 20;
    d.font.lfWeight = 400;
    d.font.lfQuality = ANTIALIASED_QUALITY;
    const std::u16string_view face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), d.font.lfFaceName);
    CMenu::SetDefaultFontDesc(d);
    CMenu::SetDefaultFrameImages(make_resource_path(resource_path_kinds, 17, u"frame.png"));
  }
  // Deleting a pop-up takes it out of the list, which is what ends the loop. This happens while
  // the input object and the device still exist, before the base class is torn down.
  void TearDown() override
  {
    // The recorders of the pop-ups a test left open are gone already.
    for (CMenu* m : CMenu::List()) m->callback = nullptr;
    while (!CMenu::List().empty()) delete CMenu::List().back();
    CMenu::SetDefaultFrameImages(nullptr);
    CMenu::read_pointer = saved_read_;
    CMenu::warp_pointer = saved_warp_;
    g_input = nullptr;
    settings::BalloonEnable = 1;
    MenuFixture::TearDown();
  }

  // An active pop-up of pitch 30 at y 100 with the given rows, after one
  // frame without keys.
  CMenu* open(const std::string& rows, recorder_t* r, std::uint32_t flags = 0, int height = INT_MIN)
  {
    CMenu* m = (new CMenu)->Init(100, 30, record, r, flags);
    // Init() gives null when the callback refuses kMsgInit.
    if (!m) return nullptr;
    for (char c : rows) m->AddItem(item_of(c));
    // The height has to be set before Layout(), which derives the rectangles from it.
    m->height = height;
    m->Layout();
    m->Activate();
    // A frame with no keys down ends the wait for keys held at opening, so the test's first key
    // counts at once.
    frame();
    // Drops the messages of opening, so that counts in the tests start at zero.
    if (r) r->seen.clear();
    return m;
  }
  void hold(int vk) { input_.keys[vk] = 0x80; }
  void release_all() { std::memset(input_.keys, 0, sizeof input_.keys); }
  // One frame: the pop-ups' update, then the poll's snapshot of this state.
  void frame(double step = 1.0 / 60.0)
  {
    // The update compares the keys with the previous frame's, so the snapshot must follow it; the
    // other way round no key would ever look newly pressed.
    CMenu::UpdateActive(step);
    std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
    input_.previous_mouse = input_.mouse;
    input_.mouse.wheel = 0;
  }
  void tap(int vk)
  {
    hold(vk);
    frame();
    release_all();
    frame();
  }

  DIApplication input_;
  bool (*saved_read_)(POINT*) = nullptr;
  void (*saved_warp_)(POINT) = nullptr;
};

TEST_F(PopupMenu, KeysHeldAtOpeningWaitForRelease)
{
  // Without the flag the held key is ignored until released: the selection stays 0, and the later
  // tap makes it 1. With kNoReleaseWait the held key moves it to 1 at once, the 0.125 s frame is
  // too short for a repeat, and the tap makes it 2.
  for (std::uint32_t flags : {0u, std::uint32_t(CMenu::kNoReleaseWait)}) {
    hold(0x28);
    recorder_t r;
    CMenu* m = (new CMenu)->Init(100, 30, record, &r, flags);
    for (char c : std::string("...")) m->AddItem(item_of(c));
    m->Activate();
    frame();
    frame(0.125);
    EXPECT_EQ(m->selection, flags ? 1 : 0) << flags;
    release_all();
    frame();
    tap(0x28);
    EXPECT_EQ(m->selection, flags ? 2 : 1) << flags;
    // Deleted inside the loop because the recorder goes out of scope here and deletion still sends
    // kMsgDestroy to it.
    delete m;
  }
}

TEST_F(PopupMenu, DownAtTheEndStaysOrWraps)
{
  const struct {
    std::uint32_t flags;
    int expected;
  } cases[] = {{0, 3}, {CMenu::kWrap, 1}};
  for (const auto& c : cases) {
    recorder_t r;
    CMenu* m = open("s...", &r, c.flags, 60);
    m->selection = 3;
    // A move by 0 keeps the selection and just scrolls it into view: row 3 ends at 120, and 120 -
    // 60 = 60.
    m->MoveSelection(0);
    ASSERT_EQ(m->scroll, 60);
    tap(0x28);
    // Wrapping from row 3 comes to row 0, which can't be selected, and so goes on to row 1. That
    // row starts at 30, hence the scroll of 30.
    EXPECT_EQ(m->selection, c.expected) << c.flags;
    EXPECT_EQ(m->scroll, c.flags ? 30 : 60) << c.flags;
    delete m;
  }
}

TEST_F(PopupMenu, UnselectableRowsKeepTheSelection)
{
  // With wrapping and no selectable row, the search for one has to give up and not go round for
  // ever, and no selection message may be sent.
  recorder_t r;
  CMenu* m = open("sss", &r, CMenu::kWrap);
  for (int delta : {1, -1, 2}) {
    m->MoveSelection(delta);
    EXPECT_EQ(m->selection, 0) << delta;
  }
  EXPECT_EQ(r.count(CMenu::kMsgSelection), 0);
}

TEST_F(PopupMenu, ReturnNeverRepeatsAndAHeldDownRepeatsAfterTheDelay)
{
  recorder_t r;
  CMenu* m = open(std::string(20, '.'), &r);
  hold(0x0D);
  // Twenty steps make 2.5 s, far beyond the first delay of 0.5 s, yet only one decision is
  // counted.
  for (int i = 0; i < 20; ++i) frame(0.125);
  EXPECT_EQ(r.count(CMenu::kMsgDecide), 1);
  release_all();
  frame();
  hold(0x28);
  frame(0.125);  // fires at once
  EXPECT_EQ(m->selection, 1);
  // Three steps make 0.375 s; the fourth reaches the delay of 0.5 s, and two more make up one
  // interval of 0.25 s.
  for (int i = 0; i < 3; ++i) frame(0.125);
  EXPECT_EQ(m->selection, 1) << "within the first delay";
  frame(0.125);
  EXPECT_EQ(m->selection, 2) << "after it";
  frame(0.125);
  frame(0.125);
  EXPECT_EQ(m->selection, 3) << "then every interval";
}

TEST_F(PopupMenu, AThreeLineItemSetsThePitchForLaterRows)
{
  recorder_t r;
  CMenu* m = open("", &r);
  m->AddItem(item_of('.'));
  CMenu::SItem tall = item_of('.');
  tall.text = u"one\ntwo\nthree";
  m->AddItem(tall);
  m->AddItem(item_of('.'));
  EXPECT_EQ(m->GetItem(0).height, 30);
  EXPECT_EQ(m->GetItem(1).height, 76);  // trunc(3.8 x 20)
  // This row has a single line but takes the height set by the tall one before it, while row 0,
  // added earlier, keeps its 30.
  EXPECT_EQ(m->GetItem(2).height, 76);
  EXPECT_EQ(m->lines_per_row, 3);
  EXPECT_EQ(m->content_height, 30 + 76 + 76);
}

TEST_F(PopupMenu, PlacementKeepsTheFrameOnTheVirtualScreen)
{
  recorder_t r;
  CMenu* m = open("...", &r);
  ASSERT_EQ(m->edge_width, 8);  // half the side image
  // The expected values fit a 1280 x 720 screen. Centred, the first case has its top at (720 - 90)
  // / 2 = 315, and its left would be -60, so it's pushed to 8. In the second, left is 1280 - 100 -
  // 8 = 1172 and top 720 - 50 - 8 = 662.
  const struct {
    int x, y, w, h;
    LONG left, top;
  } cases[] = {
      {INT_MIN, INT_MIN, 1400, 90, 8, 315},  // too wide: at the edge width, centred vertically
      {1200, 700, 100, 50, 1172, 662},       // pushed back from the right and bottom
      {-50, -50, 100, 50, 8, 8},
  };
  for (const auto& c : cases) {
    m->x = c.x;
    m->y = c.y;
    m->width = c.w;
    m->height = c.h;
    m->Layout();
    EXPECT_EQ(m->client_rect.left, c.left) << c.x;
    EXPECT_EQ(m->client_rect.top, c.top) << c.y;
    EXPECT_EQ(m->frame_rect.left, c.left - 8) << c.x;
  }
}

TEST_F(PopupMenu, RowRectanglesAreClampedIntoTheClientArea)
{
  recorder_t r;
  CMenu* m = open("......", &r, 0, 60);
  // Row i covers i * 30 - 45 to i * 30 - 15 from the client top, cut to 0 to 60. Row 1 would span
  // -15 to 15 and keeps 0 to 15; row 3 would span 45 to 75 and keeps 45 to 60. Rows wholly outside
  // come back empty at the nearer edge, still with true. Index -1 means the selected row, here 2.
  m->scroll = 45;
  m->selection = 2;
  const LONG top = m->client_rect.top;
  const struct {
    int index;
    bool ok;
    LONG top, bottom;
  } cases[] = {{6, false, 0, 0},
               {0, true, top, top},
               {1, true, top, top + 15},
               {-1, true, top + 15, top + 45},
               {3, true, top + 45, top + 60},
               {5, true, top + 60, top + 60}};
  for (const auto& c : cases) {
    // Filled with -1 to show that a failed call leaves the rectangle as it was.
    RECT rect{-1, -1, -1, -1};
    EXPECT_EQ(m->GetRowRect(&rect, c.index), c.ok) << c.index;
    if (!c.ok) {
      EXPECT_EQ(rect.left, -1) << "untouched";
      continue;
    }
    EXPECT_EQ(rect.top, c.top) << c.index;
    EXPECT_EQ(rect.bottom, c.bottom) << c.index;
    EXPECT_EQ(rect.right - rect.left, m->client_rect.right - m->client_rect.left);
  }
  EXPECT_THROW(m->GetItem(6), std::out_of_range);
}

TEST_F(PopupMenu, KeysSendTheirMessagesAndAnAnswerCancelsTheDefault)
{
  const struct {
    int vk;
    int message;
    int moved;  // selection change without an answer
  } cases[] = {
      {0x28, CMenu::kMsgDown, 1},     {0x62, CMenu::kMsgDown, 1},    {0x26, CMenu::kMsgUp, -1},
      {0x22, CMenu::kMsgPageDown, 2}, {0x21, CMenu::kMsgPageUp, -2}, {0x25, CMenu::kMsgLeft, 0},
      {0x27, CMenu::kMsgRight, 0},    {0x0D, CMenu::kMsgDecide, 0},  {0xC3, CMenu::kMsgDecide, 0},
      {0x1B, CMenu::kMsgCancel, 0},   {0x08, CMenu::kMsgCancel, 0},  {0x20, CMenu::kMsgCancel, 0},
  };
  for (int answer : {0, 1}) {
    for (const auto& c : cases) {
      recorder_t r;
      // Two rows of 30 fit in the height of 60, so a page moves by 2.
      CMenu* m = open("......", &r, 0, 60);
      m->selection = 3;
      r.answers[c.message] = answer;
      tap(c.vk);
      EXPECT_EQ(r.count(c.message), 1) << c.vk;
      // The message carries the row selected before the move, so the callback can still answer to
      // stop it.
      EXPECT_EQ(r.argument_of(c.message), 3) << c.vk;
      EXPECT_EQ(m->selection, 3 + (answer ? 0 : c.moved)) << c.vk << " answered " << answer;
      // The frame message already holds the new selection, which shows it is sent after the keys
      // are handled.
      EXPECT_EQ(r.argument_of(CMenu::kMsgFrame), 3 + (answer ? 0 : c.moved)) << "every frame ends with 17";
      delete m;
    }
  }
}

TEST_F(PopupMenu, LifeAndActivationMessages)
{
  recorder_t refuse;
  refuse.answers[CMenu::kMsgInit] = 1;
  // A refused Init() destroys the pop-up itself, so the caller has nothing left to delete.
  EXPECT_EQ((new CMenu)->Init(100, 30, record, &refuse, 0), nullptr);
  EXPECT_EQ(refuse.messages(), (std::vector<int>{CMenu::kMsgInit, CMenu::kMsgDestroy}));
  EXPECT_TRUE(CMenu::List().empty());

  recorder_t a, b;
  CMenu* first = open("..", &a);
  CMenu* second = (new CMenu)->Init(300, 30, record, &b, 0);
  second->AddItem(item_of('.'));
  b.answers[CMenu::kMsgActivated] = 1;
  second->Activate();
  EXPECT_EQ(a.messages(), (std::vector<int>{CMenu::kMsgDeactivated, CMenu::kMsgSelection}));
  // The pop-up losing activation is told which one replaces it, then gets a selection of -1.
  EXPECT_EQ(a.seen[0].second, reinterpret_cast<std::intptr_t>(second));
  EXPECT_EQ(a.seen[1].second, -1);
  EXPECT_EQ(b.messages(), (std::vector<int>{CMenu::kMsgInit, CMenu::kMsgActivated})) << "answered: no 14";

  a.seen.clear();
  delete second;
  EXPECT_EQ(b.messages().back(), CMenu::kMsgDestroy);
  EXPECT_EQ(CMenu::GetActive(), first) << "the one left takes over";
  EXPECT_EQ(a.messages(), (std::vector<int>{CMenu::kMsgActivated, CMenu::kMsgSelection}));
  // The selection it had before is reported again: row 0.
  EXPECT_EQ(a.argument_of(CMenu::kMsgSelection), 0);

  // A hidden pop-up doesn't block, so with the only one hidden the result is 1.
  first->flags |= CMenu::kHidden;
  EXPECT_EQ(CMenu::NoneBlocking(), 1);
  first->flags &= ~CMenu::kHidden;
  EXPECT_EQ(CMenu::NoneBlocking(), 0);
}

TEST_F(PopupMenu, PointerHoverClickAndWheel)
{
  recorder_t r;
  CMenu* m = open("........", &r, 0, 90);
  const RECT c = m->client_rect;
  // 45 below the top falls in row 1, which covers 30 to 60.
  g_pointer = {c.left + 5, c.top + 45};
  CMenu::OnWindowMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(m->selection, 1);
  // The position is packed into one value, y above the low 16 bits and x within them.
  EXPECT_EQ(r.argument_of(CMenu::kMsgHover), (std::intptr_t(c.top + 45) << 16) | (c.left + 5));
  EXPECT_EQ(r.argument_of(CMenu::kMsgSelection), 1);

  input_.mouse.buttons[0] = 0x80;
  frame();
  input_.mouse.buttons[0] = 0;
  frame();
  EXPECT_EQ(r.count(CMenu::kMsgDecide), 1);
  EXPECT_EQ(r.argument_of(CMenu::kMsgDecide), 1);

  input_.mouse.wheel = -120;  // one step down
  frame();
  // A wheel amount of -120 arrives as +1, and the list scrolls one row of 30.
  EXPECT_EQ(r.argument_of(CMenu::kMsgWheel), 1);
  EXPECT_EQ(m->scroll, 30);

  input_.mouse.buttons[1] = 0x80;
  frame();
  EXPECT_EQ(r.count(CMenu::kMsgCancel), 1);
}

TEST_F(PopupMenu, DrawsTheFrameRowsAndTheActiveHighlightInFront)
{
  recorder_t r, back;
  CMenu* behind = open("...", &back);
  // Moved so that the two pop-ups overlap, which makes the drawing order visible.
  behind->x = 300;
  behind->Layout();
  CMenu* m = open("...", &r);
  m->x = 320;
  m->y = 110;
  m->width = 200;
  m->Layout();
  r.seen.clear();
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  dev()->BeginScene();
  CMenu::DrawAll();
  dev()->EndScene();
  EXPECT_EQ(r.messages(), (std::vector<int>{CMenu::kMsgPreDraw, CMenu::kMsgRowText, CMenu::kMsgRowText,
                                            CMenu::kMsgRowText, CMenu::kMsgPostDraw, CMenu::kMsgAllDrawn}));
  EXPECT_EQ(back.count(CMenu::kMsgAllDrawn), 1);
  // The active pop-up's corner covers the other one's rows.
  EXPECT_EQ(pixel(m->frame_rect.left + 1, m->frame_rect.top + 1), kCornerColor);
  EXPECT_EQ(pixel(behind->frame_rect.left + 1, behind->frame_rect.top + 1), kCornerColor);
  // Read at the right edge, clear of the short text on the left, so just the row's background
  // counts.
  EXPECT_NE(pixel(m->client_rect.right - 2, m->client_rect.top + 2), kBackgroundColor) << "highlighted row 0";
  EXPECT_EQ(pixel(m->client_rect.right - 2, m->client_rect.top + 32), kBackgroundColor) << "row 1 is not";

  r.seen.clear();
  // The answer skips the rows and kMsgPostDraw, but kMsgAllDrawn is still sent.
  r.answers[CMenu::kMsgPreDraw] = 1;
  frame();
  r.seen.clear();
  dev()->BeginScene();
  CMenu::DrawAll();
  dev()->EndScene();
  EXPECT_EQ(r.messages(), (std::vector<int>{CMenu::kMsgPreDraw, CMenu::kMsgAllDrawn}));
}

TEST_F(PopupMenu, APlayerDrivesALongPopUpByKeysMouseAndWheel)
{
  recorder_t r;
  // A height of 150 shows five rows of 30.
  CMenu* m = open(std::string(30, '.'), &r, 0, 150);
  const RECT c = m->client_rect;
  tap(0x28);
  tap(0x28);
  EXPECT_EQ(m->selection, 2);
  EXPECT_EQ(m->scroll, 0);

  input_.mouse.wheel = -120;
  frame();
  EXPECT_EQ(m->scroll, 30);
  RECT row{};
  ASSERT_TRUE(m->GetRowRect(&row, 4));
  EXPECT_EQ(row.top, c.top + 3 * 30) << "row 4 shows third from the top";

  g_pointer = {c.left + 5, row.top + 10};
  CMenu::OnWindowMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(m->selection, 4);
  input_.mouse.buttons[0] = 0x80;
  frame();
  input_.mouse.buttons[0] = 0;
  frame();
  EXPECT_EQ(r.argument_of(CMenu::kMsgDecide), 4);

  // Each page moves five rows: 4, 9, 14, 19. Row 19 ends at 600, so the scroll is 600 - 150 = 450.
  for (int i = 0; i < 3; ++i) tap(0x22);
  EXPECT_EQ(m->selection, 19);
  EXPECT_EQ(m->scroll, 19 * 30 + 30 - 150) << "the row moved to shows at the bottom";
}
