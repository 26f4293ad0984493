#pragma once
// Whether the desktop has asked the program to end (the window's close
// button, a quit from the session) without taking the request from the
// queue, so the message loop still sees it. Main thread only.
bool quit_event_waiting();
