/*
 * Declares the logging switch and the function that writes one line.
 */
#pragma once
namespace ROGUE {
bool rogue_logging_enabled();
void rogue_log_line(const char* line);
}
