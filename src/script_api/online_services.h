#pragma once
// What the scripts' online functions ask of the online services, which
// install it. While nothing is installed there is no client: no request is
// made, nobody is signed in and no update is found. The functions ask only
// while the player allows the use of the network.
#include <string>

struct OnlineServiceHooks {
  // The information server's reply to the path and the script's query;
  // false when no account is stored or the request failed.
  bool (*request_game_server)(const std::string& path, const std::string& query, std::string& reply) = nullptr;
  // A sign-in test against the information server succeeded.
  bool (*signed_in)() = nullptr;
  // The update server reports a newer version.
  bool (*update_available)() = nullptr;
};
OnlineServiceHooks& OnlineServiceHooksInstance();
