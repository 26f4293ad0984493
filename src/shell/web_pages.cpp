/*
 * Builds a settings key from a known help-menu command's decimal number and looks up its address.
 */
#include "shell/web_pages.h"

#include "foundation/network_addresses.h"
#include "shell/menu_commands.h"

#include <string>

std::string web_page_address(UINT command)
{
  switch (command) {
    case IDM_WEB_SITE:
    case IDM_PRODUCT_PAGE:
    case IDM_STORE_MAIL_1:
    case IDM_STORE_DOWNLOAD_1:
    case IDM_STORE_DOWNLOAD_2:
    case IDM_STORE_MAIL_2: {
      const std::string number = std::to_string(command);
      // Decimal digits are ASCII, so widening each char gives valid UTF-16.
      const std::u16string name = u"Page" + std::u16string(number.begin(), number.end());
      return network_address(name.c_str());
    }
    default:
      return {};
  }
}
