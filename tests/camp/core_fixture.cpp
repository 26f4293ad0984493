/*
 * Gives the camp tests a small game world and a way to drive and read the camp without a player.
 * SetUp writes the tables once, resets the store and puts its own input, pointer and sound
 * functions in place of the real ones. A test then moves time on through step, directly or by
 * frames and press, which updates and draws one frame. The readers at the end turn menus, message
 * boxes and drawn texts into plain vectors to compare. Pixels can be read only after a frame that
 * was really filled.
 */
#include "core_fixture.h"

#include "backends/text_startup.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "game_data/tdx_fixture.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"
#include "camp/camp_node.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "runtime/ui_sound.h"
#include "runtime/draw.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/menu.h"
#include "shell/draw_hooks.h"
#include "shell/process.h"

#include <cstring>

#include <epoxy/gl.h>

using namespace tobiro;

namespace core_world {

void install()
{
  // The tables are written on the first call alone; later tests in the process share them.
  static const bool installed = [] {
    using namespace fixture;
    tv_array config(120, tv());
    set_config_checks(config);
    write_data_file("btConfig", document(tv(config)));
    write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 1},
      {"id": 1001, "type": 1, "value_word": 1},
      {"id": 33554435, "type": 6},
      {"id": 33554433, "type": 6},
      {"id": 33554434, "type": 6},
      {"id": 134348031, "type": 6},
      {"id": 33554448, "type": 6, "kind_bits": 20, "item_flags": 1},
      {"id": 33554449, "type": 6},
      {"id": 33554450, "type": 7, "kind_bits": 1, "item_flags": 1},
      {"id": 33554464, "type": 6, "value_word": 30, "kind_bits": 10, "item_flags": 1},
      {"id": 33554465, "type": 10, "value_word": 50, "effect_code": 5, "effect_value": 1, "item_flags": 1},
      {"id": 33554466, "type": 7, "value_word": 100, "kind_bits": 1, "item_flags": 1},
      {"id": 33554467, "type": 10, "race_id": 553648224, "kind_bits": 9, "item_flags": 1}])");
    // Shop 5 is in both btShop and btExchange with different goods, so a test can tell which of
    // the two tables was read.
    write_table("btShop", "shop", R"([
      {"shop_id": 5, "goods": [33554434, 33554433, 0, 0]},
      {"shop_id": 7, "goods": [33554435, 33554434, 0, 0]},
      {"shop_id": 9, "goods": [33554464, 33554465, 0, 0]}])");
    write_table("btExchange", "shop", R"([{"shop_id": 5, "goods": [33554433, 0, 0, 0]}])");
    // Level 2 starts at 100 experience, and level 3 asks for the largest signed 32-bit value.
    write_table("btLevel", "level", R"([{"experience": 0}, {"experience": 0}, {"experience": 100},
                                        {"experience": 2147483647}])");
    using bt_text_fixture::array;
    std::vector<bt_text_fixture::member> texts = {
        {"1", "Yes"}, {"2", "No"}, {"31", "Go"}, {"32", "Back to the title?"}, {"33", "Bye."}};
    // These rows are arrays of four strings, unlike the single strings around them. The id is part
    // of the text, as in "row 34" and "no 34", so a wrong row shows itself in a failed comparison.
    for (int id = 34; id <= 94; ++id)
      texts.push_back(
          {std::to_string(id), array{"row " + std::to_string(id), "about", "", "no " + std::to_string(id)}});
    texts.push_back({"15", "none"});
    for (int id = 304; id <= 313; ++id) texts.push_back({std::to_string(id), "text " + std::to_string(id) + " %s"});
    std::vector<bt_text_fixture::member> actions;
    for (int id : {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12,  13,  14,  15,  50, 51,
                   52, 53, 54, 55, 56, 57, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109})
      actions.push_back({std::to_string(id), array{"action " + std::to_string(id), "about"}});
    for (const auto& [id, text] : {std::pair{131, "(nothing)"},
                                   {144, "carried %d/%d"},
                                   {145, "stored %d/%d"},
                                   {199, "(%d/%d)"},
                                   {200, "<%d/%d>"},
                                   {113, "money full"},
                                   {114, "no money"},
                                   {116, "no room"},
                                   {118, "at the top"},
                                   {119, "buy %d"},
                                   {120, "sell %d"},
                                   {121, "+%d"},
                                   {167, "not a weapon"},
                                   {170, "sell it"}})
      texts.push_back({std::to_string(id), text});
    const std::vector<bt_text_fixture::member> names = {
        {std::to_string(gem), "Gem"}, {std::to_string(relic), "Relic"}, {std::to_string(blade), "Blade"}};
    // The document has three groups: "0" for general texts, "1" for item names keyed by item id,
    // and "4" for the actions.
    write_data_file("btText", bt_text_fixture::document({{"0", texts}, {"1", names}, {"4", actions}}));
    return true;
  }();
  (void)installed;
}

// Builds an item without putting it in the store. The record is looked up here, so the unit table
// must have been written first.
data::item_t item(std::int32_t id, std::uint32_t flags, std::int32_t owner_or_count)
{
  data::item_t made;
  made.id = id;
  made.record = data::find_unitinf(id);
  made.flags = flags;
  made.owner_or_count = owner_or_count;
  return made;
}

}  // namespace core_world

void CampCore::SetUp()
{
  WidgetFixture::SetUp();
  text_engine::Initialize();
  install_world();
  battle::bt_text_release();
  // The reset comes before the players and the integer value are set, as it would wipe them.
  data::reset_store();
  data::game_data_store().exist.for_change() = {10, 20};
  data::set_integer_value(0, 10);
  // The pointer is reported as absent and warping does nothing, so the real mouse cannot disturb a
  // menu test.
  menu2::GetRootWidgets().read_pointer = [](POINT*) { return false; };
  menu2::GetRootWidgets().warp_pointer = [](POINT) {};
  // The recorder captures this fixture, so TearDown has to replace it before the fixture is gone.
  ui_sound::player() = [this](const char16_t* name) { sounds.emplace_back(name); };
  saved_input_ = g_input;
  g_input = &input_;
}

void CampCore::TearDown()
{
  while (CProcess* top = CProcess::Top()) top->Release();
  // Done after the processes are released, while the test's input and sound recorder are still in
  // place for whatever their release does.
  camp::focus_stack().clear();
  ui_sound::player() = [](const char16_t*) {};
  g_input = saved_input_;
  WidgetFixture::TearDown();
}

// Runs one whole frame: widgets and process are updated, then the process is drawn with the
// widgets over it. Without fill the drawing code still runs in full, but the rasterizer throws its
// output away, which saves time where no test looks at the picture.
void CampCore::step(double dt, bool fill)
{
  ++input_.poll_counter;
  menu2::CWidgets& root = menu2::GetRootWidgets();
  root.Update(dt);
  if (CProcess* top = CProcess::Top()) top->Update(dt);
  IDirect3DDevice9Ex* d = dev();
  if (!fill) glEnable(GL_RASTERIZER_DISCARD);
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  d->BeginScene();
  // The top process is asked for again, because the update may have ended it or put another on
  // top.
  if (CProcess* top = CProcess::Top()) top->Draw();
  root.Draw();
  RunTopLevelDrawHooks(false);
  d->EndScene();
  root.EndDrawFrame();
  if (!fill) glDisable(GL_RASTERIZER_DISCARD);
  last_frame_filled_ = fill;
  // Copied last, so that the next frame can tell a key just pressed from one still held.
  std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
}

void CampCore::frames(int n)
{
  // Only the last frame is filled, and only if the test asked for pixels: with frames(3) that is
  // the one where i is 2. With n of zero no frame runs.
  for (int i = 0; i < n; ++i) step(1.0 / 60, pixels_looked_at_ && i == n - 1);
}

// Takes two frames, one with the key down and one with it up, so a second press of the same key is
// seen as new.
void CampCore::press(int key)
{
  input_.keys[key] = 0x80;
  step(1.0 / 60, false);
  input_.keys[key] = 0;
  frame();
}

// A discarded frame leaves an older picture in the buffer, so a test could compare stale pixels
// without noticing. This marks the test as failed but does not stop it.
void CampCore::expect_filled() const
{
  EXPECT_TRUE(last_frame_filled_) << "the case reads pixels the last frame did not fill: call look_at_pixels() first";
}

std::uint32_t CampCore::pixel(int x, int y)
{
  expect_filled();
  return back_buffer_pixel(x, y);
}

std::vector<std::uint32_t> CampCore::screen()
{
  expect_filled();
  return back_buffer_picture();
}

back_buffer_copy CampCore::picture()
{
  expect_filled();
  return back_buffer_copy();
}

// The stack holds weak pointers, so null means either an empty stack or a top node that has
// already gone.
std::shared_ptr<camp::node_t> CampCore::top_node()
{
  const auto& stack = camp::focus_stack();
  return stack.empty() ? nullptr : stack.back().lock();
}

std::vector<std::u16string> CampCore::captions(camp::menu_node_t& node)
{
  std::vector<std::u16string> out;
  node.menu->for_each_item([&out, &node](const any::CAny&, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
    const std::u16string& sep = node.menu->separator();
    std::u16string text = label.text;
    // The separator is cut once from either end. If it were one space, " Go " would give "Go"; an
    // empty separator cuts nothing.
    if (text.starts_with(sep)) text.erase(0, sep.size());
    if (text.ends_with(sep)) text.erase(text.size() - sep.size());
    out.push_back(text);
    return true;
  });
  return out;
}

// Walks the menu as captions does, so index i here belongs to caption i. The payloads must be
// integers.
std::vector<std::int32_t> CampCore::payloads(camp::menu_node_t& node)
{
  std::vector<std::int32_t> out;
  node.menu->for_each_item([&out](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
    out.push_back(payload.AsInt());
    return true;
  });
  return out;
}

std::vector<std::pair<std::u16string, std::u16string>> CampCore::rows(camp::menu_node_t& node)
{
  std::vector<std::pair<std::u16string, std::u16string>> out;
  const std::u16string& sep = node.menu->separator();
  auto bare = [&sep](std::u16string text) {
    if (text.starts_with(sep)) text.erase(0, sep.size());
    if (text.ends_with(sep)) text.erase(text.size() - sep.size());
    return text;
  };
  node.menu->for_each_item([&](const any::CAny&, menu2::CMenu2Item& label, menu2::CMenu2Item* value) {
    // An entry without a value gives an empty string, so it looks the same as one whose value is
    // empty.
    out.emplace_back(bare(label.text), value ? bare(value->text) : u"");
    return true;
  });
  return out;
}

// Needs a running camp. The boxes keep the order in which the system owns them, which answer
// relies on to pick the last one.
std::vector<std::shared_ptr<Interface::msgbox_t>> CampCore::boxes()
{
  std::vector<std::shared_ptr<Interface::msgbox_t>> out;
  for (const auto& node : camp::running_system()->owned)
    if (auto box = std::dynamic_pointer_cast<Interface::msgbox_t>(node)) out.push_back(box);
  return out;
}

std::vector<std::u16string> CampCore::box_lines(Interface::msgbox_t& box)
{
  std::vector<std::u16string> out;
  // Only the first column of the box's list is read.
  for (const menu2::CMenu2Item& item : box.menu->list().columns[0].items) {
    std::u16string text = item.text;
    const std::u16string& sep = box.menu->separator();
    if (text.starts_with(sep)) text.erase(0, sep.size());
    if (text.ends_with(sep)) text.erase(text.size() - sep.size());
    out.push_back(text);
  }
  return out;
}

std::vector<std::u16string> CampCore::texts(draw::has_children_t& root)
{
  std::vector<std::u16string> out;
  root.pass([&out](draw::node_t& node) {
    if (auto* t = dynamic_cast<widget::font_text_t*>(&node)) out.push_back(t->text());
  });
  return out;
}

// Answers the last open box, or does nothing if there is none. The answer is written before the
// box is told to end, so that it is there when the result is read. The local vector keeps the box
// alive throughout. No frame runs here; the caller has to step on to see what follows.
void CampCore::answer(bool yes)
{
  const auto open = boxes();
  if (open.empty()) return;
  Interface::msgbox_t& box = *open.back();
  if (auto* query = dynamic_cast<Interface::query_msgbox_t*>(&box)) query->answer = yes;
  if (auto* notice = dynamic_cast<Interface::notice_msgbox_t*>(&box)) notice->answered = yes;
  box.suicide();
}
