#pragma once
// The message window's place in the scenario: it installs itself as the
// scenario's message window service (window shown, text reveal, page end,
// draw, the face of the movie and sound commands, the system flags' window
// reset and the voices' page-wait reset).
void InstallMessageWindow();
// Both windows' resources and the click-wait cursor released; before the
// device goes.
void ReleaseMessageWindows();
