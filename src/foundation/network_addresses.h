#pragma once
// The addresses of the online services: text values of the settings key
// "network" ("InfoServer", "UpdateServer", "SupportAddress", "Page41021"…).
// None is set by default, and an empty address means the service is not
// used.
#include <string>

// The UTF-8 text of the value; empty when it is missing, not a text or
// longer than an address may be.
std::string network_address(const char16_t* name);
