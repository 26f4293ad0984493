// Whether a document's root container is closed within its bytes. The parse
// reads what it can of a document cut short and says nothing; a reader that
// must not take half a document asks this first.
#pragma once

#include <cstdint>

bool tdx_root_closed(const std::uint8_t* begin, const std::uint8_t* end);
