#include "shell/update_check.h"

int RunUpdateCheck(void*) { return 0; }
