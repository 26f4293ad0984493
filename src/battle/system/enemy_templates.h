// Which unit record an enemy of a race is made from: a race with two forms
// comes as its base form or its alternate form about equally often.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle {

struct race_distributer_t;
class system_t;

struct enemy_template_t {
  std::int32_t race = 0;
  const info::unitinf_t* record = nullptr;
};

enemy_template_t enemy_template(std::int32_t race);
// A race drawn from the distributer's stream by weight; 0 without one.
std::int32_t draw_race(race_distributer_t& races);
// A race of the floor drawn as the summons draw it, then its form.
enemy_template_t draw_enemy_template(system_t& system);

}  // namespace tobiro::battle
