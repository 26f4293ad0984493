#pragma once
// Connects the system menu to the rest of the program: the window's and the
// scenario's requests (the message window's buttons, the page count, the
// reset) through the shell's system-menu service, and the script functions
// `_SaveMenu` and `_LoadMenu`. Run before the script engine starts.
class system_menu_service;

void InstallSystemMenu();
// The service the program installs in the shell.
system_menu_service& GameSystemMenu();
