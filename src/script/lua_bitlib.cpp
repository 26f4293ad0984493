/*
 * Gives Lua scripts bitwise operations on 32-bit words held in ordinary Lua numbers. The entry
 * points check their arguments, convert them with ToWord or ToCount and push one result. Bad
 * arguments leave through RaiseError, which does not return, so the code after a check can rely on
 * it. Folds, shifts and rotates push values from 0 to 4294967295, while bnot, extract, replace and
 * the flag setters push the word as signed, so bit 31 makes their result negative.
 */
#include "script/lua_bitlib.h"

#include <cmath>
#include <cstdint>

#include <lua.hpp>

namespace {

// A number becomes a word by truncation toward zero to 64 bits and keeping
// the low 32 bits; values beyond the 64-bit range saturate, NaN gives 0.
uint32_t ToWord(lua_State* L, int index)
{
  double d = lua_tonumber(L, index);
  if (std::isnan(d)) return 0;
  // The literal rounds to 2^63, the first double that int64_t cannot hold, and casting it would be
  // undefined.
  if (d >= 9223372036854775807.0) return 0xFFFFFFFFu;
  if (d <= -9223372036854775808.0) return 0;
  // Going through int64_t keeps negative numbers defined: -1 becomes 0xFFFFFFFF, and 4294967301
  // becomes 5.
  return static_cast<uint32_t>(static_cast<int64_t>(std::trunc(d)));
}

// The shift and rotate counts are integers of any sign.
int64_t ToCount(lua_State* L, int index)
{
  double d = lua_tonumber(L, index);
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775807.0) return INT64_MAX;
  if (d <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(std::trunc(d));
}

// Strings that convert to numbers pass too, and an empty range, with first above last, gives true.
bool AllNumbers(lua_State* L, int first, int last)
{
  for (int i = first; i <= last; ++i)
    if (!lua_isnumber(L, i)) return false;
  return true;
}

int PushUnsigned(lua_State* L, uint32_t value)
{
  lua_settop(L, 0);
  lua_pushnumber(L, static_cast<lua_Number>(value));
  return 1;
}

int PushSigned(lua_State* L, uint32_t value)
{
  lua_settop(L, 0);
  lua_pushnumber(L, static_cast<lua_Number>(static_cast<int32_t>(value)));
  return 1;
}

int PushBoolean(lua_State* L, bool value)
{
  lua_settop(L, 0);
  lua_pushboolean(L, value ? 1 : 0);
  return 1;
}

[[noreturn]] void RaiseError(lua_State* L, const char* library, const char* name, const char* what)
{
  lua_settop(L, 0);
  lua_pushfstring(L, "%s.%s: %s", library, name, what);
  lua_error(L);
  __builtin_unreachable();
}

[[noreturn]] void InvalidBit(lua_State* L, const char* name) { RaiseError(L, "bit32", name, "invalid arguments."); }

int BitNot(lua_State* L)
{
  if (lua_gettop(L) != 1 || !lua_isnumber(L, 1)) InvalidBit(L, "bnot");
  return PushSigned(L, ~ToWord(L, 1));
}

enum class Fold { And, Or, Xor };

uint32_t FoldWords(lua_State* L, Fold fold)
{
  int n = lua_gettop(L);
  // The first word seeds the result, so a single argument comes back unchanged and btest with one
  // argument asks whether it is nonzero. Callers guarantee at least one argument.
  uint32_t acc = ToWord(L, 1);
  for (int i = 2; i <= n; ++i) {
    uint32_t w = ToWord(L, i);
    acc = fold == Fold::And ? (acc & w) : fold == Fold::Or ? (acc | w) : (acc ^ w);
  }
  return acc;
}

template <Fold F>
int BitFold(lua_State* L)
{
  // Indexed by the value of F, so the names must keep the order of Fold's enumerators.
  static constexpr const char* names[] = {"band", "bor", "bxor"};
  int n = lua_gettop(L);
  if (n < 1 || !AllNumbers(L, 1, n)) InvalidBit(L, names[static_cast<int>(F)]);
  return PushUnsigned(L, FoldWords(L, F));
}

int BitTest(lua_State* L)
{
  int n = lua_gettop(L);
  if (n < 1 || !AllNumbers(L, 1, n)) InvalidBit(L, "btest");
  return PushBoolean(L, FoldWords(L, Fold::And) != 0);
}

bool TwoNumbers(lua_State* L) { return lua_gettop(L) == 2 && AllNumbers(L, 1, 2); }

uint32_t RotateLeft(uint32_t x, int64_t n)
{
  // The remainder keeps the sign of n, so 32 is added and the remainder taken again: -1 gives 31,
  // a left turn by 31 that equals a right turn by 1.
  unsigned r = static_cast<unsigned>(((n % 32) + 32) % 32);
  return r == 0 ? x : (x << r) | (x >> (32 - r));
}

// A negative count shifts right, with zeros coming in. Counts of 32 or more either way return
// early, because the shift itself would be undefined for them.
uint32_t ShiftLeft(uint32_t x, int64_t n)
{
  if (n <= -32 || n >= 32) return 0;
  return n >= 0 ? x << n : x >> -n;
}

int LeftRotate(lua_State* L)
{
  if (!TwoNumbers(L)) InvalidBit(L, "lrotate");
  return PushUnsigned(L, RotateLeft(ToWord(L, 1), ToCount(L, 2)));
}

int RightRotate(lua_State* L)
{
  if (!TwoNumbers(L)) InvalidBit(L, "rrotate");
  int64_t n = ToCount(L, 2);
  // INT64_MIN cannot be negated without overflow. It is a multiple of 32, so a turn by 0 gives the
  // exact result.
  return PushUnsigned(L, RotateLeft(ToWord(L, 1), n == INT64_MIN ? 0 : -n));
}

int LeftShift(lua_State* L)
{
  if (!TwoNumbers(L)) InvalidBit(L, "lshift");
  return PushUnsigned(L, ShiftLeft(ToWord(L, 1), ToCount(L, 2)));
}

int RightShift(lua_State* L)
{
  if (!TwoNumbers(L)) InvalidBit(L, "rshift");
  int64_t n = ToCount(L, 2);
  // Negating INT64_MIN would overflow, and 32 already shifts out every bit.
  return PushUnsigned(L, ShiftLeft(ToWord(L, 1), n == INT64_MIN ? 32 : -n));
}

int ArithmeticShift(lua_State* L)
{
  if (!TwoNumbers(L)) InvalidBit(L, "arshift");
  uint32_t x = ToWord(L, 1);
  int64_t n = ToCount(L, 2);
  // The sign bit decides what fills the word once the count reaches 32. Below that the signed
  // shift copies it in: 0x80000000 by 4 gives 0xF8000000, pushed as 4160749568.
  bool negative = (x & 0x80000000u) != 0;
  uint32_t result;
  if (n >= 32)
    result = negative ? 0xFFFFFFFFu : 0;
  else if (n <= -32)
    result = 0;
  else if (n >= 0)
    result = static_cast<uint32_t>(static_cast<int32_t>(x) >> n);
  else
    result = x << -n;
  return PushUnsigned(L, result);
}

// Reads field and width for extract and replace, raising the range errors.
void FieldAndWidth(lua_State* L, const char* name, int fieldIndex, uint32_t& field, uint32_t& width)
{
  field = ToWord(L, fieldIndex);
  width = lua_gettop(L) > fieldIndex ? ToWord(L, fieldIndex + 1) : 1;
  if (field >= 32) RaiseError(L, "bit32", name, "out of range. field >= 32");
  // The highest bit touched must be at most 31: field 28 with width 4 ends at 31 and passes, while
  // width 5 ends at 32 and raises.
  if (field + width - 1 >= 32) RaiseError(L, "bit32", name, "out of range. (field + width) >= 32");
}

// Width 32 needs its own case, since shifting 1u by 32 is undefined.
uint32_t WidthMask(uint32_t width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1; }

int Extract(lua_State* L)
{
  int n = lua_gettop(L);
  if (n < 2 || n > 3 || !AllNumbers(L, 1, n)) InvalidBit(L, "extract");
  uint32_t field, width;
  FieldAndWidth(L, "extract", 2, field, width);
  return PushSigned(L, (ToWord(L, 1) >> field) & WidthMask(width));
}

int Replace(lua_State* L)
{
  int n = lua_gettop(L);
  if (n < 3 || n > 4 || !AllNumbers(L, 1, n)) InvalidBit(L, "replace");
  uint32_t field, width;
  FieldAndWidth(L, "replace", 3, field, width);
  uint32_t mask = WidthMask(width) << field;
  uint32_t x = ToWord(L, 1);
  uint32_t v = ToWord(L, 2);
  // Bits of v beyond the width are masked off, so they cannot spill into the neighbours. Replacing
  // field 4, width 4 of 0xFF with 0 keeps 0x0F and pushes 15.
  return PushSigned(L, (x & ~mask) | ((v << field) & mask));
}

// flag32: the first argument is the word, the first mask is read without a
// check, every further mask must be a number.
uint32_t FlagMasks(lua_State* L, const char* name, int firstMask)
{
  int n = lua_gettop(L);
  if (n < firstMask || !lua_isnumber(L, 1) || !AllNumbers(L, firstMask + 1, n))
    RaiseError(L, "flag32", name, "invalid arguments.");
  uint32_t masks = 0;
  // A first mask that is not a number reads as 0 and adds no bits.
  for (int i = firstMask; i <= n; ++i) masks |= ToWord(L, i);
  return masks;
}

int FlagUp(lua_State* L)
{
  uint32_t masks = FlagMasks(L, "up", 2);
  return PushSigned(L, ToWord(L, 1) | masks);
}

int FlagDown(lua_State* L)
{
  uint32_t masks = FlagMasks(L, "down", 2);
  return PushSigned(L, ToWord(L, 1) & ~masks);
}

int FlagSet(lua_State* L)
{
  uint32_t masks = FlagMasks(L, "set", 3);
  uint32_t x = ToWord(L, 1);
  // Lua truth applies: only nil and false clear the bits, and the number 0 sets them.
  return PushSigned(L, lua_toboolean(L, 2) ? (x | masks) : (x & ~masks));
}

int FlagTest(lua_State* L)
{
  uint32_t masks = FlagMasks(L, "test", 2);
  return PushBoolean(L, (ToWord(L, 1) & masks) != 0);
}

const luaL_Reg kBit32[] = {
    {"bnot", BitNot},
    {"band", BitFold<Fold::And>},
    {"bor", BitFold<Fold::Or>},
    {"bxor", BitFold<Fold::Xor>},
    {"lrotate", LeftRotate},
    {"rrotate", RightRotate},
    {"lshift", LeftShift},
    {"rshift", RightShift},
    {"arshift", ArithmeticShift},
    {"extract", Extract},
    {"replace", Replace},
    {"btest", BitTest},
    {nullptr, nullptr},
};

const luaL_Reg kFlag32[] = {
    {"up", FlagUp}, {"down", FlagDown}, {"set", FlagSet}, {"test", FlagTest}, {nullptr, nullptr},
};

}  // namespace

void OpenBitLibraries(lua_State* L)
{
  luaL_register(L, "bit32", kBit32);
  luaL_register(L, "flag32", kFlag32);
  // luaL_register leaves each library table on the stack.
  lua_pop(L, 2);
}
