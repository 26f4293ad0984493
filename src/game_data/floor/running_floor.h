// What the floor functions read of and ask of the running battle's floors.
// The battle installs its floors in floors() while it runs and puts back the
// one it replaced when it ends; while none runs the null floors answer as
// outside a battle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/service_slot.h"

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::battle {

struct running_floor_t {
  std::uint8_t weather = 0;  // 1 rain, 2 snow
  std::uint8_t flags = 0;    // bit 2: hunger grows faster
  double dead_time = 0;
  std::int32_t room_size_x = 0;
  std::int32_t room_size_z = 0;
};

class floors_t {
 public:
  virtual ~floors_t() = default;
  // The loaded floor of the running battle.
  virtual const running_floor_t* running_floor() = 0;
  // Loads the floor of the dungeon position into the running battle.
  virtual bool load_stratum(bool flag) = 0;
  // Builds the floor from a floor file into the running battle.
  virtual bool load_raw_stratum(std::int32_t id, const std::u16string& file, bool flag) = 0;
  // The direction (0..7) a unit of the kind on script cell (x, z) faces the
  // player.
  virtual std::int32_t face_player_direction(std::int32_t x, std::int32_t z, std::int32_t kind) = 0;
  // The terrain a terrain-selecting stage field resolves to for the floor.
  virtual std::optional<std::int32_t> floor_terrain(const info::floorinf_t& record) = 0;
};

// No battle runs: no floor is loaded or can be loaded, a unit faces
// direction 4 and no terrain is resolved.
class null_floors_t : public floors_t {
 public:
  const running_floor_t* running_floor() override { return nullptr; }
  bool load_stratum(bool) override { return false; }
  bool load_raw_stratum(std::int32_t, const std::u16string&, bool) override { return false; }
  std::int32_t face_player_direction(std::int32_t, std::int32_t, std::int32_t) override { return 4; }
  std::optional<std::int32_t> floor_terrain(const info::floorinf_t&) override { return std::nullopt; }
};

service_slot<floors_t>& floors();

}  // namespace tobiro::battle
