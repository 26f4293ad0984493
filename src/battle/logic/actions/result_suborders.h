// Sub-orders of the outcomes that replace or hide units after a use: actors
// erased, units hidden as if dead, the stage shaken and a sound played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// The actors leave once the holder's new units exist.
struct erase_actors_so final : suborder_t {
  std::string describe() const override;
  std::vector<std::int32_t> unit_ids;
  std::shared_ptr<int> holder;
  std::uint8_t flag = 1;
  std::int32_t word = 0;
};

struct dead_to_hide_like_so final : suborder_t {
  std::string describe() const override;
  std::int32_t unit_id = 0;
  std::int32_t record_id = 0;
  std::uint8_t first = 1;
  std::uint8_t second = 0;
};

struct shake_so final : suborder_t {
  std::string describe() const override;
  double strength = 0.0;
  double second_strength = 0.0;
  std::uint8_t flag = 1;
  std::int32_t word = 0;
};

struct sound_so final : suborder_t {
  std::string describe() const override;
  std::string name;
  float volume = 1.0f;
  std::uint8_t flag = 1;
};

}  // namespace tobiro::battle::act
