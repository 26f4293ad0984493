// Which btActor record draws a unit record's figure.
#pragma once

#include <cstdint>

#include "game_data/records/unit_records.h"

namespace tobiro::info {

// The model id that stands for the unit record itself.
inline constexpr std::int32_t kOwnModel = 0x21FFFFFF;

// The btActor id of the record's figure: its model id, or the record's own
// id when the model id stands for it.
constexpr std::int32_t actor_id_of(const unitinf_t& u) { return u.race_id == kOwnModel ? u.id : u.race_id; }

}  // namespace tobiro::info
