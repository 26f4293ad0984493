#pragma once
// The parts of a web address that say where a request goes.
#include <optional>
#include <string>

struct web_origin {
  std::string scheme;
  std::string host;
  std::string port;
  bool operator==(const web_origin&) const = default;
};

// Scheme, host and port (the scheme's default when none is written), in
// lower case; none for text that is not an absolute address.
std::optional<web_origin> origin_of(const std::string& address);

// Requests go over HTTPS, or over plain HTTP only to this machine's
// loopback address (the tests' servers).
bool request_address_allowed(const std::string& address);
