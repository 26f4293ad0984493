/*
 * Converts between the plain body of a file and its chain of compressed blocks, each block a raw
 * deflate stream of its own. Both directions give zlib the plain bytes of the preceding block as a
 * dictionary before they handle the next one, so blocks can only be read in file order and the
 * first damaged one ends the read. Reading collects its output in a local vector and moves it to
 * the caller only once the declared total is reached. No state outlives a call.
 */
#include "platform/xfile_inflate.h"

#include <zlib.h>

#include <algorithm>

#include "platform/little_endian.h"

namespace xfile {

namespace {

// Equal to the largest deflate window, so a block can refer back to any byte of a full block
// before it.
constexpr size_t kBlock = 32768;

}  // namespace

bool inflate_blocks(const uint8_t* data, size_t size, uint64_t limit, std::vector<uint8_t>* out, std::string* error)
{
  if (size < 4) return *error = "compressed file without its size", false;
  const uint64_t total = load_le32(data);
  if (total < 16) return *error = "compressed size smaller than the header", false;
  // The total counts the 16-byte header, which is not part of `data`: 40016 stands for 40000 bytes
  // of output. A total of 16 skips the loop and gives an empty result.
  const uint64_t wanted = total - 16;
  // Deflate cannot pack more than about 1032:1; a larger claim is damage.
  if (wanted > limit || wanted > uint64_t(size) * 1032) return *error = "compressed size out of range", false;
  std::vector<uint8_t> result;
  // This must stay below the range checks, or a damaged size word could ask for gigabytes here.
  result.reserve(size_t(wanted));
  size_t at = 4;
  size_t previous = 0;  // start of the last block's output
  while (result.size() < wanted) {
    if (size - at < 6) return *error = "compressed block truncated", false;
    const uint16_t unpacked = load_le16(data + at);
    const uint16_t packed = load_le16(data + at + 2);
    // The packed size covers the mark but not the two size words, hence the 4 taken off what is
    // left. This check also keeps `at` from passing `size` further down.
    if (packed < 2 || packed > size - at - 4 || data[at + 4] != 'C' || data[at + 5] != 'K')
      return *error = "compressed block damaged", false;
    // An empty block is refused, so each pass adds output and the loop must end.
    if (unpacked == 0 || result.size() + unpacked > wanted) return *error = "compressed block size out of range", false;
    z_stream z{};
    // Negative window bits select raw deflate, which has no zlib header and no checksum. A
    // dictionary can then be set straight after the start.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return *error = "inflate failed to start", false;
    if (!result.empty()) {
      const size_t dict = result.size() - previous;
      inflateSetDictionary(&z, result.data() + previous, uInt(dict));
    }
    const size_t start = result.size();
    result.resize(start + unpacked);
    z.next_in = const_cast<Bytef*>(data + at + 6);
    z.avail_in = packed - 2u;
    z.next_out = result.data() + start;
    z.avail_out = unpacked;
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // The stream has to end and fill its space exactly. A block that declares 100 bytes but yields
    // 90 leaves avail_out at 10 and is refused; one that yields more never reaches its end.
    if (rc != Z_STREAM_END || z.avail_out != 0) return *error = "compressed block damaged", false;
    previous = start;
    // With 500 bytes of deflate data the packed size is 502, and the next block starts 506 bytes
    // on.
    at += 4u + packed;
  }
  *out = std::move(result);
  return true;
}

std::vector<uint8_t> deflate_blocks(const uint8_t* body, size_t size)
{
  std::vector<uint8_t> out;
  const uint64_t total = uint64_t(size) + 16;
  // Low byte first: a body of 40000 bytes gives 40016, written 50 9C 00 00. An empty body gives
  // this word alone, which inflate_blocks reads back as empty.
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(total >> (8 * i)));
  size_t previous = 0;
  for (size_t at = 0; at < size; at += kBlock) {
    const size_t n = std::min(kBlock, size - at);
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The dictionary has to be the same bytes inflate_blocks sets, the whole block before, or the
    // back references would point at the wrong data.
    if (at > 0) deflateSetDictionary(&z, body + previous, uInt(at - previous));
    // deflateBound gives room for the worst case, so a single Z_FINISH call can complete the
    // block.
    std::vector<uint8_t> packed(deflateBound(&z, uLong(n)));
    z.next_in = const_cast<Bytef*>(body + at);
    z.avail_in = uInt(n);
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    const size_t mark = packed.size() + 2;
    // At most 32768, which still fits the 16-bit field.
    out.push_back(uint8_t(n));
    out.push_back(uint8_t(n >> 8));
    out.push_back(uint8_t(mark));
    out.push_back(uint8_t(mark >> 8));
    out.push_back('C');
    out.push_back('K');
    out.insert(out.end(), packed.begin(), packed.end());
    previous = at;
  }
  return out;
}

}  // namespace xfile
