#pragma once
// Replaces the running program by a fresh start of itself, with the same
// arguments. Open files marked close-on-exec (the single-instance lock
// among them) are released. Returns only when that failed, with the
// system's error number.
int restart_program();
