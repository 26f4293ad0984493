#include "foundation/network_addresses.h"

#include "foundation/registry.h"
#include "foundation/utf_text.h"

namespace {
// The longest address the requests take, as UTF-16 with its terminator.
constexpr DWORD kAddressUnits = 2084;
}  // namespace

std::string network_address(const char16_t* name)
{
  char16_t buffer[kAddressUnits + 1] = {};
  DWORD size = 0;
  if (!ReadRegistryValue(u"network", name, buffer, sizeof buffer - sizeof(char16_t), &size)) return {};
  return u16_to_utf8(std::u16string_view(buffer, std::char_traits<char16_t>::length(buffer)));
}
