#pragma once
// Tokens that keep a core busy: while one of them is alive, the core's draw
// reports busy. The list is compacted only when it outgrows its threshold.
#include <cstdint>
#include <memory>
#include <vector>

namespace tobiro::core {

struct busy_list_t {
  uint32_t threshold = 8;
  std::vector<std::weak_ptr<int>> tokens;

  void add(const std::shared_ptr<int>& token) { tokens.push_back(token); }

  // Drops expired tokens (all of them past the threshold, else only those at
  // the end); true while the list is not empty.
  bool tidy();

  void clear()
  {
    tokens.clear();
    threshold = 8;
  }
};

}  // namespace tobiro::core
