/*
 * Turns raw generator steps into doubles and chances, and restores saved generator states.
 * Replaying a state gives the same results only if the number and order of steps stay the same.
 */
#include "game_data/store/random_draws.h"

#include "game_data/store/store_tdx.h"
#include "tlib/tdx_format.h"

namespace tobiro::Xorshift {

namespace {

// A string element counts as a number only when its text starts like one.
bool numeric_text(const tdx_value_t& e)
{
  // Leading blanks and one sign are skipped, so " -12" passes while "abc" and a lone "-" fail.
  const std::string text = e.as_text().text;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

template <class Generator>
bool chance_with(double p, Generator& g, double (*uniform)(Generator&))
{
  if (p >= 1.0) return true;
  // Written as a negation so that NaN, which fails every comparison, also ends here without moving
  // the generator.
  if (!(p > 0.0)) return false;
  return p > uniform(g);
}

}  // namespace

double xorshift64_canonical(xorshift_t<64>& g)
{
  // Two statements fix the order of the steps; within one expression the compiler could swap the
  // low and the high word.
  const std::uint32_t a = g();
  const std::uint32_t b = g();
  return (static_cast<double>(a) + static_cast<double>(b) * 4294967296.0) / 18446744073709551616.0;
}

bool chance(double p, xorshift_t<64>& g) { return chance_with(p, g, &xorshift64_canonical); }
bool chance(double p, xorshift_t<32>& g) { return chance_with(p, g, &xorshift32_canonical); }
bool chance_on_pair(xorshift_t<32>* pair, double p, bool second) { return chance(p, pair[second ? 1 : 0]); }

std::shared_ptr<xorshift_t<64>> make_shared_xorshift64()
{
  auto g = std::make_shared<xorshift_t<64>>();
  g->reseed();
  return g;
}

bool read_optional_xorshift_state(std::shared_ptr<xorshift_t<64>>& holder, tdx_element_iterator_t& position,
                                  tdx_element_iterator_t end)
{
  if (position == end) return false;
  const tdx_value_t& e = *position++;
  if (e.is_slice() && e.tag() < e.buffer_end() && tdx_tag_type(*e.tag()) == tdx_type_null) {
    holder.reset();
    return true;
  }
  std::int64_t v = 0;
  // The element is already consumed here, so false with an advanced position means an unusable
  // element, not a missing one.
  if (!data::tdx_get_int64(&e, v) || (e.is_string() && !numeric_text(e))) return false;
  // An existing generator is set in place, so everyone sharing it continues from the loaded state.
  if (!holder) holder = std::make_shared<xorshift_t<64>>();
  holder->set(static_cast<std::uint64_t>(v));
  return true;
}

}  // namespace tobiro::Xorshift
