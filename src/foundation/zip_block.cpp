/*
 * Packs and restores blocks through _CZip, which owns one zlib stream and tracks whether it is
 * deflating or inflating. The order of calls is begin, feed, optionally set_output, then step;
 * begin goes first because it resets the stream and drops earlier input and output pointers. The
 * block functions use a _CZip without its own buffer and run a single step straight into the
 * caller's result.
 */
#include "foundation/zip_block.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/log.h"
#include "platform/little_endian.h"
#include "platform/win_types.h"

namespace {

constexpr int default_output_capacity = 32768;
// Raw deflate never expands more than about 1032:1; a header that promises
// more than that from its packed bytes cannot be honest, so no buffer larger
// than this bound is ever allocated for it.
constexpr std::uint64_t max_inflate_ratio = 1032;
constexpr std::uint64_t inflate_slack = 1024;

}  // namespace

_CZip::_CZip(int output_capacity) : stream_(std::make_unique<z_stream>())
{
  out_capacity_ = output_capacity < 0 ? default_output_capacity : static_cast<std::size_t>(output_capacity);
  if (out_capacity_ > 0) out_ = std::make_unique<std::uint8_t[]>(out_capacity_);
  // Zeroed allocator fields make zlib use its default allocator. The output pointer stays null
  // until a begin call runs reset().
  std::memset(stream_.get(), 0, sizeof(z_stream));
}

_CZip::~_CZip() { reset(); }

void _CZip::reset()
{
  // zlib's state must be freed before the record is cleared, since clearing it loses the only
  // pointer to that state.
  if (mode_ == deflating) deflateEnd(stream_.get());
  if (mode_ == inflating) inflateEnd(stream_.get());
  mode_ = none;
  std::memset(stream_.get(), 0, sizeof(z_stream));
  produced_ = 0;
  stream_->next_out = out_.get();
  stream_->avail_out = static_cast<uInt>(out_capacity_);
}

int _CZip::begin_inflate()
{
  reset();
  // Negative window bits select a raw stream without zlib's header and checksum; begin_deflate
  // must use the same form for the two to match.
  const int r = inflateInit2(stream_.get(), -MAX_WBITS);
  if (r == Z_OK) mode_ = inflating;
  return r;
}

int _CZip::begin_deflate(int level)
{
  reset();
  const int r = deflateInit2(stream_.get(), level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  if (r == Z_OK) mode_ = deflating;
  return r;
}

int _CZip::restart()
{
  int r = Z_STREAM_ERROR;
  if (mode_ == deflating) r = deflateReset(stream_.get());
  if (mode_ == inflating) r = inflateReset(stream_.get());
  produced_ = 0;
  // Input left from the previous stream is dropped, and output goes back to the own buffer, so a
  // caller using set_output must call it again after a restart.
  stream_->next_in = nullptr;
  stream_->avail_in = 0;
  take_output();
  return r;
}

void _CZip::feed(const void* data, std::size_t size)
{
  // zlib's input pointer is not const by default, hence the cast; the input is only read. The size
  // has to fit zlib's 32-bit uInt.
  stream_->next_in = static_cast<Bytef*>(const_cast<void*>(data));
  stream_->avail_in = static_cast<uInt>(size);
}

void _CZip::set_output(void* data, std::size_t room)
{
  stream_->next_out = static_cast<Bytef*>(data);
  stream_->avail_out = static_cast<uInt>(room);
}

int _CZip::step(int flush)
{
  const uInt before = stream_->avail_out;
  int r = Z_STREAM_ERROR;
  if (mode_ == deflating) r = deflate(stream_.get(), flush);
  if (mode_ == inflating) r = inflate(stream_.get(), flush);
  // The drop in free room is what this call wrote. Summing it keeps the total right across
  // take_output and set_output, which change the room between steps.
  produced_ += before - stream_->avail_out;
  return r;
}

std::size_t _CZip::output_size() const
{
  if (!out_) return 0;
  // Meaningful only while the stream writes into the own buffer; after set_output the two pointers
  // belong to different buffers.
  return static_cast<std::size_t>(stream_->next_out - out_.get());
}

void _CZip::take_output()
{
  stream_->next_out = out_.get();
  stream_->avail_out = static_cast<uInt>(out_capacity_);
}

std::size_t _CZip::input_left() const { return stream_->avail_in; }

const char* _CZip::name_of(int code)
{
  switch (code) {
    case Z_OK:
      return "Ok";
    case Z_STREAM_END:
      return "Stream end";
    case Z_NEED_DICT:
      return "Need dict";
    case Z_ERRNO:
      return "Errno";
    case Z_STREAM_ERROR:
      return "Stream error";
    case Z_DATA_ERROR:
      return "Data error";
    case Z_MEM_ERROR:
      return "Mem error";
    case Z_BUF_ERROR:
      return "Buf error";
    case Z_VERSION_ERROR:
      return "Version error";
    default:
      // zlib's errors are negative, so the sign alone sorts a code that has no name here.
      return code < 0 ? "Unknown error" : "Unknown ok";
  }
}

std::unique_ptr<std::uint8_t[]> ByteToZip(const void* data, int level, std::uint32_t size, std::uint32_t* block_size)
{
  const auto capacity = static_cast<std::uint32_t>(static_cast<double>(size + 12u) * 1.001);
  // The header's 12 bytes come on top of the stream's room. The nothrow form turns a shortage of
  // memory into a logged null instead of an exception.
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[std::size_t{capacity} + 12]);
  if (!block) {
    debug_log("ByteToZip:LocalAlloc: error. %lu", static_cast<unsigned long>(ERROR_NOT_ENOUGH_MEMORY));
    return nullptr;
  }
  store_le16(block.get(), zip_block::signature);
  store_le16(block.get() + 2, zip_block::version);
  store_le32(block.get() + 4, size);

  _CZip zip(0);
  int r = zip.begin_deflate(level);
  if (r == Z_OK) {
    zip.feed(data, size);
    zip.set_output(block.get() + zip_block::header_size, capacity);
    r = zip.step(Z_FINISH);
  }
  // A stream that did not end did not fit: packing it would lose its tail.
  if (r == Z_OK) r = Z_BUF_ERROR;
  if (r < 0) {
    debug_log("ByteToZip:_CZip::flush: error. %s(%d)", _CZip::name_of(r), r);
    return nullptr;
  }
  const auto packed = static_cast<std::uint32_t>(zip.produced());
  // The packed size is known only once the stream has ended, so this header field is filled in
  // last.
  store_le32(block.get() + 8, packed);
  if (block_size) *block_size = packed + static_cast<std::uint32_t>(zip_block::header_size);
  return block;
}

std::unique_ptr<std::uint8_t[]> ZipToByte(const void* block, std::size_t block_size, std::uint32_t* size)
{
  if (size) *size = 0;
  if (!block || block_size < zip_block::header_size) {
    debug_log("ZipToByte:_CZip::flush: error. %s(%d)", _CZip::name_of(Z_BUF_ERROR), Z_BUF_ERROR);
    return nullptr;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  const std::uint32_t unpacked = load_le32(bytes + 4);
  // A header that claims 500 packed bytes in a block of 112 is cut to the 100 that follow the
  // header, so inflate cannot read past the block.
  const std::uint32_t packed =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(load_le32(bytes + 8), block_size - zip_block::header_size));
  // For 10 packed bytes the room is at most 10 * 1032 + 1024 = 11344, whatever unpacked size the
  // header states.
  const auto room = static_cast<std::size_t>(
      std::min<std::uint64_t>(unpacked, std::uint64_t{packed} * max_inflate_ratio + inflate_slack));

  std::unique_ptr<std::uint8_t[]> out(new (std::nothrow) std::uint8_t[room]);
  if (!out) {
    debug_log("ZipToByte:LocalAlloc: error. %lu", static_cast<unsigned long>(ERROR_NOT_ENOUGH_MEMORY));
    return nullptr;
  }
  _CZip zip(0);
  int r = zip.begin_inflate();
  if (r == Z_OK) {
    zip.feed(bytes + zip_block::header_size, packed);
    zip.set_output(out.get(), room);
    // With Z_FINISH, inflate reports Z_BUF_ERROR when input or room runs out before the stream's
    // end, so a partial result is refused. A stream that ends early is accepted, and `size` then
    // gives the bytes really produced.
    r = zip.step(Z_FINISH);
  }
  if (r < 0) {
    debug_log("ZipToByte:_CZip::flush: error. %s(%d)", _CZip::name_of(r), r);
    return nullptr;
  }
  if (size) *size = static_cast<std::uint32_t>(zip.produced());
  return out;
}

bool ZipHeadToBytes(const void* block, std::size_t block_size, std::size_t count, std::vector<std::uint8_t>& out)
{
  out.clear();
  if (!block || block_size < zip_block::header_size) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  const std::uint64_t packed = load_le32(bytes + 8);
  // Unlike ZipToByte, which cuts the packed size to fit, this refuses a block shorter than its
  // header says.
  if (packed > block_size - zip_block::header_size) return false;
  out.resize(std::min<std::uint64_t>(count, load_le32(bytes + 4)));
  _CZip zip(0);
  int r = zip.begin_inflate();
  if (r == Z_OK) {
    zip.feed(bytes + zip_block::header_size, static_cast<std::size_t>(packed));
    zip.set_output(out.data(), out.size());
    // The output is meant to fill up before the stream ends, which Z_FINISH would report as an
    // error.
    r = zip.step(Z_SYNC_FLUSH);
  }
  // Z_BUF_ERROR alone does not decide; the byte count does. Asking for 64 bytes of a 5000-byte
  // block succeeds once 64 are produced, though the stream has not ended.
  if ((r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) || zip.produced() < out.size()) {
    out.clear();
    return false;
  }
  return true;
}
