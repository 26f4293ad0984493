/*
 * Turns a save record into a packed file and back. Writing lays the record out as one flat image
 * and hands it to the file layer to be zipped. Loading reads the packed bytes, unpacks them
 * against the lengths in their block header, then parses the image into a record. The slot table
 * takes a shorter path that unpacks little more than the header. The reads that take a path log
 * why they fail, while unpacking and parsing from memory log nothing and leave that to their
 * caller.
 */
#include "system_menus/save/save_image.h"

#include <algorithm>
#include <cstring>

#include "foundation/file_layer.h"
#include "platform/little_endian.h"
#include "foundation/log.h"
#include "foundation/zip_block.h"
#include "platform/file_operations.h"

namespace {

// Larger files are not saves of this game; they are refused before they are
// read whole.
constexpr size_t kMaximumSaveFile = 64u << 20;

// Needs a path that is not null: read_packed turns a null one away before anything is logged.
void log_failure(const char16_t* path, const char* check)
{
  debug_log_w(u"saveload:ReadSaveImage: error. %S. \"%s\"", check, path);
}

// The packed bytes of a save file; empty when it is missing (quietly) or
// cannot be read (logged).
loaded_block read_packed(const char16_t* path, size_t& size)
{
  size = 0;
  if (!path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return {};
  loaded_block file = load_file(path, &size, kMaximumSaveFile);
  if (!file) log_failure(path, "the file cannot be read");
  return file;
}

// The unpacked image of a save file, or none (logged unless missing).
std::optional<std::vector<uint8_t>> load_image(const char16_t* path)
{
  size_t size = 0;
  const loaded_block file = read_packed(path, size);
  if (!file) return std::nullopt;
  const char* failure = nullptr;
  std::optional<std::vector<uint8_t>> image = UnpackSaveFile(file.data(), size, &failure);
  // `failure` is set by now, because each way UnpackSaveFile returns none goes through its `fail`.
  if (!image) log_failure(path, failure);
  return image;
}

}  // namespace

std::optional<std::vector<uint8_t>> UnpackSaveFile(const uint8_t* bytes, size_t size, const char** failure)
{
  auto fail = [failure](const char* check) {
    if (failure) *failure = check;
    return std::nullopt;
  };
  if (!bytes || size < zip_block::header_size) return fail("the file is shorter than a packed block");
  // Bytes 8 to 11 hold the packed length. The subtraction cannot wrap, since the check above has
  // refused anything shorter than the block header: with 12 header bytes, a 100-byte file may
  // record at most 88. Surplus bytes at the end are accepted.
  if (load_le32(bytes + 8) > size - zip_block::header_size) return fail("the packed block is cut short");
  std::uint32_t unpacked = 0;
  std::unique_ptr<std::uint8_t[]> data = ZipToByte(bytes, size, &unpacked);
  if (!data) return fail("the packed block does not unpack");
  if (unpacked != load_le32(bytes + 4)) return fail("the packed block unpacks to another length");
  return std::vector<uint8_t>(data.get(), data.get() + unpacked);
}

bool ParseSaveImage(const uint8_t* image, size_t length, UINT code_page, SaveRecord& out)
{
  out = SaveRecord{};
  out.body.reserve(2048);
  const std::optional<size_t> after_header = CheckSaveHeader(&out.header, image, length, code_page);
  // The check works directly on out.header, so a refusal resets the record instead of leaving part
  // of a header in it.
  if (!after_header) {
    out = SaveRecord{};
    return false;
  }
  // Positions are 64-bit so that no length can wrap them.
  uint64_t pos = *after_header;
  // An image that ends right after its header is still a save, with an empty body.
  if (pos + 4 > length) return true;
  const uint64_t body = load_le32(image + pos);
  pos += 4;
  // With 100 bytes left after the length word, a body of 100 is taken and one of 101 is not.
  // Returning here also means that the extra block is looked for only behind a body that was
  // taken, since its position depends on the body's length.
  if (body == 0 || pos + body > length) return true;
  out.body.assign(image + pos, image + pos + body);
  pos += body;
  if (pos + 4 > length) return true;
  const uint64_t extra = load_le32(image + pos);
  pos += 4;
  if (extra != 0 && pos + extra <= length) out.extra.assign(image + pos, image + pos + extra);
  return true;
}

std::vector<uint8_t> LayOutSaveImage(const SaveRecord& record)
{
  std::vector<uint8_t> image;
  image.reserve(std::max<size_t>(2048, kSaveHeaderSize + 8 + record.body.size() + record.extra.size()));
  image.resize(kSaveHeaderSize);
  EncodeSaveHeader(record.header, image.data());
  append_le32(image, static_cast<uint32_t>(record.body.size()));
  image.insert(image.end(), record.body.begin(), record.body.end());
  append_le32(image, static_cast<uint32_t>(record.extra.size()));
  image.insert(image.end(), record.extra.begin(), record.extra.end());
  // Stored last, because the total is known only now, over the first four bytes of the encoded
  // header. A body of 100 bytes and an extra of 16 give kSaveHeaderSize + 4 + 100 + 4 + 16.
  store_le32(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

bool ReadSaveImage(const char16_t* path, UINT code_page, SaveRecord& out)
{
  out = SaveRecord{};
  out.body.reserve(2048);
  const std::optional<std::vector<uint8_t>> image = load_image(path);
  if (!image) return false;
  if (!ParseSaveImage(image->data(), image->size(), code_page, out)) {
    log_failure(path, "the header is not a save header");
    return false;
  }
  return true;
}

bool ReadSaveImageHeader(const char16_t* path, UINT code_page, SaveHeader& out)
{
  // The slot table reads every save's header; unpacking only the header
  // keeps a full table fast. Loading a save still checks the whole file.
  size_t size = 0;
  const loaded_block file = read_packed(path, size);
  if (!file) return false;
  std::vector<uint8_t> head;
  // Asks for the larger of the two header sizes, so that a header of either size is unpacked
  // whole. `out` is still untouched if this fails.
  if (!ZipHeadToBytes(file.data(), size, std::max(kSaveHeaderSize, kSaveHeaderSizeV5), head)) {
    log_failure(path, "the packed block is cut short or does not unpack");
    return false;
  }
  if (!CheckSaveHeader(&out, head.data(), head.size(), code_page)) {
    log_failure(path, "the header is not a save header");
    return false;
  }
  return true;
}

bool WriteSaveImage(const char16_t* path, const SaveRecord& record)
{
  const std::vector<uint8_t> image = LayOutSaveImage(record);
  return SaveZippedFile(path, image.data(), image.size(), true) != FALSE;
}
