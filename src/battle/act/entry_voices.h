// The warning a use gives with its entries, spoken: each entry names the
// character whose record it is and the situation of the line it speaks
// (its TP running low or running out), and the voice player speaks one of
// them, the warning's chime with it.
#pragma once

#include "battle/act/gauge_suborders.h"

namespace tobiro::battle::act {

entry_popups_t& entry_voices();

}  // namespace tobiro::battle::act
