/*
 * Checks the node that keeps a holder alive inside a core until the holder is empty. A frame
 * updates the holder, and once nothing is left the node and its holder are released. The tests
 * watch the node only weakly, so their own pointers cannot keep it alive.
 */
#include "core_fixture.h"
#include "runtime/take_along.h"

#include <utility>
#include <vector>

using namespace tobiro;
using core::TAKE_ALONG_HOLDER::holder_i;
using core::TAKE_ALONG_HOLDER::implement_t;

namespace {

// Pairs of a leader and a held object, dropped from the back while the
// last leader has gone.
struct pairs_holder : holder_i {
  bool empty() override { return pairs.empty(); }
  // A dead leader further forward keeps its pair until the pairs behind it have gone.
  void update() override
  {
    while (!pairs.empty() && pairs.back().first.expired()) pairs.pop_back();
  }
  std::vector<std::pair<std::weak_ptr<int>, std::shared_ptr<const int>>> pairs;
};

class TakeAlong : public CoreFixture {};

}  // namespace

TEST_F(TakeAlong, AnEmptyHolderIsReleasedInTheFirstStep)
{
  auto core = make_core();
  host p;
  auto holder = std::make_shared<pairs_holder>();
  std::weak_ptr<pairs_holder> watch = holder;
  // Moved in, so the test keeps no owner that would stop watch from expiring.
  std::weak_ptr<implement_t> node = implement_t::make(*core, std::move(holder));
  EXPECT_TRUE(node.lock()->is_owned());
  frame(*core, p, 1.0 / 60);
  EXPECT_TRUE(node.expired());
  EXPECT_TRUE(watch.expired());
}

TEST_F(TakeAlong, TheHeldValueStaysUntilTheStepAfterItsLeaderDied)
{
  auto core = make_core();
  host p;
  auto leader = std::make_shared<int>(1);
  auto held = std::make_shared<const int>(2);
  auto holder = std::make_shared<pairs_holder>();
  holder->pairs.emplace_back(leader, held);
  std::weak_ptr<implement_t> node = implement_t::make(*core, holder);
  holder.reset();
  frame(*core, p, 1.0 / 60);
  EXPECT_FALSE(node.expired());
  leader.reset();
  // The local and the pair: a leader's death alone releases nothing before the next frame.
  EXPECT_EQ(held.use_count(), 2);
  frame(*core, p, 1.0 / 60);
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(held.use_count(), 1);
}
