#pragma once
// Connects the system menu to the rest of the program: the window's
// requests (through the shell's system-menu service), the scenario's
// message-window buttons and page count, and the script functions
// `_SaveMenu` and `_LoadMenu`. Run before the script engine starts.
class system_menu_service;

void InstallSystemMenu();
// The service the program installs in the shell.
system_menu_service& GameSystemMenu();
