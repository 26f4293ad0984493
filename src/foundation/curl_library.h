#pragma once
// libcurl, opened at the first request or address check instead of with the
// program: it brings two dozen libraries of its own (TLS, Kerberos, LDAP,
// SSH and more) that the launcher's first frame, and a game that never goes
// online, have no use for, and that every library loaded after them would
// search through for its symbols.
#include <curl/curl.h>

// The entries the online services call, typed as the header declares them.
struct curl_library {
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_reset) easy_reset;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_free) free;
};

// The library, opened and initialised at the first call; null when it
// cannot be opened or lacks an entry (logged once), so that no request can
// be made and no address passes.
const curl_library* curl();
