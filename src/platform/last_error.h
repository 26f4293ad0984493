// The calling thread's last Win32 error number, as the platform calls set it.
#pragma once

#include "platform/win_types.h"

DWORD GetLastError();
void SetLastError(DWORD error);

// Win32 error number for a Linux errno value, matched by the error's name.
DWORD win32_error_from_errno(int linux_errno);

// Stores the Win32 translation of errno as the last error and returns it.
DWORD set_last_error_from_errno();
