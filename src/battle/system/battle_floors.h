// The running battle's floors as the floor functions of the game data ask
// them: installed in floors() while a Battle process holds a system.
#pragma once

#include "game_data/floor/running_floor.h"

namespace tobiro::battle {

class battle_floors_t final : public floors_t {
 public:
  const running_floor_t* running_floor() override;
  bool load_stratum(bool flag) override;
  bool load_raw_stratum(std::int32_t id, const std::u16string& file, bool flag) override;
  std::int32_t face_player_direction(std::int32_t x, std::int32_t z, std::int32_t race) override;
  std::optional<std::int32_t> floor_terrain(const info::floorinf_t& record) override;

 private:
  running_floor_t snapshot_;
};

}  // namespace tobiro::battle
