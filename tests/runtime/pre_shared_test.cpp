/*
 * Checks objects whose constructor already receives a shared pointer to themselves. One type puts
 * that pointer weakly into a registry and may then throw, which shows what remains of a half-built
 * object, and a counter tells whether its destructor ran.
 */
#include "runtime/pre_shared.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

int destructors = 0;

struct registering : tobiro::pre_shared::enable_pre_shared_from_this<registering> {
  registering(const std::shared_ptr<registering>& self, std::vector<std::weak_ptr<registering>>& registry, bool fail)
  {
    // Has to come before the throw, so that a failed construction leaves an entry to look at.
    registry.push_back(self);
    if (fail) throw std::runtime_error("constructor failed");
  }
  ~registering() override { ++destructors; }
};

struct plain {
  explicit plain(const std::shared_ptr<plain>& self) : alive_during_construction(self.use_count() > 0) {}
  bool alive_during_construction;
};

}  // namespace

TEST(PreShared, ConstructorThatThrowsLeavesAnExpiredEntryAndNoDestructor)
{
  destructors = 0;
  std::vector<std::weak_ptr<registering>> registry;
  EXPECT_THROW(tobiro::pre_shared::make<registering>(registry, true), std::runtime_error);
  ASSERT_EQ(registry.size(), 1u);
  EXPECT_TRUE(registry[0].expired());
  // C++ runs no destructor for an object whose own constructor threw.
  EXPECT_EQ(destructors, 0);
}

TEST(PreShared, WeakSelfIsValidBeforeAndAfterConstruction)
{
  destructors = 0;
  std::vector<std::weak_ptr<registering>> registry;
  auto object = tobiro::pre_shared::make<registering>(registry, false);
  EXPECT_EQ(registry[0].lock(), object);
  EXPECT_EQ(object->weak_from_this().lock(), object) << "the maker fills the weak self";
  object.reset();
  EXPECT_EQ(destructors, 1);
  EXPECT_TRUE(tobiro::pre_shared::make<plain>()->alive_during_construction);
}
