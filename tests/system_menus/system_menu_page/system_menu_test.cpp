// The system menu's page stack, its process, message boxes, the system menu
// page and the save, load, restart and quit flows, driven as the window and
// the pages drive them.
#include "menu_toolkit/list_menu.h"
#include "platform/message_box.h"
#include "platform/window_messages.h"
#include "runtime/system_menu_listeners.h"
#include "script/script_engine.h"
#include "script/script_files.h"
#include "script/script_variables.h"
#include "script/script_host.h"
#include "script/system_flags.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/process.h"
#include "system_menu_fixture.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/system_menu/menu_process.h"
#include "system_menus/system_menu/message_box_page.h"
#include "system_menus/system_menu/page_rows.h"
#include "system_menus/save_load_pages/save_load_openers.h"
#include "system_menus/system_menu/save_load_flows.h"
#include "system_menus/system_menu_page/system_menu_page.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A page that notes its end.
class probe_page : public toplevel_menu_t {
 public:
  // The list is held by reference and written from the destructor, so it must outlive the page: a
  // test has to close its pages before its vector goes out of scope.
  probe_page(std::vector<std::string>& ends, std::string name)
      : toplevel_menu_t(true), ends_(ends), name_(std::move(name))
  {
  }
  ~probe_page() override { ends_.push_back(name_); }
  void on_decide(menu2::CMenu2&, bool, const menu2::Cell*, bool) override {}
  page_kind kind() const override { return page_kind::message_box; }

 private:
  std::vector<std::string>& ends_;
  std::string name_;
};

// The newest page as a box; the stack alone owns it, as when the player
// answers.
messagebox_t* front_box()
{
  // Null on an empty stack and also when the newest page is of another kind, so a test that
  // dereferences the result relies on a box being in front.
  return PageStack().empty() ? nullptr : dynamic_cast<messagebox_t*>(PageStack().front().get());
}

std::vector<std::u16string> row_texts(menu2::CMenu2& menu)
{
  std::vector<std::u16string> texts;
  for (menu2::CMenu2Item& item : menu.CurrentItems()) texts.push_back(item.text);
  return texts;
}

// The answer a box gave, -100 while it gave none.
struct answer_t {
  int value = -100;
  // The callback keeps a pointer to this object, so the answer_t must stay where it is until the
  // box has answered.
  std::function<void(int)> callback()
  {
    return [this](int v) { value = v; };
  }
};

// Goes straight to the page's decide handler, so no key state and no frame is involved. The row
// counts from the top of the list, text rows included.
void decide_row(toplevel_menu_t& page, int row)
{
  const menu2::Cell cell{page.menu().GetCurrentColumn(), row};
  page.on_decide(page.menu(), true, &cell, false);
}

void cancel(toplevel_menu_t& page) { page.on_decide(page.menu(), false, nullptr, false); }

// Finds a row by the value it carries, because a box's buttons come after a varying number of text
// rows. With one line of text, IDYES of a yes/no box is row 1. Text rows are passed over before
// their value is looked at; -1 means that no selectable row carries the value.
int row_of(menu2::CMenu2& menu, int value)
{
  auto& rows = menu.CurrentItems();
  for (size_t i = 0; i < rows.size(); ++i)
    if (IsSelectableRow(PageRowOf(rows[i])) && PageRowOf(rows[i]).value == value) return static_cast<int>(i);
  return -1;
}

bool posted_has(const std::vector<std::pair<uint32_t, uintptr_t>>& list, uint32_t message, uintptr_t wparam)
{
  return std::find(list.begin(), list.end(), std::make_pair(message, wparam)) != list.end();
}

}  // namespace

TEST_F(system_menu_test, ClosingAllPagesEndsNewestFirstAndTheOpenPeriodAsChanged)
{
  std::vector<std::string> ends;
  PushPage(std::make_shared<probe_page>(ends, "A"));
  PushPage(std::make_shared<probe_page>(ends, "B"));
  EXPECT_EQ(PageStack().size(), 2u);
  CloseAllPages();
  EXPECT_EQ(ends, (std::vector<std::string>{"B", "A"}));
  // Two pushes give a single opening notice: the period belongs to the stack as a whole, not to a
  // page. CloseAllPages sets the changed flag of the closing notice, while close(false) below
  // leaves it unset.
  EXPECT_EQ(notices(), (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));

  PushPage(std::make_shared<probe_page>(ends, "C"));
  PageStack().front()->close(false);
  EXPECT_EQ(notices(), (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}))
      << "an unmarked close ends the period unchanged";
}

TEST_F(system_menu_test, ABoxOpenedFromAClosingBoxKeepsThePeriodWithANewProcess)
{
  answer_t second;
  // The second box is opened from inside the first one's answer, at the moment the stack is
  // running out of pages.
  OpenMessageBox(true, u"first", nullptr, MB_OK,
                 [&second](int) { OpenMessageBox(true, u"second", nullptr, MB_OK, second.callback()); });
  // A weak pointer, because a shared one would itself keep the first process alive and hide its
  // end.
  std::weak_ptr<toplevel_t> first_process = GetSystemMenuProcess();
  decide_row(*front_box(), 0);
  EXPECT_TRUE(first_process.expired()) << "the first process ended with its last page";
  ASSERT_EQ(PageStack().size(), 1u);
  EXPECT_NE(CProcess::Find("SystemMenu"), nullptr) << "the second box has a process of its own";
  EXPECT_EQ(notices(), (std::vector<std::pair<bool, bool>>{{true, false}})) << "no closing between the boxes";
  decide_row(*front_box(), 0);
  EXPECT_EQ(second.value, IDOK);
  EXPECT_EQ(CProcess::Find("SystemMenu"), nullptr);
  EXPECT_EQ(notices(), (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(system_menu_test, ListenersChangedDuringANoticeAreCalledOnce)
{
  // The listeners are plain function pointers, so their lambdas can capture nothing and reach the
  // list, and each other, only through statics. Being static, the list outlives a run and is
  // cleared first.
  static std::vector<int> calls;
  calls.clear();
  static void (*late)(bool, bool, void*, int32_t) = [](bool, bool, void*, int32_t) { calls.push_back(3); };
  static void (*adder)(bool, bool, void*, int32_t) = [](bool, bool, void*, int32_t) {
    calls.push_back(1);
    AddSystemMenuListener(late, nullptr);
  };
  // The lambda names the variable it initialises, which works because the variable is static and
  // is set before the first notice calls it.
  static void (*leaver)(bool, bool, void*, int32_t) = [](bool, bool, void*, int32_t) {
    calls.push_back(2);
    RemoveSystemMenuListener(leaver, nullptr);
  };
  AddSystemMenuListener(adder, nullptr);
  AddSystemMenuListener(leaver, nullptr);
  NotifySystemMenu(true, false);
  EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the added one waits, the leaver is called once";
  NotifySystemMenu(false, false);
  // After the first notice the list holds adder and late, in that order. Walking it backwards
  // calls late (3) and then adder (1), which follow the 1 and 2 already recorded.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1})) << "closing walks back to front";
  RemoveSystemMenuListener(adder, nullptr);
  // The adder ran in both notices and asked for late each time, so one removal might not be
  // enough; the loop goes on until nothing is found.
  while (RemoveSystemMenuListener(late, nullptr)) {}
}

TEST(PageFontSize, HasAFloorOfTen)
{
  // With 25 as the size at scale 1.0, a scale of 0.35 would give 8.75, which the floor lifts to
  // 10. At 1.5 the product is 37.5 and is rounded up to 38.
  EXPECT_EQ(PageFontSize(0.35), 10u);
  EXPECT_EQ(PageFontSize(1.0), 25u);
  EXPECT_EQ(PageFontSize(1.5), 38u);
}

TEST_F(system_menu_test, HooksRunNewestFirstAndAFalseAnswerStops)
{
  std::shared_ptr<toplevel_t> process = GetSystemMenuProcess();
  EXPECT_EQ(process->Update(0.1), 1) << "no hooks";
  EXPECT_EQ(process->OnMessage(nullptr, WM_COMMAND, 1, 0), 1);
  std::string order;
  // Captured by reference, so the test can change B's answer later without registering the hook
  // again.
  bool b_answer = true;
  auto a = RegisterMessageHook(process, [&order](void*, UINT, WPARAM, LPARAM) {
    order += 'A';
    return true;
  });
  auto b = RegisterMessageHook(process, [&order, &b_answer](void*, UINT, WPARAM, LPARAM) {
    order += 'B';
    return b_answer;
  });
  // Update runs the same hooks as OnMessage, and its result of 1 means that none of them stopped
  // the walk.
  EXPECT_EQ(process->Update(0.1), 1);
  EXPECT_EQ(order, "BA");
  b_answer = false;
  order.clear();
  // B answers false, so A is not asked and the process reports 0.
  EXPECT_EQ(process->OnMessage(nullptr, WM_COMMAND, 1, 0), 0);
  EXPECT_EQ(order, "B");
  UnregisterMessageHook(std::move(b));
  order.clear();
  EXPECT_EQ(process->Update(0.1), 1);
  EXPECT_EQ(order, "A") << "the emptied entry is skipped";
  auto c = RegisterMessageHook(process, [](void*, UINT, WPARAM, LPARAM) { return true; });
  // c is the third registration and gets the third key, counting down, although the entry of b is
  // already empty.
  EXPECT_EQ(c->key, -3) << "keys are never reused";
  UnregisterMessageHook(std::move(a));
  UnregisterMessageHook(std::move(c));
}

TEST_F(system_menu_test, ARefreshNoticeReachesTheProcessBelowOnceTheMenuEnds)
{
  OpenMessageBox(true, u"text", nullptr, MB_OK, {});
  // Drops whatever opening the box posted, so that the next check sees only what the notice itself
  // causes.
  posted();
  CProcess::Find("SystemMenu")->OnMessage(nullptr, 1046, 0, 0);
  EXPECT_TRUE(posted().empty());
  decide_row(*front_box(), 0);
  const auto after = posted();
  // The notice was held back while the process stood and is posted again when it ends, exactly
  // once.
  EXPECT_EQ(std::count(after.begin(), after.end(), std::make_pair(uint32_t(1046), uintptr_t(0))), 1);
}

TEST_F(system_menu_test, ABoxAnsweredByKeyEndsTheProcessInItsOwnUpdate)
{
  answer_t answer;
  OpenMessageBox(true, u"Really?", nullptr, MB_YESNO, answer.callback());
  // A frame with no key down comes first, so that the press in the next one is a fresh press.
  EXPECT_EQ(frame(), 1);
  input_.keys[int{'Y'}] = 0x80;
  EXPECT_EQ(frame(), 0) << "the frame in which the key answered";
  EXPECT_EQ(answer.value, IDYES);
  EXPECT_EQ(CProcess::Find("SystemMenu"), nullptr);
  input_.keys[int{'Y'}] = 0;
}

TEST(MenuBlurOffset, GrowsWithTheScreen)
{
  // The offset is in proportion to the screen: 1080 is 1.5 times 720, and 1.875 times 1.5 is
  // 2.8125.
  EXPECT_FLOAT_EQ(MenuBlurOffset(1920, 1080), 2.8125f);
  EXPECT_FLOAT_EQ(MenuBlurOffset(1280, 720), 1.875f);
}

TEST_F(system_menu_test, TheCursorStartsOnTheDefaultButtonWithinTheButtons)
{
  // The question takes row 0, so the buttons start at row 1: yes is 1, no is 2, and cancel, where
  // there is one, is 3. Without a default-button flag the cursor goes to the last button, unlike a
  // Windows message box, which starts on the first. A third default on a yes/no box would be row 3
  // and is held at 2. The bare 0x100 is the value of MB_DEFBUTTON2.
  struct {
    UINT type;
    int row;
  } cases[] = {
      {MB_YESNO, 2},                    // いいえ, the last button
      {MB_YESNO | MB_DEFBUTTON2, 2},    // いいえ
      {MB_YESNO | MB_DEFBUTTON3, 2},    // limited to the last row
      {MB_YESNOCANCEL, 3},              // キャンセル
      {MB_YESNOCANCEL | 0x100, 2},      // いいえ
      {MB_OKCANCEL | MB_DEFBUTTON3, 2}  // キャンセル
  };
  for (const auto& c : cases) {
    OpenMessageBox(true, u"question", nullptr, c.type, {});
    EXPECT_EQ(front_box()->menu().GetCursor().row, c.row) << "type " << c.type;
    CloseAllPages();
  }
}

TEST_F(system_menu_test, TextLinesBecomeRowsWithoutEmptyOnes)
{
  OpenMessageBox(true, u"A\r\n \r\nB", nullptr, MB_OK, {});
  // An MB_OK box lists its text lines and no button row, which is why the tests can answer one by
  // deciding row 0. A line holding just a space is kept; only a line with no characters is
  // dropped.
  EXPECT_EQ(row_texts(front_box()->menu()), (std::vector<std::u16string>{u"A", u" ", u"B"}));
  CloseAllPages();
  OpenMessageBox(true, u"A\r\n\r\nB", nullptr, MB_OK, {});
  EXPECT_EQ(row_texts(front_box()->menu()), (std::vector<std::u16string>{u"A", u"B"}));
  CloseAllPages();
  OpenMessageBox(true, nullptr, nullptr, MB_YESNO, {});
  EXPECT_EQ(row_texts(front_box()->menu()).front(), u" ") << "a missing text shows a space";
}

TEST_F(system_menu_test, CancelAndLettersAnswerAsTheTypeSays)
{
  answer_t answer;
  OpenMessageBox(true, u"q", nullptr, MB_YESNOCANCEL, answer.callback());
  tap('C');
  EXPECT_EQ(answer.value, -100) << "no row carries IDCONTINUE";
  cancel(*front_box());
  EXPECT_EQ(answer.value, IDNO) << "cancel gives IDNO before IDCANCEL";

  OpenMessageBox(true, u"q", nullptr, MB_OK, answer.callback());
  tap('Y');
  EXPECT_FALSE(PageStack().empty()) << "Y is not offered";
  cancel(*front_box());
  EXPECT_EQ(answer.value, IDOK);
  OpenMessageBox(true, u"q", nullptr, MB_OK, answer.callback());
  // The value is still IDOK from the box before, so without this reset the last check would pass
  // even if nothing answered.
  answer.value = -100;
  front_box()->on_decide(front_box()->menu(), true, nullptr, false);
  EXPECT_EQ(answer.value, IDOK) << "a decide without a row answers too";
}

TEST_F(system_menu_test, AKeyHeldWhileTheBoxOpensMustBeReleasedFirst)
{
  answer_t answer;
  input_.keys[int{'Y'}] = 0x80;
  OpenMessageBox(true, u"q", nullptr, MB_YESNO, answer.callback());
  // In this first frame previous_keys is still zero, so comparing the two key arrays alone would
  // take the held key for a new press. The second frame checks that holding it on does not answer
  // either.
  frame();
  frame();
  EXPECT_EQ(answer.value, -100);
  input_.keys[int{'Y'}] = 0;
  // One frame with the key up lets the box see the release; after that a tap counts.
  frame();
  tap('Y');
  EXPECT_EQ(answer.value, IDYES);
}

TEST_F(system_menu_test, AQuietBoxPlaysNoCancelSound)
{
  for (UINT quiet : {0u, kQuietBox}) {
    OpenMessageBox(true, u"q", nullptr, MB_YESNO | quiet, {});
    // Discards the sounds of opening, so that only those of the answer are compared.
    sounds();
    decide_row(*front_box(), row_of(front_box()->menu(), IDNO));
    EXPECT_EQ(sounds(), quiet ? "" : "se002");
  }
}

TEST_F(system_menu_test, WhileQuittingTheDesktopBoxAnswersThroughAMessage)
{
  // With this flag set the box's own list stays hidden and its answer arrives by a posted message.
  // SetUp and TearDown both put the flag back to 0.
  StoreSystemFlagValue(DisableSystemMenu, 1);
  answer_t answer;
  OpenMessageBox(true, u"q", nullptr, MB_YESNO, answer.callback());
  EXPECT_FALSE(front_box()->menu().shown);
  EXPECT_EQ(answer.value, -100) << "the answer waits for the message";
  ASSERT_TRUE(posted_has(posted(), kNativeBoxClosed, 0));
  // posted() has taken the message off the queue, so the test delivers it by hand. The result 0
  // says the process consumed it.
  EXPECT_EQ(CProcess::Find("SystemMenu")->OnMessage(nullptr, kNativeBoxClosed, 0, 0), 0);
  EXPECT_EQ(answer.value, default_message_box_answer(MB_YESNO));
  EXPECT_TRUE(PageStack().empty());
}

TEST_F(system_menu_test, RefusedRowsAreGreyAndRefuse)
{
  SetSystemFlag(SaveEnable, 0);
  ASSERT_TRUE(OpenSystemMenu());
  toplevel_menu_t& page = *PageStack().front();
  menu2::CMenu2Item& save = page.menu().CurrentItems()[0];
  EXPECT_EQ(PageRowOf(save).value, 0);
  EXPECT_EQ(save.colors[0], 0xFF808080u);
  sounds();
  decide_row(page, 0);
  EXPECT_EQ(sounds(), "se003");
  // A refused row leaves the page open, which is also what makes the second OpenSystemMenu below
  // fail.
  EXPECT_EQ(PageStack().size(), 1u);
  EXPECT_FALSE(OpenSystemMenu()) << "one system menu at a time";
}

// Before the first save point nothing can be saved: Save is refused, and
// its balloon says why; once a save point is passed it has none.
TEST_F(system_menu_test, BeforeTheFirstSavePointSaveIsGreyAndSaysWhy)
{
  // SetUp has already passed a save point, so the record is emptied to go back to the state before
  // it.
  NormalSaveRecord() = SaveRecord{};
  EXPECT_FALSE(GameSystemMenu().save_point_passed());
  ASSERT_TRUE(OpenSystemMenu());
  menu2::CMenu2Item& save = PageStack().front()->menu().CurrentItems()[0];
  EXPECT_EQ(PageRowOf(save).value, 0);
  EXPECT_EQ(save.colors[0], 0xFF808080u);
  EXPECT_EQ(save.balloon_text, u"最初のセーブポイントまではセーブできません。");
  CloseAllPages();
  const std::u16string title = u"Start";
  BuildSaveData(&title, nullptr);
  EXPECT_TRUE(GameSystemMenu().save_point_passed());
  ASSERT_TRUE(OpenSystemMenu());
  EXPECT_TRUE(PageStack().front()->menu().CurrentItems()[0].balloon_text.empty());
}

TEST_F(system_menu_test, TheMenuCannotToggleOverASaveOrLoadPage)
{
  ASSERT_TRUE(OpenSaveMenu(true, false));
  EXPECT_FALSE(CanToggleSystemMenu());
  EXPECT_FALSE(ToggleSystemMenu());
  EXPECT_FALSE(OpenSaveMenu(true, false)) << "a second stand-alone page is refused";
  EXPECT_FALSE(OpenLoadMenu(false));
}

TEST_F(system_menu_test, TheDisplayRowFollowsTheSwitch)
{
  // The window state is a global shared with other tests; it is kept here and put back at the end.
  const int windowed = main_window::windowed_state;
  main_window::windowed_state = 1;
  ASSERT_TRUE(OpenSystemMenu());
  menu2::CMenu2& list = PageStack().front()->menu();
  // The row is looked up by its value, 4, because its text is the very thing that changes.
  const int row = row_of(list, 4);
  const std::u16string before = list.CurrentItems()[size_t(row)].text;
  CProcess* process = CProcess::Find("SystemMenu");
  // The process does not switch the display itself. It returns 1 to let the command go on to the
  // window, and posts 1109 so that the row is refreshed after the switch has happened.
  EXPECT_EQ(process->OnMessage(nullptr, WM_COMMAND, IDM_TOGGLE_SCREEN, 0), 1) << "the window switches";
  EXPECT_TRUE(posted_has(posted(), 1109, 0));
  // The test plays the window's part here, then delivers the posted message by hand.
  main_window::windowed_state = 0;
  process->OnMessage(nullptr, 1109, 0, 0);
  EXPECT_NE(list.CurrentItems()[size_t(row)].text, before);
  main_window::windowed_state = windowed;
}

TEST_F(system_menu_test, ASettingsCommandClosesEveryPageFirst)
{
  ASSERT_TRUE(OpenSystemMenu());
  OpenMessageBox(true, u"q", nullptr, MB_YESNO, {});
  posted();
  // The command is stopped with 0, every page is closed, and the same command is posted again. By
  // the time it is handled there is no menu left in its way.
  EXPECT_EQ(CProcess::Find("SystemMenu")->OnMessage(nullptr, WM_COMMAND, IDM_CONFIG, 0), 0);
  EXPECT_TRUE(PageStack().empty());
  const auto after = posted();
  EXPECT_TRUE(posted_has(after, WM_COMMAND, IDM_CONFIG)) << "the command comes again once the menu is gone";
}

TEST_F(system_menu_test, CancelClosesTheWholeGroup)
{
  ASSERT_TRUE(OpenSystemMenu());
  OpenMessageBox(true, u"q", nullptr, MB_YESNO, {});
  EXPECT_FALSE(CanToggleSystemMenu()) << "a box of the group is open";
  // Toggling succeeds although CanToggleSystemMenu has just said no: with a system menu in the
  // group it acts as a cancel and closes the box and the menu together. Over a stand-alone save
  // page it is refused instead.
  EXPECT_TRUE(ToggleSystemMenu());
  EXPECT_TRUE(PageStack().empty());
}

TEST_F(system_menu_test, AQuickSaveOverSlotZeroAsksNothing)
{
  ASSERT_TRUE(Lua("system_voice = { pre_save_no_ask = function() heard = 'no ask' end }"));
  // Fills slot 0 first, so that the quick save below really does replace a save.
  SaveAndNotify(0, 0, false, -1, -1, {});
  ASSERT_TRUE(Slots().records[0].valid);
  Advance(2);
  sounds();
  EXPECT_FALSE(ExecuteSaveLoadCommand(IDM_SAVE_FIRST, -1, -1));
  EXPECT_TRUE(PageStack().empty()) << "no question and no notice";
  EXPECT_EQ(Global("heard"), "no ask");
  EXPECT_EQ(sounds(), "se001") << "the default sound of post_save";
}

TEST_F(system_menu_test, SavingOverASaveAsksWithBothTitlesAndTheNumber)
{
  SaveAndNotify(4, 0, true, -1, -1, {});
  ASSERT_TRUE(Slots().records[4].valid);
  ASSERT_TRUE(Lua("system_voice = { pre_save = function() heard = 'pre' end }"));
  int result = 0;
  sounds();
  // The save has not happened yet when this returns: with a question to ask, the callback gets its
  // result only once the box is answered, and -1 stands for a refusal.
  SaveAndNotify(4, 0, true, 0, 0, [&result](int r) { result = r; });
  ASSERT_NE(front_box(), nullptr);
  EXPECT_EQ(Global("heard"), "pre");
  EXPECT_EQ(sounds(), "se001");
  const std::vector<std::u16string> rows = row_texts(front_box()->menu());
  // The new title is on the first row and the number on the second, so the two are joined for the
  // search. Slot 4 is shown as 005.
  const std::u16string text = rows[0] + rows[1];
  EXPECT_NE(text.find(u"005"), std::u16string::npos) << "the slot number + 1";
  EXPECT_NE(rows[0].find(u"Chapter"), std::u16string::npos) << "the title of the save point";
  decide_row(*front_box(), row_of(front_box()->menu(), IDNO));
  EXPECT_EQ(result, -1);
  EXPECT_EQ(sounds(), "se002") << "once: the box itself is quiet";
}

TEST_F(system_menu_test, AQuickLoadAlwaysAsksAndAFailedLoadRestartsTheScenario)
{
  EXPECT_TRUE(ExecuteSaveLoadCommand(IDM_LOAD_FIRST, 1, -1));
  ASSERT_NE(front_box(), nullptr) << "slot 0 is empty, yet the load asks";
  decide_row(*front_box(), row_of(front_box()->menu(), IDYES));
  ASSERT_NE(front_box(), nullptr) << "the failure box";
  posted();
  // The restart is tied to answering the failure box, so the queue is emptied just before and any
  // restart command found afterwards comes from this answer.
  decide_row(*front_box(), 0);
  EXPECT_TRUE(posted_has(posted(), WM_COMMAND, IDM_RESTART_SCRIPT));
}

TEST_F(system_menu_test, ARestartAnsweredYesResetsTheScenarioAndEntersTheStartScript)
{
  // Entering the start script calls on these functions, so the test supplies bare ones;
  // _trial_exist_ answers true so that the label counts as present.
  WriteScriptFile("trial",
                  "function _trial_jump_(label) end\nfunction _trial_loop_(label) end\n"
                  "function _trial_exist_(label) return true end\n");
  // A variable set before the restart shows that the scenario was reset: it has to read 0
  // afterwards.
  SetScriptVariable("kept", 1);
  RequestRestart();
  ASSERT_NE(front_box(), nullptr);
  decide_row(*front_box(), row_of(front_box()->menu(), IDYES));
  EXPECT_TRUE(PageStack().empty());
  ASSERT_NE(GetScriptFrameName(0), nullptr);
  EXPECT_EQ(*GetScriptFrameName(0), u"trial");
  EXPECT_EQ(*GetScriptFrameLabel(0), "restart");
  EXPECT_EQ(GetScriptVariable("kept"), 0);
  // Exactly one script process may remain: the restarted script takes the place of the old one and
  // is not stacked on top of it.
  EXPECT_EQ(std::count_if(CProcess::Stack().begin(), CProcess::Stack().end(),
                          [](CProcess* p) { return p->Name() == "Script"; }),
            1);
}

TEST_F(system_menu_test, APostSaveHookThatAnswersTrueOrNothingSilencesTheSound)
{
  // A hook that returns no value at all silences the sound, but one that returns an explicit nil
  // does not, so the number of results matters as well as their truth. A hook that fails counts
  // like one that answers false.
  struct {
    const char* hook;
    const char* sound;
  } cases[] = {
      {"return true", ""}, {"", ""}, {"return false", "se001"}, {"return nil", "se001"}, {"error('broken')", "se001"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Lua(std::string("system_voice = { post_save = function() ") + c.hook + " end }"));
    sounds();
    SaveAndNotify(7, 0, false, -1, -1, {});
    EXPECT_EQ(sounds(), c.sound) << c.hook;
    Advance(2);
  }
}

TEST_F(system_menu_test, TwoClosesAskOnceButTwoTitleRequestsAskTwice)
{
  RequestQuit();
  RequestQuit();
  EXPECT_EQ(PageStack().size(), 1u);
  EXPECT_TRUE(IsQuitConfirmationOpen());
  // Clears the quit question first, so that the count below covers the two restart questions
  // alone.
  CloseAllPages();
  RequestRestart();
  RequestRestart();
  EXPECT_EQ(PageStack().size(), 2u);
}

TEST_F(system_menu_test, QuittingWaitsForTheFarewellBeforeTheQuitRequest)
{
  ASSERT_TRUE(Lua("system_voice = { post_quit = function() return true end }"));
  RequestQuit();
  posted();
  decide_row(*front_box(), row_of(front_box()->menu(), IDYES));
  const auto after = posted();
  // The positions in the list are compared because messages are taken in the order they were
  // posted: the wait has to be met before the quit request.
  const auto wait = std::find_if(after.begin(), after.end(), [](auto& m) { return m.first == WM_WAIT_REQUEST; });
  const auto quit = std::find_if(after.begin(), after.end(), [](auto& m) { return m.first == WM_QUIT_GAME; });
  ASSERT_NE(wait, after.end());
  ASSERT_NE(quit, after.end());
  EXPECT_LT(wait - after.begin(), quit - after.begin());
}

TEST_F(system_menu_test, SaveMenuFromAScriptOpensOnce)
{
  // Both calls run in one chunk, so the page opened by the first is still standing when the second
  // asks for another.
  ASSERT_TRUE(Lua("first = tostring(_SaveMenu()) second = tostring(_SaveMenu(true))"));
  EXPECT_EQ(Global("first"), "true");
  EXPECT_EQ(Global("second"), "false");
  EXPECT_FALSE(Lua("_LoadMenu(1)")) << "a surplus argument is refused";
}

// The interrupt save is the battle's own: a script's save of its slot,
// with or without the question, runs as the command of no slot and leaves
// the file as it was.
TEST_F(system_menu_test, AScriptsSaveNeverWritesTheInterruptSlot)
{
  const std::string interrupt = PackRecord(MakeRecord(u"Floor 3", {{"hp", 7}}, "BATTLE"));
  // The file number is the slot number plus one, so slot 110 lives in file 111.
  put(111, interrupt);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(Lua("_SaveGameFile(110, -1) _SaveGameFile(110, 1)"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log, "Slot 110 holds the interrupt save; a script does not write it."), 2) << log;
  // The test stands in for the window here. The low word of wparam is the command and the high
  // word the mode, where 0x7F00 becomes 1, 0x7F01 becomes -1 and anything else 0. Running the
  // commands matters: the scripts only post them, so an unwanted write could still happen at this
  // stage.
  for (const auto& [message, wparam] : posted()) {
    if (message != WM_COMMAND) continue;
    const uint32_t mode = uint32_t(wparam) >> 16;
    EXPECT_EQ(wparam & 0xFFFF, 0u);
    ExecuteSaveLoadCommand(UINT(wparam & 0xFFFF), mode == 0x7F00 ? 1 : mode == 0x7F01 ? -1 : 0, 0);
  }
  EXPECT_EQ(bytes(111), interrupt);
}

TEST(OverwriteQuestion, AReplacedTextCannotAskForMoreThanItIsGiven)
{
  // Only a number and two texts are on offer. In the second case the third %s finds nothing left
  // and stays as written, and so does %n, which is not a form the question knows. %03d pads 5 to
  // 005.
  struct {
    std::u16string pattern;
    std::u16string text;
  } cases[] = {
      {u"   『%s』を\r\n%03d『%s』に\r\n上書き保存します。よろしいですか？",
       u"   『new』を\r\n005『old』に\r\n上書き保存します。よろしいですか？"},
      {u"%s %d %s %s", u"new 5 old %s"},
      {u"%s %n", u"new %n"},
  };
  for (const auto& c : cases) EXPECT_EQ(OverwriteQuestion(c.pattern, u"new", 5, u"old"), c.text);
  EXPECT_EQ(OverwriteQuestion(std::u16string(5000, u'x'), u"", 1, u"").size(), 4095u) << "the buffer's size";
}

TEST_F(system_menu_test, AScriptFramePoppedUnderTheMenuEndsItsOwnProcess)
{
  // The new process puts itself on the stack, so the box opened next has its own process above it.
  CProcess* frame_process = new CProcess("Script");
  OpenMessageBox(true, u"q", nullptr, MB_OK, {});
  ASSERT_EQ(CProcess::Top()->Name(), "SystemMenu");
  OnScriptHostEvent(nullptr, ScriptEventPopped, 0, 0);
  EXPECT_EQ(CProcess::Top()->Name(), "SystemMenu") << "the menu stays";
  const std::vector<CProcess*>& stack = CProcess::Stack();
  // The pointer is only compared, not followed, since the event may already have destroyed the
  // process.
  EXPECT_EQ(std::find(stack.begin(), stack.end(), frame_process), stack.end());
}
