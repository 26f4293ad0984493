#include "battle/controller/turn_helpers.h"

#include <array>

#include "foundation/utf_text.h"

namespace tobiro::battle {

std::u16string direction_text(std::int32_t direction)
{
  static constexpr std::array<const char16_t*, 8> names{u"North", u"NE", u"East", u"SE",
                                                        u"South", u"SW", u"West", u"NW"};
  if (direction >= 0 && direction < 8) return names[std::size_t(direction)];
  if (direction == -1) return u"Unknown";
  return u"DIR(" + utf8_to_u16(std::to_string(direction)) + u")";
}

}  // namespace tobiro::battle
