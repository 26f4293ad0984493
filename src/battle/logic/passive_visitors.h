// The function objects the rules, the skill actions and the skill engine
// hand to the passive walks (`unit_t::passive_query`, `data::any_passive`).
// A walk calls one once per count of an entry and stops at the first true:
// the tests below stop it, the visitors gather into the caller's variables
// and always answer false so that every entry is seen.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::info {
struct passiveinf_t;
}
namespace tobiro::Xorshift {
template <unsigned Bits>
struct xorshift_t;
}

namespace tobiro::battle::logic {

// The spread of the entries' second reals: a negative value may lower
// `lo`, any other may raise `hi`; both start at 0 and the caller adds them.
struct range_visitor_t {
  double& lo;
  double& hi;
  bool operator()(const info::passiveinf_t& entry) const;
};

// The same for the entries that name the value (or no value) and the side
// the mask asks for: argument 1 for side bit 0, argument 3 for side bit 1.
struct side_range_visitor_t {
  std::int32_t value;
  std::uint32_t side_mask;
  double& lo;
  double& hi;
  bool operator()(const info::passiveinf_t& entry) const;
};

// Restriction entries: the OR of their arguments.
struct restriction_or_t {
  std::uint32_t& mask;
  bool operator()(const info::passiveinf_t& entry) const;
};

// Restriction entries against the kinds of record still usable: each of
// the bits 0x8, 0x10, 0x20, 0x100, 0x200, 0x400 and 0x800 the argument
// holds is cleared from the mask; no other bit is touched.
struct restriction_clear_t {
  std::uint32_t& mask;
  bool operator()(const info::passiveinf_t& entry) const;
};

// How many more objects the allowance entries let onto the floor beyond
// the `count` already there: each entry offers its third value as the
// allowance and its second as its own limit (a negative limit offers
// nothing); `taken` and `count` grow by what it takes. The smallest
// argument is kept whatever the entry offers.
struct item_allowance_t {
  std::int32_t& count;
  std::int32_t& taken;
  std::int32_t& smallest_argument;
  bool operator()(const info::passiveinf_t& entry) const;
};

// Counter-skill entries: each is rolled on the stream with its real for
// the side (0, 1 or 2) as the chance; those that pass are kept in walk
// order.
struct counter_skill_roll_t {
  std::int32_t side;
  Xorshift::xorshift_t<32>& stream;
  std::vector<const info::passiveinf_t*>& passed;
  bool operator()(const info::passiveinf_t& entry) const;
};

// The sum of the entries' first reals; an unset (NaN) real adds nothing.
struct first_real_sum_t {
  double& sum;
  bool operator()(const info::passiveinf_t& entry) const;
};

}  // namespace tobiro::battle::logic
