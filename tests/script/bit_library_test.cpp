/*
 * Runs a table of one-line Lua expressions against the bit32 and flag32 libraries and compares the
 * text of each outcome, whether value or error. A single LuaTestState evaluates the whole table in
 * order, and a row that raises an error hands its message back as ordinary text, so error rows and
 * value rows share one path. The rows cluster around the borders: shift counts of 32 and beyond,
 * negative counts, fields that reach past bit 31, and wrong arguments.
 */
#include <gtest/gtest.h>

#include "lua_test_state.h"

namespace {

struct Case {
  const char* code;
  // Because text is compared, the sign of a result matters: band(-1) must print 4294967295 while
  // bnot(0) must print -1, although both have all 32 bits set.
  const char* expected;
};

// Each expression's result as tostring shows it, or "error: " and the text.
const Case kCases[] = {
    {"return bit32.band(-1)", "4294967295"},
    {"return bit32.band()", "error: bit32.band: invalid arguments."},
    {"return bit32.bor(1, 2, 4)", "7"},
    {"return bit32.bxor(5, 1)", "4"},
    {"return bit32.bxor('x')", "error: bit32.bxor: invalid arguments."},
    {"return bit32.bnot(0)", "-1"},
    {"return bit32.bnot(1, 2)", "error: bit32.bnot: invalid arguments."},
    {"return bit32.band(2^32 + 5)", "5"},
    {"return bit32.band('12')", "12"},
    {"return bit32.btest(6, 3)", "true"},
    {"return bit32.btest(4, 3)", "false"},
    {"return bit32.btest()", "error: bit32.btest: invalid arguments."},
    {"return bit32.lshift(1, 32)", "0"},
    {"return bit32.lshift(8, -2)", "2"},
    {"return bit32.lshift(1)", "error: bit32.lshift: invalid arguments."},
    {"return bit32.rshift(8, 3)", "1"},
    {"return bit32.rshift(1, -31)", "2147483648"},
    {"return bit32.arshift(-8, 1)", "4294967292"},
    {"return bit32.arshift(-8, 40)", "4294967295"},
    {"return bit32.arshift(8, 40)", "0"},
    {"return bit32.arshift(1, -33)", "0"},
    {"return bit32.lrotate(1, 33)", "2"},
    {"return bit32.lrotate(1, -1)", "2147483648"},
    {"return bit32.rrotate(1, 1)", "2147483648"},
    {"return bit32.rrotate(1, 2, 3)", "error: bit32.rrotate: invalid arguments."},
    {"return bit32.extract(255, 4, 4)", "15"},
    {"return bit32.extract(6, 1)", "1"},
    {"return bit32.extract(-1, 0, 32)", "-1"},
    {"return bit32.extract(1, 31, 2)", "error: bit32.extract: out of range. (field + width) >= 32"},
    {"return bit32.extract(1, 32)", "error: bit32.extract: out of range. field >= 32"},
    {"return bit32.extract(1, 0, 0)", "error: bit32.extract: out of range. (field + width) >= 32"},
    {"return bit32.extract(1)", "error: bit32.extract: invalid arguments."},
    {"return bit32.replace(0, 1, 3)", "8"},
    {"return bit32.replace(-1, 0, 0, 32)", "0"},
    {"return bit32.replace(0, 1, 40)", "error: bit32.replace: out of range. field >= 32"},
    {"return bit32.replace(0, 1, 30, 3)", "error: bit32.replace: out of range. (field + width) >= 32"},
    {"return bit32.replace(0, 1)", "error: bit32.replace: invalid arguments."},
    {"return flag32.up(1, 2, 4)", "7"},
    {"return flag32.up(1, 'x')", "1"},
    {"return flag32.up(1, 2, 'x')", "error: flag32.up: invalid arguments."},
    {"return flag32.up(1)", "error: flag32.up: invalid arguments."},
    {"return flag32.up(-1, 0)", "-1"},
    {"return flag32.down(7, 2)", "5"},
    {"return flag32.down('a', 2)", "error: flag32.down: invalid arguments."},
    {"return flag32.set(5, false, 4)", "1"},
    {"return flag32.set(1, true, 2, 4)", "7"},
    {"return flag32.set(1, true)", "error: flag32.set: invalid arguments."},
    {"return flag32.test(5, 2)", "false"},
    {"return flag32.test(5, 2, 4)", "true"},
    {"return flag32.test()", "error: flag32.test: invalid arguments."},
};

// Worked rows: arshift(-8, 1) starts from 0xFFFFFFF8 and copies the sign bit in, giving
// 0xFFFFFFFC, printed as 4294967292. lrotate(1, 33) turns by 33 mod 32 = 1 and gives 2. extract(1,
// 31, 2) fails because 31 + 2 = 33 passes the 32 bits.
TEST(BitLibraries, EdgeCasesAndErrorTexts)
{
  LuaTestState lua;
  // EXPECT rather than ASSERT lets later rows run after a mismatch, and the streamed code names
  // the row that failed.
  for (const Case& c : kCases) EXPECT_EQ(lua.Run(c.code), c.expected) << c.code;
}

}  // namespace
