// The valet menus' pop-up windows: the youriki table (the powers with the
// youriki each rank needs) and the youkon table (the youkon levels with
// what a pending change gains or loses).
#pragma once

#include <cstdint>
#include <memory>

#include "camp/valets/popup_table.h"

namespace tobiro::data {
struct valet_t;
}

namespace tobiro::camp {

std::unique_ptr<popup_table_t> make_youriki_table(const data::valet_t& valet, std::int32_t rank_change);
// Kind 1 to 3 lists that kind against its current value plus the change
// (direction > 0 marks the last level gained, < 0 the first lost); any
// other kind lists all three with what the changes gain and lose.
std::unique_ptr<popup_table_t> make_youkon_table(const data::valet_t& valet, std::int32_t kind,
                                                 const std::int32_t* changes, std::int32_t direction);

// Empty for race 0 or a race that is no valet.
popup_owner_t valet_youriki_part(std::int32_t race, std::int32_t rank_change);
popup_owner_t valet_youkon_part(const data::valet_t& valet, std::int32_t kind, const std::int32_t* changes,
                                std::int32_t direction);

}  // namespace tobiro::camp
