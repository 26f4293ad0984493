#include "foundation/info_query.h"

#include "foundation/http_client.h"
#include "foundation/language_folder.h"
#include "foundation/network_addresses.h"
#include "foundation/product_info.h"
#include "foundation/user_account.h"
#include "foundation/utf_text.h"
#include "foundation/web_address.h"
#include "platform/product_identity.h"

#include <cstdio>
#include <functional>

namespace {

// The longest address of a request.
constexpr std::size_t kAddressLimit = 2088;

bool read_reply(http_connection_t& connection, std::string& reply)
{
  reply.assign(kGameServerReplyLimit, '\0');
  std::size_t read = 0;
  if (!http_read(connection, reply.data(), reply.size(), &read)) {
    reply.clear();
    return false;
  }
  reply.resize(read);
  return true;
}

bool game_server_request(std::string_view page, std::string_view extra_query, std::string_view encoding,
                         std::string& reply, const std::function<bool(http_connection_t&, const std::string&)>& send)
{
  reply.clear();
  const auto account = current_user_account();
  if (!account) return false;
  const std::string address = game_server_address(page, extra_query, encoding);
  if (address.empty()) return false;
  http_connection_t connection;
  connection.use_account(*account);
  return send(connection, address) && read_reply(connection, reply);
}

}  // namespace

std::string build_info_query(std::string_view encoding)
{
  const version_info_t version = get_version_info();
  char text[160];
  std::snprintf(text, sizeof text, "product=%s&type=%s&major=%d&minor=%d&revision=%d", kProductCode, kProductType,
                int(version.major), int(version.minor), int(version.revision));
  std::string query = text;
  const std::string locale = u16_to_utf8(current_language_tag());
  if (!locale.empty()) query += "&locale=" + locale;
  if (!encoding.empty()) query.append("&encoding=").append(encoding);
  return query;
}

std::string game_server_address(std::string_view page, std::string_view extra_query, std::string_view encoding)
{
  const std::string base = network_address(u"InfoServer");
  if (base.empty()) return {};
  std::string address = base;
  if (!page.empty()) address.append(kProductCode).append("/").append(page);
  address += address.find('?') == std::string::npos ? '?' : '&';
  address += build_info_query(encoding);
  if (!extra_query.empty()) address.append("&").append(extra_query);
  if (address.size() > kAddressLimit) return {};
  const auto origin = origin_of(address);
  if (!origin || origin != origin_of(base)) return {};
  return address;
}

bool request_game_server(std::string_view page, std::string_view extra_query, std::string& reply,
                         std::string_view encoding)
{
  return game_server_request(
      page, extra_query, encoding, reply,
      [](http_connection_t& connection, const std::string& address) { return connection.get(address); });
}

bool post_game_server(std::string_view page, const http_form_t& form, std::string& reply)
{
  return game_server_request(page, {}, {}, reply, [&form](http_connection_t& connection, const std::string& address) {
    return http_post(connection, address, form);
  });
}
