// A fade time: at once (true, or a duration of 0 or less), a duration in
// seconds, or deferring to the next source (false or none).
#pragma once

#include <variant>

namespace tobiro::Interface {

using fade_time_t = std::variant<std::monostate, bool, double>;

}  // namespace tobiro::Interface
