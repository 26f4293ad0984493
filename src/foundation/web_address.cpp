/*
 * Lets libcurl's URL parser split an address and compares the parts as lower-case text. Without
 * the library, or when parsing fails, origin_of gives none and request_address_allowed therefore
 * refuses.
 */
#include "foundation/web_address.h"

#include "foundation/curl_library.h"

#include <algorithm>
#include <memory>

namespace {

struct url_deleter {
  void operator()(CURLU* url) const { curl()->url_cleanup(url); }
};

std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags)
{
  char* text = nullptr;
  if (curl()->url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
  // The text belongs to libcurl, so it is copied first and then released with the library's own
  // free.
  std::string value(text);
  curl()->free(text);
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return value;
}

}  // namespace

std::optional<web_origin> origin_of(const std::string& address)
{
  const curl_library* library = curl();
  if (!library) return std::nullopt;
  std::unique_ptr<CURLU, url_deleter> url(library->url());
  if (!url || library->url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = url_part(url.get(), CURLUPART_SCHEME, 0);
  auto host = url_part(url.get(), CURLUPART_HOST, 0);
  // The flag fills in the scheme's port, so an https address without a port and one with 443 give
  // equal origins.
  auto port = url_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return web_origin{*scheme, *host, *port};
}

bool request_address_allowed(const std::string& address)
{
  const auto origin = origin_of(address);
  if (!origin) return false;
  if (origin->scheme == "https") return true;
  // Whole host names are compared: a longer name that merely begins with "localhost" is refused.
  return origin->scheme == "http" &&
         (origin->host == "127.0.0.1" || origin->host == "localhost" || origin->host == "[::1]");
}
