// The camp's list host driven by a small plug-in over the storage: pages,
// the organize row under each sort mode, the empty list, the results of
// rows, the cursor after the last page went, number keys, item rows and
// the battle's form of the host.
#include <gtest/gtest.h>

#include "game_data/autosave_mark.h"
#include "game_data/record_queries.h"
#include "game_data/interface/msgbox.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/item_rows.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/lists/itemlike_submenu.h"
#include "camp/lists/packed_plugin.h"
#include "camp/lists/register_shortcut_menu.h"
#include "camp/core_fixture.h"
#include "foundation/utf_text.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/menu.h"
#include "shell/settings.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Overrides only the battle query and leaves the rest of camp_io_t as it is. A case gets the
// battle form of the host by passing this to start() before it calls open().
struct battle_io : camp_io_t {
  bool in_battle() override { return true; }
};

// What the test plug-in answers and what its rows saw.
struct knobs_t {
  std::int32_t answer = 0;
  // Returned by on_leave(). With -2 a row answer of 2 closes the list, while with 0 the list stays
  // open.
  std::int32_t leave = -2;
  std::int32_t policy = 0;
  bool disabled = false;
  bool back = true;
  bool header = false;
  bool locked = false;
  bool selects = false;
  bool registers = false;
  // Holds list indices, not menu rows. With an organize row on top, choosing row 2 records index
  // 1.
  std::vector<std::int32_t> chosen;
};

// Each row points at the fixture's knobs instead of copying them, so a change made after the rows
// were built still reaches them. A clone copies the pointer too, so its choices land in the same
// `chosen` vector.
class test_row : public packed_items_item_data_t {
 public:
  test_row(system_t& system, const data::item_t& item, data::item_section_t* list, std::int32_t index, knobs_t& k)
      : packed_items_item_data_t(system, item, list, index), knobs(&k)
  {
  }
  bool enabled() const override { return !knobs->disabled; }
  void balloon_parts(parts_t& parts) const override { item_parts(parts, 1); }
  std::int32_t on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const override
  {
    knobs->chosen.push_back(index);
    return knobs->answer;
  }
  std::unique_ptr<itemlike_data_t> clone() const override { return std::make_unique<test_row>(*this); }

  knobs_t* knobs;
};

class test_plugin : public packed_itemlike_plugin_t {
 public:
  // Lists the same storage section that stored() changes, so a case fills the list through
  // stored() before it opens the host.
  test_plugin(system_t& system, knobs_t& k)
      : packed_itemlike_plugin_t(system, &data::game_data_store().strage), knobs(&k)
  {
  }
  std::u16string title() override { return u"Test"; }
  // No text means no header row. With a header, the rows below it move down by one, which the
  // empty list case relies on.
  maybe_text_t header_label() override { return knobs->header ? maybe_text_t(u"Head") : std::nullopt; }
  std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item, std::int32_t index) override
  {
    return std::make_unique<test_row>(*system, item, list, index, *knobs);
  }
  bool has_back_row() override { return knobs->back; }
  bool digit_selects() override { return knobs->selects; }
  bool digit_registers() override { return knobs->registers; }
  std::int32_t organize_policy() override { return knobs->policy; }
  bool organize_locked() override { return knobs->locked; }
  std::int32_t on_leave(const inputter::state_t&) override { return knobs->leave; }

  knobs_t* knobs;
};

// A list that cannot be organized.
class plain_plugin : public itemlike_plugin_t {
 public:
  using itemlike_plugin_t::itemlike_plugin_t;
  std::u16string title() override { return u"Plain"; }
  // Adds a single example line and no organize row, so a case has to hand the organize payload to
  // on_decide itself.
  void build_rows(widget::menu::menu_t& menu, itemlike_menu_t&) override
  {
    add_itemlike_row(menu, std::make_unique<itemlike_example_data_t>(0, u"line"));
  }
};

// Goes through the for_change accessor to get a list that may be written. An open host does not
// follow such a change until it is rebuilt.
std::vector<data::item_t>& stored() { return data::item_section_for_change(data::game_data_store().strage).items; }

// Stacks of gems counting 1, 2, 3...
void store_gems(int n)
{
  // Rising counts are the reverse of the sorted order, which puts bigger stacks first, so an
  // unwanted sort would show.
  for (int i = 1; i <= n; ++i) stored().push_back(core_world::item(core_world::gem, 0, i));
}

class CampLists : public CampCore {
 protected:
  void SetUp() override
  {
    CampCore::SetUp();
    // Mode 2 shows the organize row in and out of battle without Shift. The row numbers in most
    // cases rest on it: row 0 organizes and the items begin at row 1.
    settings::BtlSortMode = 2;
  }
  void TearDown() override
  {
    // The camp has to end while the base fixture still stands, because finish() runs frames.
    finish();
    CampCore::TearDown();
  }
  void start(std::shared_ptr<io_t> io = std::make_shared<camp_io_t>())
  {
    // A failed ASSERT leaves only this helper, not the calling test. The frame after it lets the
    // command menu reach the top of the focus stack before it is read.
    ASSERT_EQ(start_camp_process(std::move(io), std::make_shared<storage_t>()), 1);
    frame();
    command = std::dynamic_pointer_cast<menu_node_t>(top_node());
    ASSERT_TRUE(command);
  }
  std::shared_ptr<itemlike_menu_t> open(std::unique_ptr<itemlike_plugin_t> plugin = nullptr)
  {
    // Starts an ordinary camp only when the case has not started one, so a battle case calls
    // start() first. The default plug-in is made afterwards because it needs the running system; a
    // case that brings its own plug-in must already have a camp running.
    if (!command) start();
    if (!plugin) plugin = std::make_unique<test_plugin>(*running_system(), knobs);
    std::shared_ptr<itemlike_menu_t> host = make_itemlike_menu(*running_system(), command->lineage, std::move(plugin));
    frame();
    return host;
  }
  static std::u16string title_right(itemlike_menu_t& host) { return host.menu->list().columns[1].header.text; }
  static std::int32_t cursor(itemlike_menu_t& host) { return host.menu->list().GetCursor().row; }
  // Chooses the row as the player would.
  static void choose(itemlike_menu_t& host, int row)
  {
    menu2::CMenu2Item* item = host.menu->list().GetItem({0, row});
    // The payload is copied before the call because on_decide may rebuild or close the menu that
    // holds it. Calling on_decide directly also reaches rows the cursor would skip, such as the
    // empty line.
    const any::CAny payload = *host.menu->payload_of(item);
    host.on_decide(item, payload);
  }
  // The test's own pointer keeps the host alive after it closes, so the released menu is the sign
  // to look for.
  bool closed(const std::shared_ptr<itemlike_menu_t>& host) const { return host->menu == nullptr; }
  // Ends the camp and starts the next case afresh.
  void finish()
  {
    // Clearing this makes the next open() start a new camp.
    command.reset();
    // Walks a copy of the focus stack, since closing a lineage can change the stack during the
    // loop. Entries whose node has already gone fail to lock and are passed over.
    for (const std::weak_ptr<node_t>& entry : std::vector(focus_stack()))
      if (const std::shared_ptr<node_t> node = entry.lock()) node->close_lineage();
    // The camp needs frames to wind down. The limit of ten keeps a camp that will not end from
    // hanging the run.
    for (int i = 0; i < 10 && running_system(); ++i) frame();
    // The reset comes first, as it would wipe the values written below it.
    data::reset_store();
    data::game_data_store().exist.for_change() = {10, 20};
    data::set_integer_value(0, 10);
    settings::BtlSortMode = 2;
    input_.keys[vk::LSHIFT] = 0;
    // Assigning in place keeps the address of knobs the same, so pointers taken to it stay valid.
    knobs = {};
    sounds.clear();
  }

  knobs_t knobs;
  std::shared_ptr<menu_node_t> command;
};

TEST_F(CampLists, TwentyOneItemsMakeThreePagesTurnedByTheArrowKeys)
{
  // Ten items fit on a page, so 21 make pages of 10, 10 and 1.
  store_gems(21);
  std::shared_ptr<itemlike_menu_t> host = open();
  EXPECT_EQ(host->plugin().page_count(), 3);
  EXPECT_EQ(title_right(*host), u"<1/3>");
  EXPECT_EQ(captions(*host).size(), 12u);  // organize row, ten items, back row

  press(vk::LEFT);  // from the first page to the last
  // Takes the host from the top of the focus stack again, so the checks read whichever one is in
  // front after the turn. page() counts from 0 while the title counts from 1: page 2 reads <3/3>.
  host = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  EXPECT_EQ(host->plugin().page(), 2);
  EXPECT_EQ(title_right(*host), u"<3/3>");
  EXPECT_EQ(captions(*host), (std::vector<std::u16string>{u"{00}{00}row 51", u"{00}{00}Gem", u"{00}{00}row 43"}));

  press(vk::RIGHT);  // past the last page to the first
  EXPECT_EQ(host->plugin().page(), 0);
  // With true as the second argument turn_page only tells whether a turn is possible and the page
  // stays put. With false it turns, wrapping here from page 0 to page 2. A step of 0 is no turn
  // and answers false.
  EXPECT_TRUE(host->plugin().turn_page(-1, true));
  EXPECT_EQ(host->plugin().page(), 0);
  host->plugin().turn_page(-1, false);
  EXPECT_TRUE(host->plugin().turn_page(1, true));
  EXPECT_EQ(host->plugin().page(), 2);
  EXPECT_FALSE(host->plugin().turn_page(0, false));
}

TEST_F(CampLists, OnePageReadsItsOwnTitle)
{
  // Exactly ten items is the upper edge of one page: an eleventh would start a second. The title
  // then uses round brackets instead of angle ones.
  store_gems(10);
  std::shared_ptr<itemlike_menu_t> host = open();
  EXPECT_EQ(host->plugin().page_count(), 1);
  EXPECT_EQ(title_right(*host), u"(1/1)");
  // An answer of 0 means the host refuses the input, here because there is no other page to turn
  // to; -1 lets it through.
  EXPECT_EQ(host->refuse_input(std::int32_t(menu2::Input_ID::Right), false), 0);
  // The page inputs of the paired keys stay the menu node's.
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  input_.keys[vk::NEXT] = 0x80;
  EXPECT_EQ(host->refuse_input(std::int32_t(menu2::Input_ID::PageUp), false), -1);
  // finish() releases only Shift, so this case has to release its own key.
  input_.keys[vk::NEXT] = 0;
}

TEST_F(CampLists, ItemRowsShowCountsOwnersAndWhetherTheyMayGoOnANumberKey)
{
  start();
  struct Case {
    const char* what;
    data::item_t item;
    // Compared as a prefix, so the rest of the label may vary. For the unappraised rows this
    // checks only the leading marks, not the text after them.
    std::u16string label;
    maybe_text_t value;
    bool registrable;
  };
  const Case cases[] = {
      {"a stackable kind shows one", core_world::item(core_world::gem, 0, 1), u"{00}{00}Gem", u"x1", true},
      {"a kind that does not stack shows no count", core_world::item(core_world::relic, 0x10, 1), u"{00}{00}Relic",
       std::nullopt, true},
      {"a larger stack of it does", core_world::item(core_world::relic, 0x10, 3), u"{00}{00}Relic", u"x3", true},
      {"unappraised", core_world::item(core_world::relic, 0x08, 1), u"{00}{00}", std::nullopt, false},
      {"appraisal left to an unknown kind", core_world::item(core_world::relic, 0, 1), u"{00}{00}", std::nullopt,
       false},
      {"worn by nobody", core_world::item(core_world::blade, 0x01, 0), u"{00}{00}Blade", std::nullopt, true},
      {"no kind record", core_world::item(0x7000, 0, 1), u"{00}", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // The row is built straight from the item with no list behind it, so its texts are tested
    // without opening a host.
    const test_row row(*running_system(), c.item, nullptr, 0, knobs);
    EXPECT_TRUE(row.label().starts_with(c.label)) << c.what << ": " << u16_to_utf8(row.label());
    EXPECT_EQ(row.value_text(), c.value) << c.what;
    EXPECT_EQ(row.registrable(), c.registrable) << c.what;
  }
}

TEST_F(CampLists, TheSortModeDecidesTheOrganizeRow)
{
  struct Case {
    const char* what;
    std::int32_t mode;
    bool battle, shift, locked;
    std::int32_t policy;
    bool row_shown, sorted;
  };
  // Shift brings the row up in modes 0 and 3, and in mode 3 it also holds back the automatic sort.
  // Policy 2 lets that sort run even on a locked list.
  const Case cases[] = {
      {"mode 0", 0, false, false, false, 0, false, false},
      {"mode 0 with Shift", 0, false, true, false, 0, true, false},
      {"mode 1 outside battle", 1, false, false, false, 0, true, false},
      {"mode 1 in battle", 1, true, false, false, 0, false, false},
      {"mode 2", 2, true, false, false, 0, true, false},
      {"mode 3 sorts", 3, false, false, false, 0, false, true},
      {"mode 3 with Shift", 3, false, true, false, 0, true, false},
      {"mode 3 leaves a locked list", 3, false, false, true, 0, false, false},
      {"mode 3 sorts a locked list whose policy says so", 3, false, false, true, 2, false, true},
  };
  for (const Case& c : cases) {
    // Two stacks of one kind counting 1 and 4: sorting puts the bigger first, so the first count
    // reads 4 if the list was sorted and 1 if it was left alone.
    stored() = {core_world::item(core_world::gem, 0, 1), core_world::item(core_world::gem, 0, 4)};
    // The settings, knobs and Shift go in before open(), because opening builds the rows and in
    // mode 3 sorts the list.
    settings::BtlSortMode = c.mode;
    knobs.locked = c.locked;
    knobs.policy = c.policy;
    input_.keys[vk::LSHIFT] = c.shift ? 0x80 : 0;
    start(c.battle ? std::make_shared<battle_io>() : std::make_shared<camp_io_t>());
    std::shared_ptr<itemlike_menu_t> host = open();
    const std::vector<std::u16string> rows = captions(*host);
    EXPECT_EQ(!rows.empty() && rows[0] == u"{00}{00}row 51", c.row_shown) << c.what;
    EXPECT_EQ(stored()[0].owner_or_count, c.sorted ? 4 : 1) << c.what;
    // Lets go of the host before the camp ends, so the test does not keep it alive into the next
    // case.
    host.reset();
    finish();
  }
}

TEST_F(CampLists, TheOrganizeRowSortsAndKeepsTheCursor)
{
  stored() = {core_world::item(core_world::gem, 0, 1), core_world::item(core_world::gem, 0, 4)};
  std::shared_ptr<itemlike_menu_t> host = open();
  // Row 0 is the organize row under mode 2. The sort is visible at once in the storage, but the
  // cursor is read only after a frame.
  choose(*host, 0);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_EQ(stored()[0].owner_or_count, 4);
  frame();
  EXPECT_EQ(cursor(*host), 0);
  EXPECT_EQ(host->menu->list().GetItem({0, 0})->colors[0], 0xFF40FF80u);

  sounds.clear();
  std::shared_ptr<itemlike_menu_t> plain = open(std::make_unique<plain_plugin>(*running_system()));
  // This list has no organize row to choose, so the payload is passed by hand with no item. The
  // host refuses with se003 and stays open.
  plain->on_decide(nullptr, any::CAny::FromInt(itemlike_organize_row));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_FALSE(closed(plain));
}

TEST_F(CampLists, AnEmptyListShowsItsLineAndLeavesWithBack)
{
  knobs.header = true;
  std::shared_ptr<itemlike_menu_t> host = open();
  EXPECT_EQ(captions(*host), (std::vector<std::u16string>{u"Head", u"{00}{00}(nothing)", u"{00}{00}row 43"}));
  // The header takes row 0, so the empty line is row 1. No organize row appears although mode 2
  // would show one.
  const menu2::CMenu2Item& empty = *host->menu->list().GetItem({0, 1});
  EXPECT_EQ(empty.colors[0], 0xFFA0A0A0u);
  EXPECT_TRUE(empty.flags & menu2::kItemSkipped);
  // The cursor skips this line, yet deciding on it acts as leaving: it plays se002 and closes the
  // list.
  choose(*host, 1);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se002"}));
  EXPECT_TRUE(closed(host));
}

TEST_F(CampLists, InBattleTheBackRowIsACloseButtonAndTheEmptyLineHasNoPrefix)
{
  start(std::make_shared<battle_io>());
  std::shared_ptr<itemlike_menu_t> host = open();
  EXPECT_EQ(captions(*host), (std::vector<std::u16string>{u"(nothing)"}));
  // With no back row the empty line is the only row, so it must stay reachable by the cursor.
  EXPECT_FALSE(host->menu->list().GetItem({0, 0})->flags & menu2::kItemSkipped);
  host->menu->on_cancel(inputter::state_t{}, nullptr, nullptr, true);  // the close button
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se002"}));
  EXPECT_TRUE(closed(host));
}

TEST_F(CampLists, TheResultOfARowKeepsRebuildsOrClosesTheList)
{
  struct Case {
    const char* what;
    std::int32_t answer, leave;
    bool disabled;
    bool open;
    std::vector<std::u16string> sounds;
  };
  // The disabled case answers 2 on purpose: if the row were asked at all, the list would close and
  // `chosen` would not be empty.
  const Case cases[] = {
      {"0 keeps", 0, -2, false, true, {}},
      {"1 rebuilds", 1, -2, false, true, {}},
      {"2 closes", 2, -2, false, false, {}},
      {"leaving may keep it open", 2, 0, false, true, {}},
      {"a disabled row is refused", 2, -2, true, true, {u"se003"}},
  };
  for (const Case& c : cases) {
    store_gems(3);
    knobs.answer = c.answer;
    knobs.leave = c.leave;
    knobs.disabled = c.disabled;
    std::shared_ptr<itemlike_menu_t> host = open();
    choose(*host, 2);
    EXPECT_EQ(!closed(host), c.open) << c.what;
    EXPECT_EQ(sounds, c.sounds) << c.what;
    EXPECT_EQ(knobs.chosen, c.disabled ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{1}) << c.what;
    host.reset();
    finish();
  }
}

TEST_F(CampLists, LosingTheLastPageLeavesTheCursorOnTheNewLastItem)
{
  store_gems(21);
  std::shared_ptr<itemlike_menu_t> host = open();
  // Turning back from page 0 wraps to the last page, where item 21 stands alone on row 1.
  host->plugin().turn_page(-1, false);
  frame();
  host->menu->request_cursor_row(1);
  frame();
  // Leaves 20 items and two pages, so the page being shown is gone. The rebuild falls back to page
  // 1 and puts the cursor on row 10, its tenth item after the organize row.
  stored().pop_back();
  host->rebuild();
  frame();
  EXPECT_EQ(host->plugin().page(), 1);
  EXPECT_EQ(host->plugin().page_count(), 2);
  EXPECT_EQ(title_right(*host), u"<2/2>");
  EXPECT_EQ(cursor(*host), 10);
}

TEST_F(CampLists, ARebuildPutsTheCursorBackOnAnItemRow)
{
  store_gems(3);
  std::shared_ptr<itemlike_menu_t> host = open();
  struct Case {
    std::int32_t index, row;
  };
  // With three items the rows are organize 0, items 1 to 3 and back 4. A wanted row 4 is therefore
  // pulled up to 3, while -1, meaning no row, is passed through.
  for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{4, 3}, Case{-1, -1}})
    EXPECT_EQ(host->plugin().restore_cursor(*host, false, c.index), c.row) << c.index;
  // With true as the second argument, -1 gives the last item row instead.
  EXPECT_EQ(host->plugin().restore_cursor(*host, true, -1), 3);
}

TEST_F(CampLists, NumberKeysChooseOrRegisterTheRow)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  store_gems(3);
  knobs.selects = true;
  std::shared_ptr<itemlike_menu_t> host = open();
  press('3');  // the third row: the second item
  EXPECT_EQ(knobs.chosen, (std::vector<std::int32_t>{1}));
  host.reset();
  // Resets the knobs as well, so `selects` is off again when the registering cases begin.
  finish();

  struct Case {
    const char* what;
    std::int32_t item;
    const char16_t* sound;
  };
  const Case cases[] = {
      {"an unappraised item may not go on a number key", core_world::relic, u"se003"},
      {"the registration menu opens", core_world::gem, u"se001"},
  };
  for (const Case& c : cases) {
    stored() = {core_world::item(c.item, c.item == core_world::relic ? 0x08 : 0, 1)};
    knobs.registers = true;
    std::shared_ptr<itemlike_menu_t> registering = open();
    registering->menu->request_cursor_row(1);
    frame();
    press('5');
    EXPECT_EQ(sounds, (std::vector<std::u16string>{c.sound})) << c.what;
    const auto opened = std::dynamic_pointer_cast<register_shortcut_menu_t>(top_node());
    // A refused key leaves the list on top, so the cast gives null and the check reads -1. Key 5
    // is index 4, as number_index counts from 0.
    EXPECT_EQ(opened ? opened->registration().number_index : -1, c.item == core_world::gem ? 4 : -1) << c.what;
    registering.reset();
    finish();
  }
}

}  // namespace

namespace {

// Commands tagged with a unit kind; every command answers with `answer`.
class test_commands : public itemlike_submenu_ex2 {
 public:
  test_commands(const std::shared_ptr<test_commands>& self, system_t& system, const lineage_t& lineage,
                const itemlike_data_t& chosen, std::int32_t answer_)
      : itemlike_submenu_ex2(self, system, lineage, chosen), answer(answer_)
  {
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's build().
    build();
  }
  void build() override
  {
    open_menu_centred([](widget::menu::menu_t& menu, store_t&) {
      // The payload pairs unit kind 10 with text id 90. Deciding on the item passes both to
      // run_command, which keeps them in `seen`.
      menu.add_item(u"command", any::CAny::FromObject(race_with<std::int32_t>{10, 90}), 0xFFFFFFFFu, 0);
    });
  }
  std::int32_t run_command(std::int32_t race, std::int32_t text_id, const inputter::state_t&, bool) override
  {
    seen = {race, text_id};
    return answer;
  }

  std::int32_t answer;
  std::pair<std::int32_t, std::int32_t> seen;
};

TEST_F(CampLists, ACommandOfARowAsksForASaveOrExplainsWhyNothingHappened)
{
  start();
  const itemlike_example_data_t chosen(0, u"row");
  struct Case {
    std::int32_t answer;
    bool open, autosave, notice;
  };
  // Answer 2 closes the menu and asks for a save. Answer 7 also asks for a save but stays open
  // with a notice, and -1 only gives the notice.
  for (const Case& c : {Case{2, false, true, false}, Case{7, true, true, true}, Case{-1, true, false, true}}) {
    // The flag is global, so each case clears it first and the test clears it again at the end.
    battle::autosave_pending = 0;
    auto menu = pre_shared::make<test_commands>(*running_system(), command->lineage, chosen, c.answer);
    menu->on_decide(nullptr, *menu->menu->payload_of(menu->current_item()));
    EXPECT_EQ(menu->seen, (std::pair<std::int32_t, std::int32_t>{10, 90}));
    EXPECT_EQ(menu->menu != nullptr, c.open) << c.answer;
    EXPECT_EQ(battle::autosave_pending != 0, c.autosave) << c.answer;
    std::vector<std::u16string> notices;
    // The notice is not returned to the caller, so it is looked for among the nodes the system
    // owns.
    for (const auto& node : running_system()->owned)
      if (auto box = std::dynamic_pointer_cast<Interface::msgbox_t>(node)) {
        notices.push_back(box->menu->list().columns[0].items[0].text);
        box->suicide();
      }
    EXPECT_EQ(notices.size(), c.notice ? 1u : 0u) << c.answer;
    if (c.notice) EXPECT_NE(notices[0].find(u"no 90"), std::u16string::npos);
    // Closes the menus that the answer left open, so they do not reach the next case.
    menu->suicide();
  }
  battle::autosave_pending = 0;
}

}  // namespace
