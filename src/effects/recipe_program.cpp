/*
 * Compiles a recipe row's text for one id and later computes its arguments for a spawn request.
 * compile_recipe runs one parser over the steps and another over the sounds, both filling the same
 * program. Expressions become nodes in one flat vector that name their operands by index, and a
 * step keeps one root index per argument. evaluate walks down from a root and reads the request's
 * fields, so one program can serve many requests. Names and texts are views into the row's text,
 * which must outlive the program.
 */
#include "effects/recipe_program.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace tobiro::effects {
namespace {

using op = recipe_node::op;

// Dots and digits count, so pos.x and value2 each read as one word. The cast keeps isalnum defined
// for negative chars.
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Recursive descent over one row's text; the id picks its alternative of each
// "a | b" list.
class parser {
 public:
  parser(std::string_view text, int alternative, int run_length, recipe_program& out)
      : text_(text), alternative_(alternative), run_length_(run_length), out_(out)
  {
  }

  bool steps()
  {
    skip_spaces();
    if (at_end()) return true;
    do {
      if (!step()) return false;
    } while (take(" + "));
    skip_spaces();
    return at_end() || fail("text after the last call");
  }

  bool sounds()
  {
    skip_spaces();
    if (at_end()) return true;
    do {
      if (!sound()) return false;
    } while (take(", "));
    return at_end() || fail("text after the last sound");
  }

  const std::string& error() const { return error_; }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }
  void skip_spaces()
  {
    while (peek() == ' ') ++pos_;
  }
  // Matches exactly, spaces included, and moves pos_ only on a match, so callers can try one token
  // after another. pos_ never passes the end, where substr would throw.
  bool take(std::string_view s)
  {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  // Keeps only the first message: outer rules call this again while they unwind, and the innermost
  // one knows the real spot.
  bool fail(const char* what)
  {
    if (error_.empty()) error_ = std::string(what) + " at column " + std::to_string(pos_ + 1);
    return false;
  }
  std::string_view name()
  {
    const std::size_t start = pos_;
    while (!at_end() && is_name_char(peek())) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  bool step()
  {
    recipe_step s;
    // The prefixes are tried before the name, which would otherwise take "value" as the call's
    // name.
    if (take("value=0? "))
      s.condition = recipe_step::when::value_zero;
    else if (take("repeat? "))
      s.condition = recipe_step::when::each_repeat;
    s.name = name();
    if (s.name.empty() || !take("(")) return fail("a call expected");
    if (!take(")")) {
      do {
        skip_spaces();
        const std::int32_t arg = alternatives();
        if (arg < 0) return false;
        s.args.push_back(arg);
      } while (take(","));
      if (!take(")")) return fail("')' expected");
    }
    if (s.args.size() > kMaxCallArgs) return fail("too many arguments");
    out_.steps.push_back(std::move(s));
    return true;
  }

  // The optional parts come in a fixed order: condition, name, %volume, @delay. ef082%80@value
  // gives volume 80 and takes its delay from value; plain ef082 keeps volume 100 and a fixed delay
  // of 0.
  bool sound()
  {
    recipe_sound s;
    if (take("value!=0? "))
      s.only_when_value_nonzero = true;
    else if (take("value=0? "))
      s.only_when_value_zero = true;
    const std::size_t start = pos_;
    while (!at_end() && (std::isalnum(static_cast<unsigned char>(peek())))) ++pos_;
    s.name = text_.substr(start, pos_ - start);
    if (s.name.empty()) return fail("a sound name expected");
    if (take("%")) {
      float volume = 0;
      if (!number_literal(volume)) return fail("a volume expected");
      s.volume = static_cast<int>(volume);
    }
    if (take("@")) {
      if (take("value"))
        s.delay_from = recipe_sound::delay_kind::value;
      else if (take("stagger"))
        s.delay_from = recipe_sound::delay_kind::stagger;
      else if (take("first"))
        s.delay_from = recipe_sound::delay_kind::first_call;
      else if (!number_literal(s.delay))
        return fail("a delay expected");
    }
    out_.sounds.push_back(s);
    return true;
  }

  // "a | b | c": one value for each id of the run; the id's own is kept.
  std::int32_t alternatives()
  {
    // Every value is parsed, so a bad one fails the row whichever id is compiled. For id 11 of a
    // run 10 to 12, alternative_ is 1: the loop switches to b at count 1, passes over c and ends
    // with count 3, the run length. A single value serves the whole run.
    std::int32_t chosen = expression();
    int count = 1;
    for (; chosen >= 0 && take(" | "); ++count) {
      const std::int32_t next = expression();
      if (next < 0) return -1;
      if (count == alternative_) chosen = next;
    }
    // The comma matters: fail's false alone would convert to 0, a valid node index.
    if (chosen >= 0 && count > 1 && count != run_length_) return fail("not one value for each id of the run"), -1;
    return chosen;
  }

  static recipe_node make(op what, std::int32_t a = -1, std::int32_t b = -1)
  {
    recipe_node node;
    node.what = what;
    node.a = a;
    node.b = b;
    return node;
  }

  // Operands are added before the node that uses them, so their indices are lower and evaluate
  // cannot loop. In an empty program pos.y+scale*2 makes pos_y 0, scale 1, the number 2, mul(1, 2)
  // 3 and add(0, 3) 4, the root.
  std::int32_t add(recipe_node node)
  {
    out_.nodes.push_back(node);
    return static_cast<std::int32_t>(out_.nodes.size() - 1);
  }
  std::int32_t binary(op what, std::int32_t a, std::int32_t b)
  {
    if (a < 0 || b < 0) return -1;
    return add(make(what, a, b));
  }

  // Groups from the left, so 8-3-2 is 3, while term() binds * and / tighter. A space before an
  // operator ends the expression: scale* 2 parses, scale * 2 does not.
  std::int32_t expression()
  {
    std::int32_t left = term();
    while (left >= 0) {
      if (take("+"))
        left = binary(op::add, left, term());
      else if (take("-"))
        left = binary(op::sub, left, term());
      else
        break;
    }
    return left;
  }

  std::int32_t term()
  {
    std::int32_t left = factor();
    while (left >= 0) {
      if (take("*"))
        left = binary(op::mul, left, factor());
      else if (take("/"))
        left = binary(op::div, left, factor());
      else
        break;
    }
    return left;
  }

  // from_chars ignores the locale and takes explicit bounds, which a view without a closing null
  // needs. pos_ moves only on success.
  bool number_literal(float& out)
  {
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    double d = 0;
    const auto [end, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || end == first) return false;
    out = static_cast<float>(d);
    pos_ += static_cast<std::size_t>(end - first);
    return true;
  }

  std::int32_t call(op what, int arity)
  {
    if (!take("(")) return fail("'(' expected"), -1;
    skip_spaces();
    const std::int32_t a = expression();
    std::int32_t b = -1;
    if (a >= 0 && arity == 2) {
      if (!take(",")) return fail("',' expected"), -1;
      skip_spaces();
      b = expression();
      if (b < 0) return -1;
    }
    if (a < 0 || !take(")")) return fail("')' expected"), -1;
    return add(make(what, a, b));
  }

  std::int32_t factor()
  {
    skip_spaces();
    if (take("(")) {
      const std::int32_t inner = expression();
      if (inner < 0 || !take(")")) return fail("')' expected"), -1;
      return inner;
    }
    if (take("~")) return add(make(op::derived));
    if (take("'")) {
      const std::size_t end = text_.find('\'', pos_);
      if (end == std::string_view::npos) return fail("unclosed texture name"), -1;
      recipe_node text = make(op::text);
      text.text = text_.substr(pos_, end - pos_);
      const std::int32_t node = add(text);
      pos_ = end + 1;
      return node;
    }
    // Comes before the number case, which would read 0x8c as 0 and stop at the x. A value beyond
    // 32 bits is out of range and fails.
    if (take("0x")) {
      std::uint32_t c = 0;
      const char* first = text_.data() + pos_;
      const auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), c, 16);
      if (ec != std::errc()) return fail("a colour expected"), -1;
      pos_ += static_cast<std::size_t>(end - first);
      recipe_node colour = make(op::colour);
      colour.colour = c;
      return add(colour);
    }
    if (peek() == '-' || std::isdigit(static_cast<unsigned char>(peek()))) {
      // A minus right before a digit belongs to the number, so -2 is one node. Otherwise it
      // negates a single factor: -scale*2 is (-scale)*2.
      if (peek() == '-' && (pos_ + 1 >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
        ++pos_;
        const std::int32_t inner = factor();
        return inner < 0 ? -1 : add(make(op::neg, inner));
      }
      float n = 0;
      if (!number_literal(n)) return fail("a number expected"), -1;
      recipe_node literal = make(op::number);
      literal.number = n;
      return add(literal);
    }
    const std::string_view word = name();
    struct named {
      std::string_view word;
      op what;
    };
    static constexpr named fields[] = {
        {"position", op::position}, {"target", op::target}, {"block", op::block}, {"scale", op::scale},
        {"angle", op::angle},       {"kind", op::kind},     {"value", op::value}, {"value2", op::value2},
        {"time", op::time},         {"pos.x", op::pos_x},   {"pos.y", op::pos_y}, {"pos.z", op::pos_z},
        {"tgt.x", op::tgt_x},       {"tgt.y", op::tgt_y},   {"tgt.z", op::tgt_z}, {"kind1", op::kind1},
        {"kind2", op::kind2},
    };
    for (const named& f : fields) {
      if (word == f.word) return add(make(f.what));
    }
    if (word == "max") return call(op::max, 2);
    if (word == "or") return call(op::or_else, 2);
    if (word == "int") return call(op::to_int, 1);
    if (word == "nz") return call(op::nonzero, 1);
    if (word == "half") return call(op::half_alpha, 1);
    return fail("an argument expected"), -1;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int alternative_;
  int run_length_;
  recipe_program& out_;
  std::string error_;
};

catalogue_arg number(float n) { return catalogue_arg::of_number(n); }

// A colour counts as its 32-bit integer rounded to float precision: 0xffffffff becomes 4294967296.
// Arithmetic on it yields a number, not a colour.
float as_float(const catalogue_arg& arg)
{
  return arg.kind == catalogue_arg::type::colour ? static_cast<float>(arg.colour) : arg.number;
}

}  // namespace

// id must lie in the row's range, since its offset from first_id picks the alternatives. out is
// cleared first and can be reused; after a failure it holds only what was parsed before the error.
// error is not touched on success.
bool compile_recipe(const effect_recipe& row, int id, recipe_program& out, std::string& error)
{
  out = recipe_program{};
  out.id = id;
  out.marks = row.marks;
  const int run_length = row.last_id - row.first_id + 1;
  parser steps(row.steps, id - row.first_id, run_length, out);
  if (!steps.steps()) {
    error = "steps: " + steps.error();
    return false;
  }
  parser sounds(row.sounds, id - row.first_id, run_length, out);
  if (!sounds.sounds()) {
    error = "sounds: " + sounds.error();
    return false;
  }
  return true;
}

// Converting a float outside int32's range is undefined, so the limits are tested first.
// 2147483648 is an exact float, and the next one below it, 2147483520, still fits.
std::int32_t truncate_saturated(float x)
{
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

// Saturating first lets huge and infinite inputs reach the clamp: 3.9 gives 3, -1 gives 0 and 1e9
// gives 64.
int repeat_count(float x)
{
  const std::int32_t n = truncate_saturated(x);
  return n < 0 ? 0 : (n > 64 ? 64 : n);
}

// index must come from this same program; -1, the parser's failure mark, would read out of bounds.
// Operands are evaluated recursively, on demand.
catalogue_arg evaluate(const recipe_program& program, std::int32_t index, const EffectSpawnParam& block)
{
  const recipe_node& node = program.nodes[static_cast<std::size_t>(index)];
  const auto operand = [&](std::int32_t i) { return evaluate(program, i, block); };
  using type = catalogue_arg::type;
  switch (node.what) {
    case op::number:
      return number(node.number);
    case op::colour:
      return catalogue_arg::of_colour(node.colour);
    case op::text:
      return catalogue_arg::of_text(node.text);
    case op::derived:
      return catalogue_arg::of(type::derived);
    case op::position:
      return catalogue_arg::of_point(block.position);
    case op::target:
      return catalogue_arg::of_point(block.target);
    case op::block:
      return catalogue_arg::of(type::block);
    case op::scale:
      return number(block.scale);
    case op::angle:
      return number(block.angle());
    case op::kind:
      return number(static_cast<float>(block.kind()));
    case op::value:
      return number(block.value());
    case op::value2:
      return number(block.value2());
    case op::time:
      return number(static_cast<float>(block.time()));
    case op::pos_x:
      return number(block.position.x);
    case op::pos_y:
      return number(block.position.y);
    case op::pos_z:
      return number(block.position.z);
    case op::tgt_x:
      return number(block.target.x);
    case op::tgt_y:
      return number(block.target.y);
    case op::tgt_z:
      return number(block.target.z);
    case op::kind1:
      return catalogue_arg::of_colour(colours_by_kind(program.id, block.kind()).first);
    case op::kind2:
      return catalogue_arg::of_colour(colours_by_kind(program.id, block.kind()).second);
    case op::add:
      return number(as_float(operand(node.a)) + as_float(operand(node.b)));
    case op::sub:
      return number(as_float(operand(node.a)) - as_float(operand(node.b)));
    case op::mul:
      return number(as_float(operand(node.a)) * as_float(operand(node.b)));
    case op::div:
      return number(as_float(operand(node.a)) / as_float(operand(node.b)));
    case op::neg:
      return number(-as_float(operand(node.a)));
    case op::max:
      // fmax ignores a NaN when the other operand is a number.
      return number(std::fmax(as_float(operand(node.a)), as_float(operand(node.b))));
    case op::to_int:
      return number(static_cast<float>(truncate_saturated(as_float(operand(node.a)))));
    case op::nonzero:
      return number(as_float(operand(node.a)) != 0.0f ? 1.0f : 0.0f);
    case op::or_else: {
      // The first operand is returned as it is, so a colour stays a colour. The second is
      // evaluated only when the first is zero: or(value, 5) is 5 for value 0.
      const catalogue_arg a = operand(node.a);
      return as_float(a) != 0.0f ? a : operand(node.b);
    }
    case op::half_alpha: {
      catalogue_arg c = operand(node.a);
      // Halves the top byte and keeps the other three: 0x8cc85032 has alpha 140, which becomes 70,
      // giving 0x46c85032.
      c.colour = (((c.colour >> 24) >> 1) << 24) | (c.colour & 0x00ffffffu);
      return c;
    }
  }
  return {};
}

}  // namespace tobiro::effects
