// A recipe row compiled for one id: its calls with argument expressions, its
// sounds and marks, ready to be run against a spawn request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "effects/effect_catalogue.h"
#include "effects/effect_recipes.h"

namespace tobiro::effects {

struct recipe_node {
  enum class op : std::uint8_t {
    number,
    colour,
    text,
    derived,
    position,
    target,
    block,
    scale,
    angle,
    kind,
    value,
    value2,
    time,
    pos_x,
    pos_y,
    pos_z,
    tgt_x,
    tgt_y,
    tgt_z,
    kind1,
    kind2,
    add,
    sub,
    mul,
    div,
    neg,
    max,
    to_int,
    nonzero,
    or_else,
    half_alpha,
  };
  op what = op::number;
  float number = 0.0f;
  std::uint32_t colour = 0;
  std::string_view text;
  std::int32_t a = -1, b = -1;  // operand nodes
};

struct recipe_step {
  enum class when : std::uint8_t { always, value_zero, each_repeat };
  std::string_view name;
  when condition = when::always;
  std::vector<std::int32_t> args;  // root nodes
};

struct recipe_sound {
  enum class delay_kind : std::uint8_t { fixed, value, stagger, first_call };
  std::string_view name;
  int volume = 100;
  delay_kind delay_from = delay_kind::fixed;
  float delay = 0.0f;
  bool only_when_value_nonzero = false;
  bool only_when_value_zero = false;
};

struct recipe_program {
  int id = 0;
  std::vector<recipe_node> nodes;
  std::vector<recipe_step> steps;
  std::vector<recipe_sound> sounds;
  std::uint8_t marks = 0;
};

inline constexpr std::size_t kMaxCallArgs = 16;

// Compiles `row` for `id` (one of its ids). False with `error` set when the
// row's text does not parse.
bool compile_recipe(const effect_recipe& row, int id, recipe_program& out, std::string& error);

// The value of a root node for a request.
catalogue_arg evaluate(const recipe_program& program, std::int32_t node, const EffectSpawnParam& block);

// int(x) of the recipes: truncated toward zero, NaN 0, saturated to int32.
std::int32_t truncate_saturated(float x);
// A repeat count read from a float: truncated and clamped to 0..64.
int repeat_count(float x);

}  // namespace tobiro::effects
