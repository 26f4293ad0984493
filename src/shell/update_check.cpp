#include "shell/update_check.h"

#include "foundation/format.h"
#include "foundation/http_client.h"
#include "foundation/info_query.h"
#include "foundation/log.h"
#include "foundation/network_addresses.h"
#include "foundation/utf_text.h"
#include "platform/message_box.h"
#include "shell/local_text.h"
#include "shell/shell_services.h"
#include "shell/menu_commands.h"
#include "shell/update_reply.h"
#include "shell/web_pages.h"

namespace {
// The most of the reply that is read.
constexpr std::size_t kUpdateReplyLimit = 2084;
// The check runs where the game waits for it (at start, and in a script's
// frame): a server that never answers holds the game no longer than this.
constexpr long kUpdateCheckSeconds = 5;
}  // namespace

bool QueryUpdateStatus(http_connection_t& connection, std::string* rest)
{
  if (!connection.online()) return false;
  const std::string base = network_address(u"UpdateServer");
  if (base.empty()) return false;
  std::string reply(kUpdateReplyLimit, '\0');
  std::size_t read = 0;
  connection.limit_time(kUpdateCheckSeconds);
  if (!connection.get(base + "?" + build_info_query({})) || !http_read(connection, reply.data(), reply.size(), &read)) {
    debug_log("Connect failed(%d) : %s", connection.last_error(), base.c_str());
    return false;
  }
  reply.resize(read);
  std::string_view after;
  const bool is_new = update_status_is_new(reply, &after);
  if (rest) *rest = after;
  return is_new;
}

bool CheckForUpdate()
{
  http_connection_t connection;
  return QueryUpdateStatus(connection, nullptr);
}

int RunUpdateCheck(void*)
{
  http_connection_t connection;
  std::string rest;
  if (!QueryUpdateStatus(connection, &rest)) return 0;
  connection.close();
  const update_offer offer = parse_update_offer(rest);
  desktop_service& desktop = services().desktop();
  const std::u16string question = format_checked(std::u16string_view(system_text(150)), code_page_to_u16(offer.name),
                                                 int(offer.major), int(offer.minor), offer.letter());
  if (desktop.message_box(question, system_text(237), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
    const std::string page = web_page_address(IDM_PRODUCT_PAGE);
    if (!page.empty()) desktop.open(page);
  } else {
    desktop.message_box(system_text(151), system_text(238), MB_OK | MB_ICONINFORMATION);
  }
  return 0;
}
