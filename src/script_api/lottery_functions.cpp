/*
 * Keeps one weighted list for the whole process, which scripts fill with _setlot and draw from
 * with _getlot. A draw removes nothing, so the entries stay until _clearlot. _random and _frandom
 * don't use the list.
 */
#include "script_api/lottery_functions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <tolua++.h>

#include "foundation/random.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

struct LotEntry {
  int32_t value = 0;
  int32_t weight = 0;
};

std::vector<LotEntry>& LotteryList()
{
  static std::vector<LotEntry> list;
  return list;
}

// The weights are summed in 64 bits: a long list of large weights cannot
// wrap into a small or negative total.
int64_t TotalWeight()
{
  int64_t total = 0;
  for (const LotEntry& entry : LotteryList()) total += entry.weight;
  return total;
}

uint32_t RandomDraw() { return static_cast<uint32_t>(random_int(0, 2147483647)); }

int ClearLotBinding(lua_State* L)
{
  CheckArguments(L, "_clearlot", {});
  LotteryList().clear();
  return 0;
}

// Duplicates are kept as separate entries, so setting a value twice adds up its chances.
int SetLotBinding(lua_State* L)
{
  CheckArguments(L, "_setlot", {Number, Number});
  LotteryList().push_back({ArgInteger(L, 1), ArgInteger(L, 2)});
  return 0;
}

int TotalLotBinding(lua_State* L)
{
  CheckArguments(L, "_totallot", {});
  tolua_pushnumber(L, static_cast<lua_Number>(TotalWeight()));
  return 1;
}

int GetLotBinding(lua_State* L)
{
  CheckArguments(L, "_getlot", {});
  tolua_pushnumber(L, DrawLot(RandomDraw()));
  return 1;
}

// Two different bounds may come in either order and are both included: for (3, 1) and r = 7, n is
// 3 and the result is 1 + 7 % 3 = 2. Equal bounds mean a range from zero: (5, 5) with r = 12 gives
// 2.
int RandomBinding(lua_State* L)
{
  CheckArguments(L, "_random", {Number, Number});
  const int32_t a = ArgInteger(L, 1), b = ArgInteger(L, 2);
  const int64_t r = RandomDraw();
  int32_t result = 0;
  if (a == b) {
    result = a == 0 ? 0 : static_cast<int32_t>(r % std::llabs(a));
  } else {
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    // Unsigned arithmetic avoids signed overflow. The full 32-bit range wraps n to 0, and the next
    // line then answers lo instead of dividing by zero.
    const auto n = static_cast<int32_t>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u);
    result = n == 0 ? lo : static_cast<int32_t>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(r % n));
  }
  tolua_pushnumber(L, result);
  return 1;
}

// The bounds are compared as floats, so two numbers that round to the same float count as equal
// and give a value scaled from zero.
int FrandomBinding(lua_State* L)
{
  CheckArguments(L, "_frandom", {Number, Number});
  const auto a = static_cast<float>(ArgNumber(L, 1)), b = static_cast<float>(ArgNumber(L, 2));
  const float result = a == b ? a * random_float_range(0.0f, 1.0f) : random_float_range(std::min(a, b), std::max(a, b));
  tolua_pushnumber(L, result);
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"_clearlot", ClearLotBinding}, {"_setlot", SetLotBinding}, {"_totallot", TotalLotBinding},
    {"_getlot", GetLotBinding},     {"_random", RandomBinding}, {"_frandom", FrandomBinding},
};

}  // namespace

std::span<const ScriptApiFunction> LotteryFunctions() { return kFunctions; }

// Maps r to a point below the total and returns the entry whose share covers it. With entries (10,
// weight 1) and (20, weight 3), r = 6 gives 6 % 4 = 2; the running sum goes 1, then 4, so 20 wins.
// An empty list has total 0 and answers -1 before the modulo could divide by zero.
int32_t DrawLot(uint32_t r)
{
  const int64_t total = TotalWeight();
  if (total <= 0) return -1;
  const int64_t drawn = static_cast<int64_t>(r) % total;
  int64_t running = 0;
  for (const LotEntry& entry : LotteryList()) {
    if (entry.weight == 0) continue;
    running += entry.weight;
    if (drawn < running) return entry.value;
  }
  return -1;
}
