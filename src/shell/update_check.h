#pragma once
// The update check: asks the update server ("UpdateServer" of the network
// settings) whether a newer version exists and, when the player agrees,
// opens the product's page ("Page41022") in the desktop's browser. Nothing
// is downloaded or started here: the player installs from that page.
#include <string>

class http_connection_t;

// True when the update server reports a newer version. `rest` gets the
// reply after its status token. False without a session or an update
// server (silently), and when the request fails (logged with the server's
// address).
bool QueryUpdateStatus(http_connection_t& connection, std::string* rest);

// The scripts' question: `QueryUpdateStatus` on a connection of its own.
bool CheckForUpdate();

// Runs the check and asks the player about a newer version (No when nobody
// can answer). Always 0: no installer was started, so the caller goes on.
int RunUpdateCheck(void* owner);
