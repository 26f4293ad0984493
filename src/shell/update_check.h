#pragma once
// The update check: asks the update server ("UpdateServer" of the network
// settings) whether a newer version exists and, when the player agrees,
// downloads the files it names (shell/update_download.h). The installer is
// not started: its folder is shown in the desktop's file manager, and the
// player installs from there.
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
// can answer). 1 when the update was downloaded and its folder shown: the
// caller ends, so that the player can install it; 0 otherwise.
int RunUpdateCheck(void* owner);
