// Names and code lists shared with the battle backup and the battle
// controller.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/string_t.h"

namespace tobiro::stratum {

// Member keys of the battle backup.
struct backup_keys_t {
  basic_string_t<char> seeds{"seeds"}, stratum{"stratum"}, marker{"marker"}, type{"type"}, x{"x"}, z{"z"}, dir{"dir"},
      name{"name"}, rank{"rank"}, units{"units"}, lowers{"lowers"}, ver{"ver"}, turn{"turn"}, general{"general"},
      gacnd{"gacnd"}, radar{"radar"}, result{"result"}, rlocate{"rlocate"}, ritem{"ritem"}, rtrap{"rtrap"},
      racqs{"racqs"}, racq{"racq"}, rbomb{"rbomb"}, renemy{"renemy"}, alert{"alert"}, anacoustic{"anacoustic"},
      loss{"loss"}, dkfh{"dkfh"}, stw{"stw"}, hi{"hi"}, reloc{"reloc"}, lyki{"lyki"}, lyriki{"lyriki"},
      poison_rain{"poison_rain"}, thunder_storm{"thunder_storm"};
};
const backup_keys_t& backup_keys();

// The 61 codes read by the battle controller, ascending (21 and 25 twice).
const std::array<std::uint8_t, 61>& controller_codes();
// The single code 0.
inline constexpr std::array<std::uint8_t, 1> controller_zero_code{0};

}  // namespace tobiro::stratum
