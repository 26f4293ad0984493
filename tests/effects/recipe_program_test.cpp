// The recipe notation: what a row's text compiles to and how its arguments
// evaluate against a request.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/recipe_program.h"

namespace tobiro::effects {
namespace {

// Compiles short recipe texts and checks what their arguments evaluate to, which texts are
// refused, that each row of the real table compiles, and how floats become integers. The helper
// below wraps a text in a row that runs from first_id to id, compiles it for id and evaluates the
// first argument of the first step against the block. A failed compile is reported with its text
// and error, and a program without steps or arguments gives an empty result instead of an
// out-of-range read.
catalogue_arg first_arg(const char* steps, const EffectSpawnParam& block, int id = 1, int first_id = 1)
{
  const effect_recipe row{static_cast<std::int16_t>(first_id), static_cast<std::int16_t>(id), steps, "", 0};
  recipe_program program;
  std::string error;
  EXPECT_TRUE(compile_recipe(row, id, program, error)) << steps << ": " << error;
  if (program.steps.empty() || program.steps[0].args.empty()) return {};
  return evaluate(program, program.steps[0].args[0], block);
}

TEST(RecipeProgram, ArgumentExpressionsInSinglePrecision)
{
  EffectSpawnParam block;
  block.scale = 2.0f;
  block.position = {1, 2, 3};
  block.set_value2(0.0f);
  struct expression_case {
    const char* steps;
    float number;
  };
  const expression_case cases[] = {
      {"f(max(1.3, (scale*0.3)))", 1.3f},
      {"f((scale*1.1)+7)", 2.0f * 1.1f + 7.0f},
      {"f(((scale*5)/3)*1.1)", 2.0f * 5.0f / 3.0f * 1.1f},
      {"f(-0.5*3.1415927)", -0.5f * 3.1415927f},
      {"f(pos.z-1)", 2.0f},
      {"f(or(value2, 1))", 1.0f},
      {"f(or(scale, 5))", 2.0f},
      {"f(nz(scale))", 1.0f},
      {"f(3.4028234663852886e+38)", 3.4028234663852886e+38f},
      {"f(-scale)", -2.0f},
  };
  for (const expression_case& c : cases) EXPECT_EQ(first_arg(c.steps, block).number, c.number) << c.steps;
  // Only the top byte is halved: 0xc8 = 200 becomes 100 = 0x64, and the other three bytes stay.
  EXPECT_EQ(first_arg("f(half(0xc86464c8))", block).colour, 0x646464c8u);
  EXPECT_EQ(first_arg("f('circle_11')", block).text, "circle_11");
  EXPECT_EQ(first_arg("f(~)", block).kind, catalogue_arg::type::derived);
  // The id's place in its row picks the alternative: row 10 to 12, id 12, index 2, hence 7.
  EXPECT_EQ(first_arg("f(5 | 6 | 7)", block, 12, 10).number, 7.0f);
}

TEST(RecipeProgram, BrokenRowsAreRefusedWithTheirColumn)
{
  // The last text offers three alternatives to a row of two ids, 1 and 2.
  const char* broken[] = {"f(", "f(position", "f(1) g(2)", "f(unknown)", "f('open)", "f(0xzz)", "f(1 | 2 | 3)"};
  for (const char* steps : broken) {
    const effect_recipe row{1, 2, steps, "", 0};
    recipe_program program;
    std::string error;
    EXPECT_FALSE(compile_recipe(row, 1, program, error)) << steps;
    EXPECT_NE(error.find("column"), std::string::npos) << steps;
  }
  const effect_recipe bad_sound{1, 1, "f(1)", "ef001@soon", 0};
  recipe_program program;
  std::string error;
  EXPECT_FALSE(compile_recipe(bad_sound, 1, program, error));
}

TEST(RecipeProgram, EveryRowOfTheTableCompiles)
{
  int next = 1;
  for (const effect_recipe& row : effect_recipes()) {
    EXPECT_EQ(row.first_id, next) << "rows must cover every id in order";
    next = row.last_id + 1;
    for (int id = row.first_id; id <= row.last_id; ++id) {
      recipe_program program;
      std::string error;
      EXPECT_TRUE(compile_recipe(row, id, program, error)) << id << ": " << error;
    }
  }
  // One past the last id, so the rows cover 1 to 731.
  EXPECT_EQ(next, 732);
}

TEST(RecipeProgram, IntegerConversionsSaturate)
{
  EXPECT_EQ(truncate_saturated(std::nanf("")), 0);
  EXPECT_EQ(truncate_saturated(3e9f), 2147483647);
  EXPECT_EQ(truncate_saturated(-3e9f), -2147483647 - 1);
  EXPECT_EQ(truncate_saturated(-2.7f), -2);
  EXPECT_EQ(repeat_count(1e20f), 64);
  EXPECT_EQ(repeat_count(-1.0f), 0);
  EXPECT_EQ(repeat_count(std::nanf("")), 0);
}

}  // namespace
}  // namespace tobiro::effects
