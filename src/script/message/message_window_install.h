#pragma once
// The message window's place in the scenario: the scenario's message
// window service (window shown, text reveal, page end, draw, the face of
// the movie and sound commands, the system flags' window reset and the
// voices' page-wait reset), which the game installs.
class message_window_service;

message_window_service& ScenarioMessageWindow();
// Both windows' resources and the click-wait cursor released; before the
// device goes.
void ReleaseMessageWindows();
