#include "platform/process_start.h"

#include <csignal>

void let_oversized_writes_fail() { std::signal(SIGXFSZ, SIG_IGN); }
