// What the camp asks of the modes built above it: the battle's data gateway
// and the effects. Each is installed by its owner; while one is missing the
// camp takes the answer of "nothing there".
#pragma once

#include <functional>
#include <memory>

namespace tobiro::camp {

class io_t;

struct camp_links_t {
  // The battle's gateway over the running battle; empty when none runs.
  std::function<std::shared_ptr<io_t>()> make_battle_io;
  std::function<void()> clear_all_effects;
};

camp_links_t& camp_links();

}  // namespace tobiro::camp
