#pragma once
// The program's start-up and shut-down, in their fixed order, around the
// message loop. Returns the process's exit code (always 0).
int RunGame();
