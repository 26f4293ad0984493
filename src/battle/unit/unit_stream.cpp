/*
 * Seeds a unit's random stream from two table words and later shifts it by a small,
 * clock-dependent number of steps.
 */
#include "battle/unit/unit_stream.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

#include <bit>
#include <chrono>

namespace tobiro::battle::unit {

namespace {

class steady_clock_t final : public reseed_clock_t {
 public:
  std::uint32_t milliseconds() override
  {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
};

std::uint32_t reseed_count = 0;

}  // namespace

stream_t default_stream()
{
  stream_t s;
  s.words[0] = 0x2545F491u;
  s.words[1] = 0x9E3779B9u;
  return s;
}

stream_t unit_stream(const floor_seed_t& seeds, std::int32_t id)
{
  const auto u = std::uint32_t(id);
  const std::uint32_t q = u / 7;
  stream_t s;
  // Id 37 takes seed word 1 rotated by 6; its q is 5, which takes word 1 again, rotated by 5.
  s.words[0] = std::rotl(seeds[u & 3], int(u % 31));
  s.words[1] = std::rotl(seeds[q & 3], int(q & 31));
  // A xorshift state of zero would only ever produce zero.
  return s.value() == 0 ? default_stream() : s;
}

service_slot<reseed_clock_t>& reseed_clock() { return null_object_slot<reseed_clock_t, null_reseed_clock_t>(); }
const slot_listing listed_reseed_clock{reseed_clock};

reseed_clock_t& steady_reseed_clock()
{
  static steady_clock_t steady;
  return steady;
}

void reseed_stream(stream_t& stream)
{
  const std::uint32_t c = reseed_count++;
  // Count 4 at 550 milliseconds gives 14 mod 13, one step; a result of 0 leaves the stream
  // unmoved.
  stream.discard((c + reseed_clock()->milliseconds() / 55) % 13);
}

}  // namespace tobiro::battle::unit
