// The update server's reply from arbitrary bytes: the status and the offer
// are read within the reply, and the name is a piece of it.
#include "shell/update_reply.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  std::string_view rest;
  update_status_is_new(reply, &rest);
  if (rest.size() > reply.size()) std::abort();
  const update_offer offer = parse_update_offer(rest);
  if (offer.name.size() > rest.size() || (!offer.name.empty() && reply.find(offer.name) == std::string_view::npos))
    std::abort();
  return 0;
}
