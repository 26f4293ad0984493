// Readable names of result codes, and result codes from C error numbers and
// from caught exceptions.
#pragma once

#include <exception>

#include "platform/win_types.h"

// The symbolic name of a known code; "Success" for another non-negative code;
// "Error (0x%08x)" for another negative one. The text of an unknown code lives
// in a work buffer.
const char* HresultName(HRESULT code);

// The result code for an errno value of this system: the value is first taken
// to the Windows C run-time number of the same name, because the result codes
// and the tables that read them are defined over Windows numbers.
HRESULT hresult_from_errno(int linux_errno);

// The Windows C run-time number of a Linux errno name;
// 0 stays 0, unknown numbers give -1.
int crt_errno_from_linux(int linux_errno);

// The result code for the exception held by ptr.
HRESULT hresult_from_exception(std::exception_ptr ptr);
