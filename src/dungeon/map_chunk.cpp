/*
 * Writes a map as a little-endian byte image and reads one back over a map of the same shape. One
 * walk over the fields serves both ways: the writer appends each field to a byte vector, the
 * reader fills a separate set of contents from the bytes. Only when those bytes were used up
 * exactly and all sizes agree do the lists move into the map, so a refused chunk changes nothing.
 */
#include "dungeon/map_chunk.h"

#include <type_traits>
#include <vector>

#include "foundation/log.h"

namespace ROGUE {
namespace {

constexpr std::uint32_t chunk_version = 1;
// These sizes must equal the bytes that walk_chunk handles per record, because the reader checks
// list counts against them. A tile has three words, a byte, a word and the reserved bytes: 12 + 1
// + 4 + 8 = 25.
constexpr std::size_t block_bytes = 60;
constexpr std::size_t room_bytes = 16;
constexpr std::size_t tile_bytes = 25;
constexpr std::size_t reserved_tile_bytes = 8;

// The map's contents as the chunk carries them, so that a read can be
// checked whole before it replaces anything.
struct chunk_contents {
  std::int32_t BW = 0;
  std::int32_t BH = 0;
  std::vector<RogueBlock> blocks;
  std::vector<RogueRoom> rooms;
  std::int32_t W = 0;
  std::int32_t H = 0;
  std::vector<RogueTip> tiles;
  std::vector<RogueRoom> tile_rooms;
};

// The chunk's fields in order; the writer and the reader both walk it.
template <class Io, class Map>
void walk_chunk(Io& io, Map& m)
{
  // The order of calls here is the format itself; a field added or moved changes writing and
  // reading together.
  std::uint32_t version = chunk_version;
  io.word(version);
  io.word(m.BW);
  io.word(m.BH);
  const auto room = [&](auto& r) {
    io.word(r.x);
    io.word(r.y);
    io.word(r.w);
    io.word(r.h);
  };
  io.list(m.blocks, block_bytes, [&](auto& b) {
    io.word(b.kind);
    io.word(b.room);
    io.word(b.label);
    for (auto& side : b.sides) io.word(side);
    for (auto& d : b.doorways) {
      io.word(d.x);
      io.word(d.y);
    }
  });
  io.list(m.rooms, room_bytes, room);
  io.word(m.W);
  io.word(m.H);
  // A tile is packed, so its fields go through copies.
  io.list(m.tiles, tile_bytes, [&](auto& t) {
    std::int32_t source = t.source, kind = t.kind, room_number = t.room;
    std::uint8_t open = t.open;
    std::uint32_t flags = t.flags;
    io.word(source);
    io.word(kind);
    io.word(room_number);
    io.byte(open);
    io.word(flags);
    io.zeros(reserved_tile_bytes);
    // The writer walks a const map, so the copying back is compiled for the reader alone.
    if constexpr (!std::is_const_v<std::remove_reference_t<decltype(t)>>) {
      t.source = source;
      t.kind = kind;
      t.room = room_number;
      t.open = open;
      t.flags = flags;
    }
  });
  io.list(m.tile_rooms, room_bytes, room);
}

class chunk_writer {
 public:
  explicit chunk_writer(std::vector<std::uint8_t>& out) : out_(out) {}
  template <class T>
  void word(const T& v)
  {
    // Going through unsigned gives negative values a defined byte pattern: -2 becomes fe ff ff ff.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void byte(std::uint8_t v) { out_.push_back(v); }
  void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
  // The record size is unused here; it is taken so that walk_chunk can call both classes alike.
  template <class T, class Fields>
  void list(const std::vector<T>& items, std::size_t, Fields fields)
  {
    word(static_cast<std::uint32_t>(items.size()));
    for (const T& item : items) fields(item);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads little-endian fields; once a read would pass the end it stops and
// every later field reads as zero.
class chunk_reader {
 public:
  chunk_reader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
  template <class T>
  void word(T& v)
  {
    std::uint32_t u = 0;
    // take has already moved pos_ past the field, hence the step back by four.
    if (take(4))
      for (int i = 0; i < 4; ++i) u |= std::uint32_t(data_[pos_ - 4 + i]) << (8 * i);
    v = static_cast<T>(u);
  }
  void byte(std::uint8_t& v) { v = take(1) ? data_[pos_ - 1] : 0; }
  void zeros(std::size_t n) { take(n); }
  template <class T, class Fields>
  void list(std::vector<T>& items, std::size_t record_bytes, Fields fields)
  {
    std::uint32_t count = 0;
    word(count);
    // Checked before anything is allocated, so a damaged count cannot ask for a huge list.
    // Dividing also avoids an overflow in count * record_bytes. With 100 bytes left, four tiles of
    // 25 pass and five are refused.
    if (!ok_ || count > left_ / record_bytes) {
      ok_ = false;
      return;
    }
    items.assign(count, T{});
    for (T& item : items) fields(item);
  }
  // Leftover bytes count as a failure just as missing ones do.
  bool complete() const { return ok_ && left_ == 0; }

 private:
  bool take(std::size_t n)
  {
    if (!ok_ || n > left_) {
      ok_ = false;
      return false;
    }
    pos_ += n;
    left_ -= n;
    return true;
  }
  const std::uint8_t* data_;
  std::size_t pos_ = 0;
  std::size_t left_;
  bool ok_ = true;
};

// Compares sizes and counts only, so that indices valid for the rebuilt map stay valid after the
// lists are swapped in.
bool matches_map(const chunk_contents& c, const CRogueMap& m)
{
  return c.BW == m.BW && c.BH == m.BH && c.W == m.W && c.H == m.H && c.blocks.size() == m.blocks.size() &&
         c.rooms.size() == m.rooms.size() && c.tiles.size() == m.tiles.size() &&
         c.tile_rooms.size() == m.tile_rooms.size();
}

}  // namespace

bool CRogueMap::write_chunk(std::vector<std::uint8_t>& out) const
{
  // Appends to whatever `out` already holds.
  chunk_writer writer(out);
  walk_chunk(writer, *this);
  return true;
}

bool read_map_chunk(const std::uint8_t* data, std::size_t size, CRogueMap& map)
{
  chunk_contents c;
  chunk_reader reader(data, size);
  if (data) walk_chunk(reader, c);
  if (!data || !reader.complete()) {
    debug_log("map chunk: %zu bytes do not hold a whole map chunk; the rebuilt floor is kept", size);
    return false;
  }
  if (!matches_map(c, map)) {
    debug_log(
        "map chunk: a %dx%d floor of %dx%d blocks does not fit the rebuilt %dx%d floor of %dx%d blocks; "
        "the rebuilt floor is kept",
        c.W, c.H, c.BW, c.BH, map.W, map.H, map.BW, map.BH);
    return false;
  }
  // BW, BH, W and H need no copy, since matches_map has found them equal.
  map.blocks = std::move(c.blocks);
  map.rooms = std::move(c.rooms);
  map.tiles = std::move(c.tiles);
  map.tile_rooms = std::move(c.tile_rooms);
  return true;
}

}  // namespace ROGUE
