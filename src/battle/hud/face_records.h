// The face picture number of a btActor record, for the HUD's face images.
#pragma once

#include <cstdint>
#include <optional>

namespace tobiro::Interface {

// The record's face number; none when the table has no record of the id.
std::optional<std::int32_t> face_number(std::int32_t actor_id);

}  // namespace tobiro::Interface
