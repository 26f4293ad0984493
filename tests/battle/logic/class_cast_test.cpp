/*
 * Holds class_cast and class_pointer_cast against dynamic_cast on a small family of polymorphic
 * classes. The cast keeps a table of classes it has met, so the order and number of objects
 * matter: classes must come back after others, and there must be more of them than the table
 * holds.
 */
#include "battle/logic/class_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using tobiro::battle::logic::class_cast;
using tobiro::battle::logic::class_pointer_cast;

struct base_t {
  virtual ~base_t() = default;
};
struct middle_t : base_t {};
struct leaf_t : middle_t {};
struct other_t : base_t {};
struct side_t {
  virtual ~side_t() = default;
  int pad = 0;
};
// The base lies at an offset inside the object, so a cast must move the
// pointer.
struct offset_t : side_t, middle_t {};
// Each N makes a class of its own, a cheap way to get many. These can be cast to middle_t, and
// those of the next template cannot.
template <int N>
struct numbered_t : middle_t {
};
template <int N>
struct numbered_other_t : base_t {
};

template <int... N>
void add_numbered(std::vector<std::unique_ptr<base_t>>& objects, std::integer_sequence<int, N...>)
{
  (objects.push_back(std::make_unique<numbered_t<N>>()), ...);
  (objects.push_back(std::make_unique<numbered_other_t<N>>()), ...);
}

TEST(ClassCast, AnswersAsTheDynamicCastForEveryClassAndObject)
{
  // Objects of one class meet again after others, and more classes than
  // the table keeps are asked about.
  std::vector<std::unique_ptr<base_t>> objects;
  // One round adds 5 named and 12 numbered classes, 17 in all, so each class returns only after 16
  // others have been asked about.
  for (int round = 0; round < 3; ++round) {
    objects.push_back(std::make_unique<middle_t>());
    objects.push_back(std::make_unique<other_t>());
    objects.push_back(std::make_unique<leaf_t>());
    objects.push_back(std::make_unique<offset_t>());
    objects.push_back(std::make_unique<base_t>());
    add_numbered(objects, std::make_integer_sequence<int, 6>());
  }
  for (const std::unique_ptr<base_t>& object : objects) {
    base_t* p = object.get();
    const base_t* c = p;
    EXPECT_EQ(class_cast<middle_t>(p), dynamic_cast<middle_t*>(p)) << typeid(*p).name();
    EXPECT_EQ(class_cast<const middle_t>(c), dynamic_cast<const middle_t*>(c)) << typeid(*p).name();
    EXPECT_EQ(class_cast<leaf_t>(p), dynamic_cast<leaf_t*>(p)) << typeid(*p).name();
    EXPECT_EQ(class_cast<offset_t>(p), dynamic_cast<offset_t*>(p)) << typeid(*p).name();
  }
  // The static_cast gives the null pointer a class for the template to deduce; a bare nullptr has
  // none.
  EXPECT_EQ(class_cast<middle_t>(static_cast<base_t*>(nullptr)), nullptr);
}

TEST(ClassCast, APointerCastSharesTheOwnership)
{
  const std::shared_ptr<base_t> object = std::make_shared<offset_t>();
  const std::shared_ptr<middle_t> middle = class_pointer_cast<middle_t>(object);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle.get(), dynamic_cast<middle_t*>(object.get()));
  // The original and the cast pointer count as two owners of one object, although the addresses
  // they hold may differ.
  EXPECT_EQ(object.use_count(), 2);
  EXPECT_EQ(class_pointer_cast<other_t>(object), nullptr);
  EXPECT_EQ(class_pointer_cast<middle_t>(std::shared_ptr<base_t>()), nullptr);
}

}  // namespace
