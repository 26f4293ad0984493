/*
 * Converts read marks and seen choices to and from little-endian bytes. Both formats hold a 32-bit
 * entry count and then, for each script, a zero-terminated UTF-16 name with its data. The parsers
 * build a local list through a bounds-checked reader and hand it over only when everything was
 * read, so a failure leaves the caller's list untouched. A change of layout has to be made in
 * parser and writer together.
 */
#include "script/message/script_marks_file.h"

#include "platform/little_endian.h"

namespace {

// The largest number sits in byte number / 8, so the bitmap needs one byte more than that; points
// count from 0, hence the + 1 below as well.
constexpr std::size_t kBitmapLimit = kLargestMarkNumber / 8 + 1;
constexpr std::size_t kPointLimit = std::size_t(kLargestMarkNumber) + 1;

// Walks the bytes of one file; every read checks what is left first.
class MarkReader {
 public:
  // Only borrows the bytes, which must outlive the reader.
  MarkReader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

  bool U32(std::uint32_t& value)
  {
    if (left_ < 4) return false;
    value = load_le32(data_);
    Skip(4);
    return true;
  }
  // The terminator is consumed but not stored. If the data ends before it, the result is false and
  // the name holds the part read so far.
  bool Name(std::u16string& name)
  {
    name.clear();
    for (;;) {
      if (left_ < 2) return false;
      const char16_t unit = load_le16(data_);
      Skip(2);
      if (unit == 0) return true;
      name.push_back(unit);
    }
  }
  bool Bytes(std::size_t count, std::vector<std::uint8_t>& out)
  {
    if (count > left_) return false;
    out.assign(data_, data_ + count);
    Skip(count);
    return true;
  }
  // A count of items of at least `item_size` bytes each that the bytes left
  // can hold.
  bool Count(std::uint32_t& count, std::size_t item_size) { return U32(count) && count <= left_ / item_size; }

 private:
  // Callers check first that n bytes are left; otherwise the unsigned left_ would wrap round to a
  // huge value.
  void Skip(std::size_t n)
  {
    data_ += n;
    left_ -= n;
  }
  const std::uint8_t* data_;
  std::size_t left_;
};

void AppendName(std::vector<std::uint8_t>& out, const std::u16string& name)
{
  for (char16_t unit : name) {
    out.push_back(static_cast<std::uint8_t>(unit));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

}  // namespace

bool ParseReadMarks(const std::uint8_t* data, std::size_t size, std::vector<ReadMarkEntry>& out)
{
  MarkReader reader(data, size);
  std::uint32_t count = 0;
  // The smallest entry takes 6 bytes: 2 for the terminator of an empty name and 4 for its length.
  // A 10-byte file can thus claim one entry at most, which keeps a damaged count from causing a
  // huge allocation. An empty input fails here.
  if (!reader.Count(count, 6)) return false;
  std::vector<ReadMarkEntry> entries(count);
  for (ReadMarkEntry& entry : entries) {
    std::uint32_t bytes = 0;
    if (!reader.Name(entry.name) || !reader.U32(bytes) || bytes > kBitmapLimit || !reader.Bytes(bytes, entry.bits))
      return false;
  }
  // Bytes after the last entry are ignored.
  out = std::move(entries);
  return true;
}

bool ParseSeenChoices(const std::uint8_t* data, std::size_t size, std::vector<SeenChoiceEntry>& out)
{
  MarkReader reader(data, size);
  std::uint32_t count = 0;
  if (!reader.Count(count, 6)) return false;
  std::vector<SeenChoiceEntry> entries(count);
  for (SeenChoiceEntry& entry : entries) {
    std::uint32_t points = 0;
    // Each point takes at least the 4 bytes of its own value count, even when it has no values.
    if (!reader.Name(entry.name) || !reader.Count(points, 4) || points > kPointLimit) return false;
    entry.points.resize(points);
    for (std::vector<std::uint32_t>& values : entry.points) {
      std::uint32_t n = 0;
      if (!reader.Count(n, 4)) return false;
      values.resize(n);
      // The result needs no check, as Count has already shown that n values of 4 bytes are left.
      for (std::uint32_t& value : values) reader.U32(value);
    }
  }
  out = std::move(entries);
  return true;
}

std::vector<std::uint8_t> WriteReadMarks(const std::vector<ReadMarkEntry>& entries)
{
  std::vector<std::uint8_t> out;
  // An empty list still writes its zero count, and those 4 bytes parse back as an empty list.
  append_le32(out, static_cast<std::uint32_t>(entries.size()));
  for (const ReadMarkEntry& entry : entries) {
    AppendName(out, entry.name);
    // The length is in bytes, not in marks.
    append_le32(out, static_cast<std::uint32_t>(entry.bits.size()));
    out.insert(out.end(), entry.bits.begin(), entry.bits.end());
  }
  return out;
}

std::vector<std::uint8_t> WriteSeenChoices(const std::vector<SeenChoiceEntry>& entries)
{
  std::vector<std::uint8_t> out;
  append_le32(out, static_cast<std::uint32_t>(entries.size()));
  for (const SeenChoiceEntry& entry : entries) {
    AppendName(out, entry.name);
    append_le32(out, static_cast<std::uint32_t>(entry.points.size()));
    for (const std::vector<std::uint32_t>& values : entry.points) {
      append_le32(out, static_cast<std::uint32_t>(values.size()));
      for (std::uint32_t value : values) append_le32(out, value);
    }
  }
  return out;
}

std::u16string ScriptNameOfPath(std::u16string_view path)
{
  const std::size_t slash = path.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  // Searched only after the folders are cut off, so a dot in a folder name does no harm. Only the
  // last dot counts: "a/b.c/d.e.f" gives "d.e".
  const std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string_view::npos) name = name.substr(0, dot);
  return std::u16string(name);
}
