// The recorded set of revealed units as the "marker" member of the
// battle's document.
#pragma once

#include <cstdint>
#include <set>

#include "battle/stage/unit_marker.h"

class tdx_writer_t;
class tdx_value_t;

namespace tobiro::Interface {

void save_markers(implement_t& impl, tdx_writer_t& writer);
// The saved set, moved out: the stage's own set is left empty. A missing
// or unreadable member gives an empty set.
std::set<std::int32_t> load_markers(implement_t& impl, const tdx_value_t& document);

}  // namespace tobiro::Interface
