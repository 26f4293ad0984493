#pragma once
// The one convention by which every binding checks and reads its
// arguments: all checks first, in order, then a check that nothing
// follows; a failure raises the tolua++ error naming the function. And the
// one way a binding returns a single value.

#include <cstdint>
#include <initializer_list>
#include <string>

struct lua_State;

// The optional kinds also take an argument left out at the end of the call
// (a number then reads as 0, a boolean as false).
enum class ArgKind { String, Number, Boolean, OptionalNumber, OptionalBoolean };

// Raises "error in function '<function>'.\n     argument #n is '<found>';
// '<expected>' expected.\n" for the first argument that fails.
void CheckArguments(lua_State* L, const char* function, std::initializer_list<ArgKind> kinds);

// A string argument as UTF-8; nil reads as the empty text.
std::string ArgString(lua_State* L, int index);
// The same as wide text.
std::u16string ArgWide(lua_State* L, int index);
// A number truncated toward zero; outside the range, or NaN, -2147483648.
int32_t ArgInteger(lua_State* L, int index);
// A number truncated toward zero and taken modulo 2^32, so -1 reads as
// 0xFFFFFFFF; NaN and numbers beyond 64 bits read as 0.
uint32_t ArgUnsigned(lua_State* L, int index);
double ArgNumber(lua_State* L, int index);
bool ArgBoolean(lua_State* L, int index);

// Truncation of a number to a signed 32-bit integer as the bindings do it.
int32_t TruncateToInt32(double value);

// Push the value and give the count of results, 1, for `return Push...(L, v)`.
int PushNumber(lua_State* L, double value);
int PushBoolean(lua_State* L, bool value);
