#pragma once
// The query that every request to the maker's services carries (product,
// edition, version, language), and the requests to the info server.
#include <cstddef>
#include <string>
#include <string_view>

struct http_form_t;

// "product=…&type=…&major=…&minor=…&revision=…", then "&locale=" and the
// current language's tag when it has one, then "&encoding=" and the
// encoding when it is not empty. The account never goes into it.
std::string build_info_query(std::string_view encoding);

// The most a reply of the info server gives.
constexpr std::size_t kGameServerReplyLimit = 4096;

// The info server's address of a page: its base address ("InfoServer"),
// then the product code, "/" and the page when a page is given, then "?"
// (or "&" after an address that has one), the info query and, when not
// empty, "&" and the extra query. Empty when no info server is set or when
// page or query would lead to another scheme, host or port than the base.
std::string game_server_address(std::string_view page, std::string_view extra_query, std::string_view encoding);

// A GET of the page with the account's credentials; the reply, at most
// `kGameServerReplyLimit` bytes, replaces `reply`. False, with `reply`
// empty, without an account (so also while the network may not be used),
// without an info server or when the request failed.
bool request_game_server(std::string_view page, std::string_view extra_query, std::string& reply,
                         std::string_view encoding);
// The same as a POST of the form.
bool post_game_server(std::string_view page, const http_form_t& form, std::string& reply);
