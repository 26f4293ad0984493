// A list of ids with weights, in the order they were added, and their sum.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::data {

struct weighted_id_t {
  double weight;
  std::int32_t id;
};

struct weighted_ids_t {
  std::vector<weighted_id_t> entries;
  double total = 0.0;
};

}  // namespace tobiro::data
