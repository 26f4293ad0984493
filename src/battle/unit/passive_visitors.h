// The visitors through which a unit's passive queries read passive
// records. Each answers false, so that the walk goes on.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game_data/records/skill_records.h"

namespace tobiro::battle::unit {

// Raises the pair to the records' first and second floats.
struct passive119_pair_visitor {
  std::pair<float, float>& pair;
  bool operator()(const info::passiveinf_t& r) const
  {
    pair = {std::max(pair.first, r.addend), std::max(pair.second, r.factor)};
    return false;
  }
};

// {value, the caller's two ints} for each record with a non-zero value.
struct passive32_entry_visitor {
  struct entry_t {
    std::int32_t value = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    friend bool operator==(const entry_t&, const entry_t&) = default;
  };
  std::vector<entry_t>& out;
  std::int32_t a = 0;
  std::int32_t b = 0;
  bool operator()(const info::passiveinf_t& r) const
  {
    if (r.target1 != 0) out.push_back({r.target1, a, b});
    return false;
  }
};

// The record's value and second value, each when non-zero.
struct passive32_id_visitor {
  std::vector<std::int32_t>& out;
  bool operator()(const info::passiveinf_t& r) const
  {
    if (r.target1 != 0) out.push_back(r.target1);
    if (r.target2 != 0) out.push_back(r.target2);
    return false;
  }
};

// bonus[i] += rate x base[i] + amount for the record's stat i; other
// indexes are ignored.
struct stat_bonus_visitor {
  std::array<double, 4>& bonus;
  const std::array<double, 4>& base;
  bool operator()(const info::passiveinf_t& r) const
  {
    if (r.target1 >= 0 && r.target1 < 4) {
      const auto i = std::size_t(r.target1);
      bonus[i] += double(r.factor) * base[i] + double(r.addend);
    }
    return false;
  }
};

}  // namespace tobiro::battle::unit
