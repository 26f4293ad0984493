/*
 * Turns a catalogue call's positional arguments into points, numbers, colours and text. A reader
 * checks the kind stored at the index before reading, and a missing or mismatched argument gives
 * the request's value or the caller's fallback. The request itself comes from block(), which also
 * answers when the call carries none.
 */
#include "effects/catalogue/common/catalogue_args.h"

#include "effects/spawn_point.h"
#include "foundation/log.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
D3DXVECTOR3 catalogue_args::point(std::size_t i) const
{
  return point_of(is(i, type::point) ? call_.args[i].point : block().position);
}

// No index or kind check happens here, so i must be below size().
D3DXVECTOR3 catalogue_args::stored_point(std::size_t i) const { return point_of(call_.args[i].point); }

D3DXVECTOR3 catalogue_args::target(std::size_t i) const
{
  return point_of(is(i, type::point) ? call_.args[i].point : block().target);
}

D3DXVECTOR3 catalogue_args::position() const { return point_of(block().position); }

D3DXVECTOR3 catalogue_args::target() const { return point_of(block().target); }

float catalogue_args::number_or_colour(std::size_t i, float fallback) const
{
  // A float keeps 24 significant bits, so a large colour is rounded: 0xFF000001 reads as
  // 4278190080, which is 0xFF000000.
  if (is(i, type::colour)) return float(call_.args[i].colour);
  return number(i, fallback);
}

std::uint32_t catalogue_args::colour_or_number(std::size_t i, std::uint32_t fallback) const
{
  if (is(i, type::colour)) return call_.args[i].colour;
  // The fraction is dropped: 2.9 gives 2.
  if (is(i, type::number)) return std::uint32_t(call_.args[i].number);
  return fallback;
}

std::u16string catalogue_args::text(std::size_t i, std::u16string_view fallback) const
{
  if (!is(i, type::text)) return std::u16string(fallback);
  const std::string_view t = call_.args[i].text;
  // Copies byte by byte into 16-bit units without decoding UTF-8.
  return std::u16string(t.begin(), t.end());
}

const EffectSpawnParam& catalogue_args::block() const
{
  // Static, so the returned reference stays valid after the call.
  static const EffectSpawnParam none;
  return call_.block != nullptr ? *call_.block : none;
}

bool refuse_call(const char* who, const catalogue_call& call)
{
  debug_log("%s: %.*s got arguments it does not take; shown as the stand-in", who, int(call.name.size()),
            call.name.data());
  return false;
}

}  // namespace tobiro::effects
