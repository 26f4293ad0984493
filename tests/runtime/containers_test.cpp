/*
 * Exercises the node containers: advancers visited in order, inputters with a focus, and owner
 * lists whose nodes can end themselves. The nodes append their names to a shared string, so one
 * comparison shows both who was visited and in what sequence. Containers don't keep advancers
 * alive; the tests hold the shared pointers, and dropping one is how a node leaves. Changes made
 * from inside a running pass are tested through a callback on the node.
 */
#include "runtime/advancer.h"
#include "runtime/inputter.h"
#include "runtime/suicider.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <vector>
#include <string>

using namespace tobiro;

namespace {

// log is a reference, so the string has to outlive the node. The name is written before the
// callback runs, so a nested pass logs after its caller.
struct step : advancer::node_t {
  step(int order_, std::string name_, std::string& log_) : name(std::move(name_)), log(log_) { order = order_; }
  void advance(const inputter::state_t&) override
  {
    log += name;
    if (on_advance) on_advance();
  }
  std::string name;
  std::string& log;
  std::function<void()> on_advance;
};

struct feeder : inputter::node_t {
  feeder(std::string name_, std::string& log_) : name(std::move(name_)), log(log_) {}
  void input(inputter::state_t& state) override
  {
    log += name;
    // During its call a node finds itself as the state's receiver.
    EXPECT_EQ(state.receiver.lock().get(), this);
  }
  std::string name;
  std::string& log;
};

// Records each notice: false when the node ended itself, true when its owner released the whole
// list.
struct owned_node : suicider::node_t, suicider::has_on_suicide {
  void on_suicide(bool all) override { told.push_back(all); }
  std::vector<bool> told;
};

}  // namespace

TEST(Containers, AdvancersRunByOrderAndKeepAddOrderAmongEquals)
{
  std::string log;
  advancer::container_t c;
  auto b = std::make_shared<step>(2, "b", log);
  auto a1 = std::make_shared<step>(1, "1", log);
  auto a2 = std::make_shared<step>(1, "2", log);
  c.add(b);
  c.add(a1);
  c.add(a2);
  c.advance_pass({});
  EXPECT_EQ(log, "12b");
}

TEST(Containers, ReleaseDuringThePassSkipsTheNodeAndFreesItsEntry)
{
  std::string log;
  advancer::container_t c;
  auto first = std::make_shared<step>(0, "a", log);
  auto second = std::make_shared<step>(1, "b", log);
  auto third = std::make_shared<step>(2, "c", log);
  c.add(first);
  c.add(second);
  c.add(third);
  // The first node drops the second, which the pass has yet to reach. Its entry expires and is
  // removed in the same pass, leaving 2 of 3.
  first->on_advance = [&] { second.reset(); };
  c.advance_pass({});
  EXPECT_EQ(log, "ac");
  EXPECT_EQ(c.size(), 2u);
}

TEST(Containers, NodesAddedDuringTheOutermostPass)
{
  std::string log;
  advancer::container_t c;
  auto a = std::make_shared<step>(5, "a", log);
  auto z = std::make_shared<step>(6, "z", log);
  c.add(a);
  c.add(z);
  std::shared_ptr<step> added;
  a->on_advance = [&] {
    added = std::make_shared<step>(0, "e", log);
    c.add(added);
    // Cleared so that the later passes don't add another node.
    a->on_advance = nullptr;
  };
  c.advance_pass({});
  EXPECT_EQ(log, "aze") << "visited later in the same pass";
  log.clear();
  c.advance_pass({});
  EXPECT_EQ(log, "eaz") << "re-sorted before the next pass";

  // The last entry's successor was taken before its call.
  std::shared_ptr<step> after_last;
  z->on_advance = [&] {
    after_last = std::make_shared<step>(9, "l", log);
    c.add(after_last);
    z->on_advance = nullptr;
  };
  log.clear();
  c.advance_pass({});
  EXPECT_EQ(log, "eaz");
}

TEST(Containers, NestedPassVisitsButDoesNotUnlink)
{
  std::string log;
  advancer::container_t c;
  auto a = std::make_shared<step>(0, "a", log);
  auto b = std::make_shared<step>(1, "b", log);
  auto d = std::make_shared<step>(2, "d", log);
  c.add(a);
  c.add(b);
  c.add(d);
  c.advance_pass({});
  log.clear();
  bool nested = false;
  a->on_advance = [&] {
    // The nested pass visits this node again; without the flag it would start passes without end.
    if (nested) return;
    nested = true;
    b.reset();
    c.advance_pass({});
  };
  c.advance_pass({});
  // The outer pass logs a, the nested one a and d, then the outer one goes on to d.
  EXPECT_EQ(log, "aadd") << "the nested pass skipped the expired node";
  EXPECT_EQ(c.size(), 2u) << "the outer pass unlinked it";
}

TEST(Containers, ListTooLong)
{
  const uint32_t saved = ptr_container::max_entries;
  // The limit is shared by all containers and is put back at the end for the tests that follow.
  // Adding the same node twice makes two entries, so the third add goes over the limit of 2.
  ptr_container::max_entries = 2;
  std::string log;
  advancer::container_t c;
  auto a = std::make_shared<step>(0, "a", log);
  c.add(a);
  c.add(a);
  try {
    c.add(a);
    ADD_FAILURE() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "list too long");
  }
  ptr_container::max_entries = saved;
}

TEST(Containers, InputtersKeepTheirOrderAndTheFocusIsFedFirst)
{
  std::string log;
  inputter::container_t c;
  auto a = std::make_shared<feeder>("a", log);
  auto b = std::make_shared<feeder>("b", log);
  auto f = std::make_shared<feeder>("f", log);
  a->order = 9;
  b->order = 1;
  c.add(a);
  c.add(b);
  c.add(f);
  c.focus = f;
  inputter::state_t state;
  c.input_pass(state);
  // The orders 9 and 1 have no effect on a and b. The focus f is fed first and then skipped at its
  // own place in the list.
  EXPECT_EQ(log, "fab") << "inputters are never re-sorted";
  EXPECT_TRUE(state.receiver.expired());
}

TEST(Containers, OwnerListsAndSuicide)
{
  suicider::owner_list_t first, second;
  auto node = std::make_shared<owned_node>();
  suicider::own(first, node);
  // A node has one owner at a time, so joining the second list takes it out of the first.
  suicider::own(second, node);
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(node->suicide());
  // The first call removed the node from its list; the second finds no owner, returns false and
  // sends no second notice.
  EXPECT_FALSE(node->suicide());
  EXPECT_EQ(node->told, std::vector<bool>{false});
  // A node that has ended itself can be owned again, and releasing the list tells it with true.
  suicider::own(first, node);
  suicider::release(first);
  EXPECT_EQ(node->told, (std::vector<bool>{false, true}));
  EXPECT_EQ(node->owner(), nullptr);
}

TEST(Containers, SortsKeepAddOrderAcrossEarlierAndLaterEntries)
{
  struct row {
    std::vector<std::pair<int, const char*>> first;  // added, then sorted by a pass
    std::vector<std::pair<int, const char*>> later;  // added after that pass
    const char* expect;
  } rows[] = {
      {{{1, "a"}, {2, "b"}}, {{1, "c"}}, "acb"},
      {{{1, "a"}, {1, "b"}}, {{0, "c"}, {1, "d"}, {0, "e"}}, "ceabd"},
      {{{5, "a"}}, {{5, "b"}, {4, "c"}}, "cab"},
      {{}, {{3, "a"}, {1, "b"}, {2, "c"}}, "bca"},
  };
  for (const row& r : rows) {
    std::string log;
    advancer::container_t c;
    std::vector<std::shared_ptr<step>> nodes;
    for (auto& [order, name] : r.first) c.add(nodes.emplace_back(std::make_shared<step>(order, name, log)));
    // This pass sorts the first group, so the next one has to fit later entries into a sorted
    // list. In the second row c and e, of order 0, move ahead of a and b, while d, of order 1,
    // stays behind them: ceabd.
    c.advance_pass({});
    for (auto& [order, name] : r.later) c.add(nodes.emplace_back(std::make_shared<step>(order, name, log)));
    log.clear();
    c.advance_pass({});
    EXPECT_EQ(log, r.expect);
  }
}

TEST(Containers, AnExceptionInAPassLeavesEveryEntry)
{
  std::string log;
  advancer::container_t c;
  auto a = std::make_shared<step>(0, "a", log);
  auto gone = std::make_shared<step>(1, "x", log);
  auto b = std::make_shared<step>(2, "b", log);
  auto d = std::make_shared<step>(3, "d", log);
  // The braced list holds copies of the pointers, which are gone after the loop. The reset below
  // therefore drops the last reference to this node.
  for (auto& n : {a, gone, b, d}) c.add(n);
  c.advance_pass({});
  gone.reset();
  b->on_advance = [] { throw std::runtime_error("node failed"); };
  EXPECT_THROW(c.advance_pass({}), std::runtime_error);
  // The expired node is gone although the pass broke off at b, and d, which was not reached, is
  // still listed.
  EXPECT_EQ(c.size(), 3u);
  b->on_advance = nullptr;
  log.clear();
  // A full, ordered pass shows that the exception left the container usable.
  c.advance_pass({});
  EXPECT_EQ(log, "abd");
}
