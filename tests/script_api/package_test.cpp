/*
 * Checks the global functions, constants and user types that the script API gives to a Lua state.
 * The cases run short scripts and compare either their returned text or the exact binding error.
 * Script variables and registered functions live outside any one state, so the fixture clears the
 * variables, and some tests build a second state to see what a new one receives.
 */
#include <gtest/gtest.h>

#include <tolua++.h>

#include "script/lua_test_state.h"
#include "script/script_variables.h"
#include "script_api/api_package.h"
#include "support/script_api_install.h"
#include "script_api/user_types.h"

namespace {

// The state is created after the variables are cleared, because they are not part of it and would
// otherwise carry over from the test before.
class PackageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override
  {
    ScriptVariables().clear();
    lua_ = std::make_unique<LuaTestState>();
  }
  void TearDown() override { ScriptVariables().clear(); }
  std::string Run(const std::string& code) { return lua_->Run(code); }

  std::unique_ptr<LuaTestState> lua_;
};

TEST_F(PackageTest, ArgumentErrorsAreTheBindingTexts)
{
  struct Case {
    const char* code;
    const char* expected;
  };
  // Missing and surplus arguments both appear as '[no object]': as the actual type when one is
  // absent, as the expected type when there is one too many.
  const Case cases[] = {
      {"GetVar('a', 1)", "error in function 'GetVar'.\n     argument #2 is 'number'; '[no object]' expected.\n"},
      {"GetVar()", "error in function 'GetVar'.\n     argument #1 is '[no object]'; 'string' expected.\n"},
      {"GetVar({})", "error in function 'GetVar'.\n     argument #1 is 'table'; 'string' expected.\n"},
      {"SetVar('a', 'x')", "error in function 'SetVar'.\n     argument #2 is 'string'; 'number' expected.\n"},
      {"SetVar('a')", "error in function 'SetVar'.\n     argument #2 is '[no object]'; 'number' expected.\n"},
      {"InitGlobalVar(true)",
       "error in function 'InitGlobalVar'.\n     argument #1 is 'boolean'; '[no object]' expected.\n"},
      {"_SetSystemFlag(3, 1)",
       "error in function '_SetSystemFlag'.\n     argument #2 is 'number'; 'boolean' expected.\n"},
      {"GetVar(USERICONINF)",
       "error in function 'GetVar'.\n     argument #1 is 'class USERICONINF'; 'string' expected.\n"},
  };
  for (const Case& c : cases) {
    std::string error;
    lua_->Run(c.code, &error);
    EXPECT_EQ(error, c.expected) << c.code;
  }
  // The refused SetVar calls must not have created their variable before the argument check
  // failed.
  EXPECT_TRUE(ScriptVariables().empty());
}

TEST_F(PackageTest, AcceptedArgumentForms)
{
  // Numbers and numeric strings are interchangeable: 5 and '5' name one variable, and '12' is
  // stored as a number.
  EXPECT_EQ(Run("SetVar(5, '12') return GetVar('5'), GetVar(5)"), "12,12");
  EXPECT_EQ(Run("SetVar(nil, 3) return GetVar(nil), GetVar('')"), "3,3");
  // Fractions are cut toward zero, not rounded down, so -2.9 gives -2.
  EXPECT_EQ(Run("SetVar('a', 2.9) SetVar('b', -2.9) return GetVar('a'), GetVar('b')"), "2,-2");
  EXPECT_EQ(Run("return _SetSystemFlag(3, nil), _GetSystemFlag(3)"), "false,false");
}

TEST_F(PackageTest, VariableViews)
{
  struct Case {
    const char* code;
    const char* expected;
  };
  // A variable is eight bytes with several views. 1.5 is 0x3FF8000000000000 as a double, so the
  // integer view reads the low half, 0, and the second view the high half, 0x3FF80000 or
  // 1073217536. Storing the integer 7 clears the high half, which as a double is 7 times 2^-1074.
  // Values outside 32 bits and NaN become -2147483648.
  const Case cases[] = {
      {"SetVar('v', 3000000000) return GetVar('v')", "-2147483648"},
      {"SetVar('v', 0/0) return GetVar('v')", "-2147483648"},
      {"SetVarF('v', 1.5) return GetVar('v'), _GetVarB2nd('v'), GetVarF('v')", "0,1073217536,1.5"},
      {"SetVar('v', 7) return GetVarF('v') == 7 * 2^-1074", "true"},
      {"_SetVarB('v', -1, 2) return GetVar('v'), _GetVarB1st('v'), _GetVarB2nd('v')", "-1,-1,2"},
      {"_SetVarB('v', -1, 2) SetVar('v', 5) return _GetVarB2nd('v')", "0"},
      {"GetVar('q') return HasVar('q')", "false"},
      {"SetVar('q', 1) EraseVar('q') EraseVar('q') return HasVar('q'), GetVar('q')", "false,0"},
      {"SetVar('Result', 1) return GetVar('result')", "0"},
      {"SetGlobalVar('g', 4) return HasGlobalVar('g'), GetGlobalVar('g'), HasVar('g')", "true,4,false"},
      {"SetGlobalVar('g', 4) InitGlobalVar() return HasGlobalVar('g'), GetGlobalVar('g')", "false,0"},
  };
  for (const Case& c : cases) {
    // The cases reuse the names v, q and g; a value left by one would change the next.
    ScriptVariables().clear();
    EXPECT_EQ(Run(c.code), c.expected) << c.code;
  }
}

// Writes down the names it is asked to write.
class written_names final : public memory_variable_service {
 public:
  // A null name stands for all variables and is recorded as a marker, since a null pointer cannot
  // become a string.
  void write(const std::string* name) override { written.push_back(name ? *name : "<all>"); }
  bool reload() override { return false; }
  std::vector<std::string> written;
};

TEST_F(PackageTest, MemoryVariableFunctions)
{
  written_names names;
  // Declared after names and so destroyed first, while the service it refers to still exists.
  const scoped_install<memory_variable_service> installed(memory_variables(), names);
  Run("_AddMemoryVerName('Clear1') _AddMemoryVerName('Clear1')");
  EXPECT_EQ(std::count(MemoryVariableNames().begin(), MemoryVariableNames().end(), "Clear1"), 1);
  Run("_RedefinitionMemoryVar('*') _RedefinitionMemoryVar('*x') _RedefinitionMemoryVar('Clear1')");
  // A leading star is enough to mean all variables; what follows it in '*x' is ignored.
  EXPECT_EQ(names.written, (std::vector<std::string>{"<all>", "<all>", "Clear1"}));
}

TEST_F(PackageTest, ResetSystemFlagRestoresStartValues)
{
  // Both flags are first set to the opposite of their start values, so the reset has something to
  // undo.
  EXPECT_EQ(Run("_SetSystemFlag(0, false) _SetSystemFlag(6, true) _ResetSystemFlag(0) _ResetSystemFlag(6)"
                "return _GetSystemFlag(0), _GetSystemFlag(6)"),
            "true,false");
  // Indices 27 and -1 raise no error, and flag 9 still reads true.
  EXPECT_EQ(Run("_ResetSystemFlag(27) _ResetSystemFlag(-1) return _GetSystemFlag(9)"), "true");
}

TEST_F(PackageTest, ConstantsQuietNaNAndUnbuiltFamilies)
{
  EXPECT_EQ(Run("return EFFTEST_H, EFFRSL_NONE, EFFRSL_MENU, EFFRSL_EVENT, EFFRSL_DEBUG, TAG_Map, TAG_Player, "
                "TAG_Camera"),
            "1,0,1,2,99,-1,-10,-20");
  EXPECT_EQ(Run("return QuietNaN ~= QuietNaN, QuietNaN"), "true,nan");
  // Names without a function behind them are plain nil in a new state, so scripts can test for
  // them.
  EXPECT_EQ(Run("return DAT_GetSigned, BTL_GetZakoLevel, type(tolua)"), "nil,nil,table");
}

TEST_F(PackageTest, ScriptsCanReplaceAGlobalForTheirStateOnly)
{
  EXPECT_EQ(Run("GetVar = nil return GetVar"), "nil");
  LuaTestState fresh;
  EXPECT_EQ(fresh.Run("return type(GetVar)"), "function");
}

int ProvidedLater(lua_State* L)
{
  lua_pushstring(L, "later");
  return 1;
}

TEST_F(PackageTest, FamiliesJoinByNameAndUnknownNamesAreRefused)
{
  const ScriptApiFunction later[] = {{"EFFTEST_Begin", ProvidedLater}};
  EXPECT_TRUE(ProvideScriptApiFunctions(later));
  const ScriptApiFunction unknown[] = {{"NoSuchGlobal", ProvidedLater}};
  EXPECT_FALSE(ProvideScriptApiFunctions(unknown));
  // Built after both calls, so it shows what a new state gets: the accepted name works and the
  // refused one stays nil.
  LuaTestState fresh;
  EXPECT_EQ(fresh.Run("return EFFTEST_Begin(), NoSuchGlobal"), "later,nil");
}

TEST_F(PackageTest, UserIconInfoFields)
{
  lua_State* L = lua_->L();
  // Lua now owns the object and deletes it on collection, so the test must not.
  tolua_pushusertype_and_takeownership(L, new USERICONINF, "USERICONINF");
  lua_setglobal(L, "info");
  EXPECT_EQ(Run("return info.div_x, info.div_y, info.size"), "16,16,16");
  EXPECT_EQ(Run("info.size = 20.9 return info.size"), "20");
  std::string error;
  lua_->Run("info.size = 'big'", &error);
  EXPECT_EQ(error, "invalid type in variable assignment.\n     value is 'string'; 'number' expected.\n");
  // Calls the getter directly with a number in place of the object, which reaches the check of
  // self that ordinary field access would always pass.
  lua_->Run("return getmetatable(info)['.get'].div_x(5)", &error);
  EXPECT_EQ(error, "invalid 'self' in accessing variable 'div_x'");
}

TEST_F(PackageTest, FixedAnswerCampGlobalsDropTheirArguments)
{
  // Binds these functions into this state alone, where BTL_GetZakoLevel is otherwise nil.
  BindCampGlobals(lua_->L());
  EXPECT_EQ(Run("return BTL_GetZakoLevel(1, 'a', {})"), "0,0");
  EXPECT_EQ(Run("return _BTL_GetDungeonReminiscences(7)"), "0,0");
  EXPECT_EQ(Run("local t = _BTL_GetReminiscenceNumbers(1, 2) return type(t), next(t)"), "table,nil");
}

}  // namespace
