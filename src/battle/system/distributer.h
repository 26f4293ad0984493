// Weighted random choosers of the battle. A distributer shuffles its
// entries with a copy of its stream, puts the heaviest last and takes the
// total weight.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/store/xorshift.h"

namespace tobiro::battle {

// Uniform in [0, i] from steps of the stream; draws in the top partial
// block are thrown away.
std::uint32_t uniform_index(Xorshift::xorshift_t<64>& stream, std::uint32_t i);

struct distributer_entry_t {
  double weight = 0.0;
  std::int32_t value = 0;
  friend bool operator==(const distributer_entry_t&, const distributer_entry_t&) = default;
};

struct distributer_t {
  Xorshift::xorshift_t<64> stream;
  double accumulated = 0.0;
  double limit = 0.0;
  std::vector<distributer_entry_t> entries;

  virtual ~distributer_t() = default;
  // Prepares the entries: shuffle (three or more), heaviest last, total.
  void pick();
  virtual void on_total(double total);
};

struct hitcheck_distributer_t : distributer_t {
  Xorshift::xorshift_t<64> second_stream;
  double hit_bias = 0.0;

  void on_total(double total) override;
};

// The enemy races of a floor, both streams from the floor seed's selector 1.
struct race_distributer_t : hitcheck_distributer_t {};

}  // namespace tobiro::battle
