#pragma once
// The script a battle test runs: the last command-line argument that is not
// the word "battle_test" or "test" (any extension, any case); the last
// argument when every one is such a word; none without arguments.
#include <optional>
#include <string>
#include <vector>

namespace tobiro::process {

std::optional<std::u16string> test_argument(const std::vector<std::u16string>& arguments);

}  // namespace tobiro::process
