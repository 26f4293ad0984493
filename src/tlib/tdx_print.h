// The text form of a value tree, for diagnostics and for reading a container
// as text: [1,"a",{"k":null}]. Strings are not escaped.
#pragma once

#include <ostream>
#include <string>

#include "tlib/tdx_value.h"

void tdx_print_value(const tdx_value_t& node, std::basic_ostream<char16_t>& out);
std::u16string tdx_print_string(const tdx_value_t& node);
