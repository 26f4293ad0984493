/*
 * Prints log lines to stderr; logging counts as enabled at all times.
 */
#include "dungeon/rogue_log.h"
#include <cstdio>
namespace ROGUE {
bool rogue_logging_enabled() { return true; }
void rogue_log_line(const char* line) { std::fprintf(stderr, "%s\n", line); }
}
