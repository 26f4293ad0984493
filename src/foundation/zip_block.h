#pragma once
// Compressed "ZF" blocks: a 12-byte header ("ZF", version 1, unpacked size,
// packed size; little endian) followed by a raw deflate stream. `_CZip` wraps
// one zlib stream; the archive reader uses it for chunked inflation too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct z_stream_s;

namespace zip_block {
inline constexpr std::uint16_t signature = 0x465A;  // "ZF"
inline constexpr std::uint16_t version = 1;
inline constexpr std::size_t header_size = 12;
}  // namespace zip_block

class _CZip {
 public:
  enum mode_t { none = 0, deflating = 1, inflating = 2 };

  // An output capacity of -1 gives 32,768 bytes, 0 gives no buffer.
  explicit _CZip(int output_capacity = -1);
  ~_CZip();
  _CZip(const _CZip&) = delete;
  _CZip& operator=(const _CZip&) = delete;

  // Ends a running stream and starts over with an empty stream record that
  // writes into the own output buffer.
  void reset();
  int begin_inflate();
  int begin_deflate(int level);
  // Starts the running stream over with the same settings, keeping zlib's
  // state (some 270 KB for deflating): for many small streams in a row.
  // Returns zlib's result; a stream error when none runs.
  int restart();

  // Points the stream at input the caller keeps alive until it is consumed.
  void feed(const void* data, std::size_t size);
  // Points the stream at caller-owned output instead of the own buffer.
  void set_output(void* data, std::size_t room);
  // Runs one deflate or inflate call; returns zlib's result.
  int step(int flush);

  // The own output buffer: what the steps since the last take produced.
  const std::uint8_t* output() const { return out_.get(); }
  std::size_t output_size() const;
  void take_output();

  std::size_t input_left() const;
  std::uint64_t produced() const { return produced_; }
  mode_t mode() const { return mode_; }

  static const char* name_of(int code);

 private:
  mode_t mode_ = none;
  std::unique_ptr<z_stream_s> stream_;
  std::unique_ptr<std::uint8_t[]> out_;
  std::size_t out_capacity_ = 0;
  std::uint64_t produced_ = 0;
};

// Packs `size` bytes into a new block; `block_size` receives 12 + packed size.
// Null on failure (logged).
std::unique_ptr<std::uint8_t[]> ByteToZip(const void* data, int level, std::uint32_t size, std::uint32_t* block_size);

// Restores a block of `block_size` bytes. The header's packed size is never
// trusted past the bytes given. `size` (optional) receives the bytes restored,
// 0 on failure. Null on failure (logged).
std::unique_ptr<std::uint8_t[]> ZipToByte(const void* block, std::size_t block_size, std::uint32_t* size);

// Restores only the first `count` bytes of a block (fewer when it holds
// fewer), inflating no further: for reading a header without unpacking what
// follows it. False when the block is cut short or the stream breaks before
// those bytes (nothing is logged; the caller names the file).
bool ZipHeadToBytes(const void* block, std::size_t block_size, std::size_t count, std::vector<std::uint8_t>& out);
