// A slot tells when the service behind it is absent: it holds its null
// object, another object of the null class, or one of a class made from the
// null class. The game's wiring check relies on it.
#include <gtest/gtest.h>

#include "foundation/service_slot.h"

namespace {

class greeter_t {
 public:
  virtual ~greeter_t() = default;
  virtual int greet() = 0;
};

class null_greeter_t : public greeter_t {
 public:
  int greet() override { return 0; }
};

class real_greeter_t final : public greeter_t {
 public:
  int greet() override { return 1; }
};

class greeter_from_null_t final : public null_greeter_t {
 public:
  int greet() override { return 2; }
};

TEST(ServiceSlot, HoldsNullWhileItsObjectIsOfTheNullClassOrOneMadeFromIt)
{
  null_greeter_t none;
  null_greeter_t another_none;
  real_greeter_t real;
  greeter_from_null_t made_from_null;
  service_slot<greeter_t> slot(none);
  struct case_t {
    const char* what;
    greeter_t& installed;
    bool null;
  };
  const case_t cases[] = {
      {"a real service", real, false},
      {"another null object", another_none, true},
      {"a class made from the null one", made_from_null, true},
  };
  EXPECT_TRUE(slot.holds_null());
  for (const case_t& c : cases) {
    const scoped_install<greeter_t> installed(slot, c.installed);
    EXPECT_EQ(slot.holds_null(), c.null) << c.what;
    EXPECT_EQ(slot->greet(), c.installed.greet()) << c.what;
  }
  EXPECT_TRUE(slot.holds_null()) << "the null object is back";
  EXPECT_EQ(&*slot, &none);
}

}  // namespace
