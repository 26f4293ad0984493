/*
 * Turns a texture into a slot's thumbnail file and back, with a checked block between the BMP's
 * headers and its pixels. WriteSnapshot encodes the texture, then WriteSnapshotFile inserts the
 * block and saves. ReadSnapshot loads the file, checks the block, cuts it out and builds a texture
 * from the plain BMP that remains. Reading finds the block from the header and palette sizes,
 * while inserting and cutting go by the pixel offset field, so the two agree only when the pixels
 * first followed the palette directly. RenumberSnapshot patches the slot number in place and must
 * renew the CRC, or later reads refuse the file.
 */
#include "system_menus/save/snapshot.h"

#include <algorithm>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "foundation/file_layer.h"
#include "platform/little_endian.h"
#include "platform/code_page.h"
#include "platform/crc.h"
#include "platform/d3dx9_tex.h"
#include "platform/file_operations.h"
#include "platform/last_error.h"
#include "system_menus/save/file_retry.h"
#include "system_menus/save/save_image.h"
#include "system_menus/save/save_slots.h"

namespace {

constexpr uint8_t kMagic[4] = {'K', 'V', 'S', 'N'};
constexpr size_t kBmpHeaders = 54;  // a file needs more than the two headers
constexpr size_t kPixelOffsetField = 10;
constexpr size_t kTitleOffset = 20;
constexpr size_t kCrcOffset = 128;
// Larger files are no thumbnails of this game.
constexpr size_t kMaximumSnapshot = 16u << 20;

// Writes a version-3 block over 132 bytes the caller provides. The memset comes first because the
// unused title units must read as zero.
void fill_block(uint8_t* block, int slot, std::u16string_view title, bool mosaic)
{
  std::memset(block, 0, kSnapshotBlockSize);
  std::memcpy(block, kMagic, 4);
  store_le32(block + 4, kSnapshotBlockSize);
  store_le32(block + 8, 3);
  store_le32(block + 12, static_cast<uint32_t>(slot));
  store_le32(block + 16, mosaic ? 1u : 0u);
  // At most 52 units are stored: 20 + 2 * 52 = 124, so bytes 124 to 127 stay zero and end even a
  // full title for ReadSnapshotBlock, which looks at up to 53 units.
  const size_t length = std::min(title.size(), kSnapshotTitleLength);
  for (size_t i = 0; i < length; ++i) {
    block[kTitleOffset + 2 * i] = static_cast<uint8_t>(title[i]);
    block[kTitleOffset + 2 * i + 1] = static_cast<uint8_t>(title[i] >> 8);
  }
  // Taken last, once the fields above hold their final values.
  store_le32(block + kCrcOffset, SnapshotCrc(block));
}

// A missing file gives an empty block and size 0, which callers treat like an unreadable one.
loaded_block read_file(const std::u16string& path, size_t& size)
{
  size = 0;
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  return load_file(path.c_str(), &size, kMaximumSnapshot);
}

// Reduces "{base/reading}" to "base". A brace without a later slash and closing brace is kept as
// ordinary text.
std::u16string strip_ruby(std::u16string_view text)
{
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'{') {
      const size_t slash = text.find(u'/', i + 1);
      const size_t close = slash == std::u16string_view::npos ? slash : text.find(u'}', slash + 1);
      if (close != std::u16string_view::npos) {
        out.append(text.substr(i + 1, slash - i - 1));
        // The loop's own increment then steps past the closing brace.
        i = close;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Drops everything from "[" to the next "]", so "a[x]b" gives "ab". An unclosed "[" drops the rest
// of the text, unlike an unclosed ruby brace.
std::u16string strip_colour_tags(const std::u16string& text)
{
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'[') {
      out.push_back(text[i]);
      continue;
    }
    const size_t close = text.find(u']', i + 1);
    if (close == std::u16string::npos) break;
    i = close;
  }
  return out;
}

// The 16-bit display formats in which a thumbnail is first tried at 16 bits.
bool sixteen_bit_display()
{
  if (!g_d3d_app) return false;
  const D3DFORMAT f = g_d3d_app->present.BackBufferFormat;
  return f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 || f == D3DFMT_A1R5G5B5;
}

// Tries the formats in order and returns the first texture that loads. D3DFMT_UNKNOWN comes last
// as the request that names no format; null means that no attempt succeeded.
D3DTexture* texture_from_bmp(const std::vector<uint8_t>& image)
{
  std::vector<D3DFORMAT> formats;
  if (sixteen_bit_display()) formats.push_back(D3DFMT_X1R5G5B5);
  formats.push_back(D3DFMT_R8G8B8);
  formats.push_back(D3DFMT_UNKNOWN);
  for (D3DFORMAT format : formats) {
    D3DTexture* texture = nullptr;
    if (SUCCEEDED(D3DTexture::LoadFromMemory(image.data(), static_cast<uint32_t>(image.size()), &texture, format)))
      return texture;
  }
  return nullptr;
}

}  // namespace

std::optional<size_t> SnapshotBlockOffset(const uint8_t* file, size_t size)
{
  if (!file || size <= kBmpHeaders) return std::nullopt;
  // Sums are made in 64 bits, so a huge header size in the file cannot wrap round and pass the
  // range check below.
  const uint64_t info = load_le32(file + 14);
  const uint16_t bits = load_le16(file + 28);
  // Up to 8 bits per pixel there are 4 bytes for each of 2^bits colours. An 8-bit file with a
  // 40-byte info header gives 14 + 40 + 1024 = 1078; a 24-bit one has no palette and gives 54.
  const uint64_t palette = bits <= 8 ? uint64_t{4} << bits : 0;
  const uint64_t offset = 14 + info + palette;
  if (offset + kSnapshotBlockSize > size) return std::nullopt;
  return static_cast<size_t>(offset);
}

std::optional<SnapshotBlock> ReadSnapshotBlock(const uint8_t* file, size_t size, int slot, UINT code_page,
                                               bool accept_version2)
{
  const std::optional<size_t> offset = SnapshotBlockOffset(file, size);
  if (!offset) return std::nullopt;
  const uint8_t* b = file + *offset;
  if (std::memcmp(b, kMagic, 4) != 0) return std::nullopt;
  SnapshotBlock block;
  block.version = load_le32(b + 8);
  if (block.version != 3 && !(accept_version2 && block.version == 2)) return std::nullopt;
  if (load_le32(b + 4) != kSnapshotBlockSize || load_le32(b + 12) != static_cast<uint32_t>(slot)) return std::nullopt;
  // The number and the title are taken only from a block that has passed this check.
  if (load_le32(b + kCrcOffset) != SnapshotCrc(b)) return std::nullopt;
  block.slot = load_le32(b + 12);
  block.mosaic = (load_le32(b + 16) & 1) != 0;
  if (block.version == 3) {
    for (size_t i = 0; i < 53; ++i) {
      const char16_t c = static_cast<char16_t>(load_le16(b + kTitleOffset + 2 * i));
      if (c == 0) break;
      block.title.push_back(c);
    }
  } else {
    // The narrow field holds up to 108 characters; the title keeps the
    // first 53, as a version-3 block would, rather than being lost.
    char narrow[109] = {};
    // The 109th byte stays zero, so the text is terminated even when all 108 bytes are used, as
    // the length of -1 requires.
    std::memcpy(narrow, b + kTitleOffset, 108);
    char16_t wide[109] = {};
    const TRANS_CODE::result r = TRANS_CODE::to_wide(SaveCodePage(code_page), narrow, -1, wide, 109);
    // If the conversion fails, the block is still returned, with an empty title.
    if (SUCCEEDED(r.hr)) {
      size_t length = std::min<size_t>(std::char_traits<char16_t>::length(wide), 53);
      // A cut after 53 units can split a surrogate pair; the lone first half is then dropped,
      // leaving 52.
      if (length == 53 && wide[52] >= 0xD800 && wide[52] <= 0xDBFF) --length;
      block.title.assign(wide, length);
    }
  }
  return block;
}

std::vector<uint8_t> InsertSnapshotBlock(const uint8_t* bmp, size_t size, int slot, std::u16string_view title,
                                         bool mosaic)
{
  if (!bmp || size <= kBmpHeaders) return {};
  const uint32_t pixels = load_le32(bmp + kPixelOffsetField);
  // The pixels must start inside the file and after both headers, and the last test keeps the
  // raised offset within 32 bits.
  if (pixels > size || pixels < kBmpHeaders || pixels > UINT32_MAX - kSnapshotBlockSize) return {};
  std::vector<uint8_t> out;
  out.reserve(size + kSnapshotBlockSize);
  out.insert(out.end(), bmp, bmp + pixels);
  out.resize(pixels + kSnapshotBlockSize);
  fill_block(out.data() + pixels, slot, title, mosaic);
  out.insert(out.end(), bmp + pixels, bmp + size);
  // The offset moves with the pixels, for example from 54 to 186, so that BMP readers skip the
  // block.
  store_le32(out.data() + kPixelOffsetField, pixels + static_cast<uint32_t>(kSnapshotBlockSize));
  return out;
}

std::vector<uint8_t> CutSnapshotBlock(const uint8_t* file, size_t size)
{
  if (!file || size <= kBmpHeaders) return {};
  const uint32_t pixels = load_le32(file + kPixelOffsetField);
  // At least 54 + 132 = 186, so that both headers survive the cut and the offset field can still
  // be written.
  if (pixels > size || pixels < kBmpHeaders + kSnapshotBlockSize) return {};
  const uint32_t cut = pixels - static_cast<uint32_t>(kSnapshotBlockSize);
  std::vector<uint8_t> out(file, file + cut);
  out.insert(out.end(), file + pixels, file + size);
  store_le32(out.data() + kPixelOffsetField, cut);
  return out;
}

int WriteSnapshot(int slot, D3DTexture* texture, bool mosaic, std::u16string_view title)
{
  const std::u16string path = SlotFilePath(slot, u".bmp");
  // A read-only attribute would make the deletion or the overwriting fail.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::vector<uint8_t> bmp;
  if (!texture || !texture->texture ||
      FAILED(D3DXSaveTextureToFileInMemory(&bmp, D3DXIFF_BMP, texture->texture, nullptr))) {
    // Without a new picture the old one goes too, as it would no longer match the slot.
    DeleteFileW(path.c_str());
    return 2;
  }
  return WriteSnapshotFile(path, slot, title, bmp.data(), bmp.size(), mosaic) ? 0 : 2;
}

bool WriteSnapshotFile(const std::u16string& path, int slot, std::u16string_view title, const uint8_t* bmp,
                       size_t length, bool mosaic)
{
  if (path.empty()) return false;
  const std::vector<uint8_t> file = InsertSnapshotBlock(bmp, length, slot, title, mosaic);
  if (file.empty() || !SaveFile(path.c_str(), file.data(), file.size(), false)) {
    DeleteFileW(path.c_str());
    return false;
  }
  return true;
}

int ReadSnapshot(int slot, UINT code_page, SnapshotView& out)
{
  // Reset first, so every failing return leaves an empty view.
  out = SnapshotView{};
  size_t size = 0;
  const loaded_block file = read_file(SlotFilePath(slot, u".bmp"), size);
  if (!file || size <= kBmpHeaders) return 1;
  const std::optional<SnapshotBlock> block = ReadSnapshotBlock(file.data(), size, slot, code_page, true);
  if (!block) return 1;
  const std::vector<uint8_t> image = CutSnapshotBlock(file.data(), size);
  D3DTexture* texture = image.empty() ? nullptr : texture_from_bmp(image);
  if (!texture) return 1;
  // Limits the height to 16:9 of the width: 256 wide gives at most 144. The multiplication comes
  // first because 720 / 1280 is 0 in integers.
  texture->image_height = std::min(texture->image_height, texture->image_width * 720 / 1280);
  out.texture = texture;
  out.mosaic = block->mosaic;
  out.title = CleanSnapshotTitle(block->title);
  return 0;
}

std::u16string CleanSnapshotTitle(std::u16string_view text)
{
  // Ruby goes first, so that an unclosed "[" inside a reading vanishes with it: "{a/[b}c" gives
  // "ac" instead of being cut off at the bracket.
  std::u16string out = strip_colour_tags(strip_ruby(text));
  std::erase_if(out, [](char16_t c) { return c == u'\r' || c == u'\n'; });
  return out;
}

bool RenumberSnapshot(const std::u16string& path, int new_slot, int old_slot)
{
  if (path.empty()) return false;
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  size_t size = 0;
  loaded_block file = read_file(path, size);
  if (!file || size <= kBmpHeaders) return false;
  // Version 2 is refused here, so such a snapshot is deleted below. The code page can be 0 because
  // only version-2 titles use it.
  if (ReadSnapshotBlock(file.data(), size, old_slot, 0, false)) {
    uint8_t* block = file.data() + *SnapshotBlockOffset(file.data(), size);
    store_le32(block + 12, static_cast<uint32_t>(new_slot));
    store_le32(block + kCrcOffset, SnapshotCrc(block));
    if (SaveFile(path.c_str(), file.data(), size, true)) return true;
  }
  // Reached when the check or the saving failed; the file is removed rather than left with a
  // number that does not fit its new slot.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileRetry(path);
  return true;
}

bool DeleteSnapshot(int slot)
{
  const std::u16string path = SlotFilePath(slot, u".bmp");
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (DeleteFileW(path.c_str())) return true;
  // Read at once, before another system call can replace the error code.
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
