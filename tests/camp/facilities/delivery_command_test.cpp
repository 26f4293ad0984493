// The delivery list's command row: refused with the reason, or asked about
// and carried out, and the list built again over what stayed behind.
#include <gtest/gtest.h>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/interface/msgbox.h"
#include "camp/facilities/camp_run.h"
#include "camp/facilities/delivery_box.h"
#include "camp/facilities/delivery_command.h"
#include "camp/facilities/facilities.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "camp/valets/valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Stands for the delivery list: one row, and a count of its builds.
class list_node_t : public menu_node_t {
 public:
  // The self pointer is supplied by pre_shared::make, which is why the fixture passes just the
  // system. Members are initialised before the constructor's body runs, so the build() here raises
  // builds from 0 to 1, and a new node already has its row.
  list_node_t(const std::shared_ptr<list_node_t>& self, system_t& system) : menu_node_t(self, system, {}) { build(); }
  void build() override
  {
    ++builds;
    open_menu_centred([](widget::menu::menu_t& menu, store_t&) { menu.add_item(u"row", any::CAny::FromInt(1), 0, 0); });
  }
  // Deciding the row does nothing; the tests call choose_delivery_command on the node themselves.
  void on_decide(menu2::CMenu2Item*, const any::CAny&) override {}
  int builds = 0;
};

// Puts a list node on top of a running camp and calls the delivery command on it. A test stocks
// the two stored lists, chooses the command, answers the box that opens, and then compares the
// sounds, the box texts, the build count and what remains in the delivery box.
class DeliveryCommand : public CampValets {
 protected:
  void SetUp() override
  {
    CampValets::SetUp();
    ASSERT_TRUE(run_camp(std::make_shared<delivery_t>()));
    frames(3);
    // Needs the system that run_camp has just started. The member keeps the node alive, so its
    // build count can be read throughout a test.
    list = pre_shared::make<list_node_t>(*running_system());
    frame();
    sounds.clear();
  }
  // Replaces the entries of both lists but sets a capacity for the storage alone; the delivery box
  // keeps the one it has.
  static void stock(std::uint32_t storage_capacity, std::vector<data::item_t> storage, std::vector<data::item_t> box)
  {
    data::game_data_store_t& store = data::game_data_store();
    data::item_list_t& s = data::item_section_for_change(store.strage);
    s.capacity = storage_capacity;
    s.items = std::move(storage);
    data::item_section_for_change(store.delivery).items = std::move(box);
  }
  static data::item_t herbs(std::int32_t count)
  {
    data::item_t item(data::find_unitinf(valet_world::herb), 2);
    item.set_count(count);
    return item;
  }
  static data::item_t sword() { return data::item_t(data::find_unitinf(valet_world::sword), 2); }
  static std::size_t box_size() { return data::item_section_get(data::game_data_store().delivery).items.size(); }
  std::vector<std::u16string> last_box_lines()
  {
    const auto open = boxes();
    // With no box open the result is empty, so a missing notice shows up as a failed comparison
    // and not as a read past the end.
    return open.empty() ? std::vector<std::u16string>{} : box_lines(*open.back());
  }
  std::u16string question()
  {
    const auto open = boxes();
    // A question's text is the header of its first column, unlike a notice, whose lines are read
    // through box_lines.
    return open.empty() ? u"" : open.back()->menu->list().columns[0].header.text;
  }

  std::shared_ptr<list_node_t> list;
};

TEST_F(DeliveryCommand, ARowThatCannotMoveAnythingIsRefusedWithItsReason)
{
  struct Case {
    const char* name;
    std::vector<data::item_t> storage;
    std::vector<data::item_t> box;
    const char16_t* notice;
  };
  // The storage holds one entry at most. In the first case that entry is free, so the empty box is
  // the one reason to refuse. In the second a full stack of ten takes it, and neither the sword
  // nor the two herbs can go in.
  const Case cases[] = {
      {"empty box", {}, {}, u"Box empty"},
      {"full storage", {herbs(10)}, {sword(), herbs(2)}, u"Storage full"},
  };
  for (const Case& c : cases) {
    stock(1, c.storage, c.box);
    EXPECT_FALSE(stored_delivery_state().enabled()) << c.name;
    // A refused command can still be chosen; it answers with se003 and the reason, and asks no
    // question.
    choose_delivery_command(*list);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"})) << c.name;
    EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{c.notice})) << c.name;
    // Closes the notice so that the next case finds its own box last. The sound log is emptied
    // after this, not before, to drop anything the closing played.
    answer(true);
    sounds.clear();
  }
}

TEST_F(DeliveryCommand, WhatFitsMovesAndTheRestStays)
{
  struct Case {
    const char* name;
    std::uint32_t capacity;
    const char16_t* question;
    std::size_t left;
    const char16_t* notice;
  };
  // The three herbs join the four in either case. With capacity 5 both swords find an entry, and 3
  // of 5 are used. With capacity 2 one sword takes the second entry and the other stays, which
  // changes both the question and the closing notice.
  const Case cases[] = {
      {"room for all", 5, u"Move all?", 0, u"All moved"},
      {"room for part", 2, u"Move some?", 1, u"Some moved"},
  };
  for (const Case& c : cases) {
    stock(c.capacity, {herbs(4)}, {herbs(3), sword(), sword()});
    // The same node serves both cases, so the count is taken anew and compared by its growth.
    const int builds = list->builds;
    choose_delivery_command(*list);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"})) << c.name;
    EXPECT_NE(question().find(c.question), std::u16string::npos) << c.name;
    // Asking moves nothing yet: the stacks and swords are all still in the box while the question
    // is open.
    EXPECT_EQ(box_size(), 3u) << c.name;
    answer(true);
    EXPECT_EQ(box_size(), c.left) << c.name;
    // Saying yes builds the list once, so that it shows what stayed behind, and opens the notice.
    EXPECT_EQ(list->builds, builds + 1) << c.name;
    EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{c.notice})) << c.name;
    answer(true);
    sounds.clear();
  }
}

TEST_F(DeliveryCommand, SayingNoMovesNothing)
{
  // Everything would fit here, so the two entries stay because of the answer and not for lack of
  // room.
  stock(5, {}, {herbs(3), sword()});
  choose_delivery_command(*list);
  answer(false);
  EXPECT_EQ(box_size(), 2u);
  // After a no, the question closes and no result notice follows.
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
