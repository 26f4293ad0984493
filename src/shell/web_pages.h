#pragma once
// The web and store pages of the help menu (commands 41021, 41022, 41025
// and 41038 to 41040). Their addresses are the texts "Page<command>" of the
// network settings; a page without one is not offered.
#include "platform/win_types.h"

#include <string>

// The page's address; empty for another command or a page without one.
std::string web_page_address(UINT command);
