/*
 * Feeds small pictures built in memory to decode_image, and some also to read_image_info, and
 * checks which are accepted and what is reported about them. DDS and TGA headers are put together
 * by hand so that single fields can be made wrong, while PNG, JPEG and run-length TGA files come
 * from the stb writer and are then altered. The refusal tests pair their damaged inputs with a
 * good one that must decode, so a refusal can be traced to the damage. Decoded pixels are 32-bit
 * ARGB values, one list per face.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "platform/image_decode.h"

namespace {

// Gives the 4-byte magic and the 124-byte header, 128 bytes in all, with no pixels; callers append
// those. Height comes before width in the file, the reverse of the parameters.
std::string dds_header(uint32_t w, uint32_t h, uint32_t pf_flags, uint32_t fourcc, uint32_t bits, uint32_t caps2,
                       uint32_t mips = 1)
{
  std::string d = "DDS ";
  // Copies the value in the machine's own byte order, which suits the little-endian DDS format
  // only on a little-endian machine.
  auto u32 = [&d](uint32_t v) { d.append(reinterpret_cast<const char*>(&v), 4); };
  u32(124);
  u32(0x1007);
  u32(h);
  u32(w);
  u32(0);
  u32(0);
  u32(mips);
  for (int i = 0; i < 11; ++i) u32(0);
  u32(32);
  u32(pf_flags);
  u32(fourcc);
  u32(bits);
  // Channel masks are written only for uncompressed pixels, where bits is not zero. The alpha mask
  // needs 32 bits, so 24-bit files are reported as X8R8G8B8 and 32-bit ones as A8R8G8B8.
  u32(bits ? 0x00FF0000u : 0);
  u32(bits ? 0x0000FF00u : 0);
  u32(bits ? 0x000000FFu : 0);
  u32(bits == 32 ? 0xFF000000u : 0);
  u32(0x1000);
  u32(caps2);
  u32(0);
  u32(0);
  u32(0);
  return d;
}

TEST(ImageDecode, DxtOneBlocksDecodeToTheirColours)
{
  // One 4x4 block: colour 0 pure red, colour 1 pure blue; the first row
  // uses index 0, 1, 2 (2/3 red + 1/3 blue) and 3 (1/3 red + 2/3 blue).
  std::string dds = dds_header(4, 4, 0x4, D3DFMT_DXT1, 0, 0);
  // The colours are little-endian 5-6-5 values, 0xF800 and 0x001F; the first being larger selects
  // the mode with two blended colours. Index byte 0xE4 is 11 10 01 00 in binary and is read from
  // the low end, giving 0, 1, 2, 3.
  const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
  dds.append(reinterpret_cast<const char*>(block), 8);
  DecodedImage img;
  ASSERT_TRUE(decode_image(dds.data(), dds.size(), &img));
  EXPECT_EQ(img.info.width, 4u);
  EXPECT_EQ(img.info.file_format, uint32_t(IMAGE_FILE_DDS));
  const auto& p = img.faces[0];
  EXPECT_EQ(p[0], 0xFFFF0000u);
  EXPECT_EQ(p[1], 0xFF0000FFu);
  // Two thirds of 255 is 170, or 0xAA, and one third is 85, or 0x55.
  EXPECT_EQ(p[2], 0xFFAA0055u);
  EXPECT_EQ(p[3], 0xFF5500AAu);
  EXPECT_EQ(p[4], 0xFFFF0000u);
}

TEST(ImageDecode, CubeMapsNeedAllSixFacesAndTheirBytes)
{
  // 0xFE00 is the cube map flag 0x200 together with the six face flags. A 2 × 2 face at 4 bytes a
  // pixel takes 16 bytes, so six take 96, and one byte less must fail.
  std::string cube = dds_header(2, 2, 0x41, 0, 32, 0xFE00);
  cube.append(6 * 16, '\x7F');
  DecodedImage img;
  ASSERT_TRUE(decode_image(cube.data(), cube.size(), &img));
  EXPECT_EQ(img.faces.size(), 6u);
  EXPECT_EQ(img.info.format, uint32_t(D3DFMT_A8R8G8B8));
  EXPECT_FALSE(decode_image(cube.data(), cube.size() - 1, &img));
  // 0x0600 names a single face. The data is still long enough for six, so the refusal comes from
  // the flags and not from the size.
  std::string partial = dds_header(2, 2, 0x41, 0, 32, 0x0600);
  partial.append(6 * 16, '\x7F');
  EXPECT_FALSE(decode_image(partial.data(), partial.size(), &img));
}

TEST(ImageDecode, BadHeadersAreRefused)
{
  std::string good = dds_header(4, 4, 0x40, 0, 24, 0);
  // 4 × 4 pixels of 3 bytes are 48 bytes, exactly what the header asks for.
  good.append(48, '\0');
  DecodedImage img;
  ASSERT_TRUE(decode_image(good.data(), good.size(), &img));
  EXPECT_EQ(img.info.format, uint32_t(D3DFMT_X8R8G8B8));
  struct Case {
    std::string bytes;
    const char* why;
  } cases[] = {
      {good.substr(0, 100), "truncated header"},
      {good.substr(0, good.size() - 1), "truncated pixels"},
      {dds_header(0, 4, 0x40, 0, 24, 0) + std::string(48, '\0'), "zero width"},
      {dds_header(100000, 4, 0x40, 0, 24, 0), "huge width"},
      {dds_header(4, 4, 0x4, MAKEFOURCC('A', 'B', 'C', 'D'), 0, 0) + std::string(64, '\0'), "unknown code"},
      {dds_header(4, 4, 0x40, 0, 12, 0) + std::string(64, '\0'), "odd bit count"},
      {dds_header(4, 4, 0x40, 0, 24, 0, 40) + std::string(64, '\0'), "too many levels"},
      {std::string("\x89PNG\r\n\x1a\n", 8) + std::string(20, 'x'), "broken png"},
      {std::string(), "empty"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(decode_image(c.bytes.data(), c.bytes.size(), &img)) << c.why;
    ImageFileInfo info;
    // Only inputs shorter than a whole DDS header are also tried on read_image_info: the truncated
    // header, the broken PNG and the empty one.
    if (c.bytes.size() < 128) {
      EXPECT_FALSE(read_image_info(c.bytes.data(), c.bytes.size(), &info)) << c.why;
    }
  }
}

TEST(ImageDecode, StbFormatsReportTheirChannels)
{
  struct Case {
    int comp;
    D3DFORMAT format;
  } cases[] = {{1, D3DFMT_L8}, {2, D3DFMT_A8L8}, {3, D3DFMT_R8G8B8}, {4, D3DFMT_A8R8G8B8}};
  for (const auto& c : cases) {
    std::string png;
    // The picture is 3 × 2 pixels with comp bytes each, and its rows are packed without padding,
    // hence the stride of 3 × comp.
    const std::vector<uint8_t> px(size_t(3) * 2 * size_t(c.comp), 0x40);
    stbi_write_png_to_func([](void* ctx, void* data,
                              int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(n)); },
                           &png, 3, 2, c.comp, px.data(), 3 * c.comp);
    DecodedImage img;
    ASSERT_TRUE(decode_image(png.data(), png.size(), &img)) << c.comp;
    EXPECT_EQ(img.info.format, c.format) << c.comp;
    EXPECT_EQ(img.info.file_format, uint32_t(IMAGE_FILE_PNG));
    // Pixels are widened to one element each whatever the channel count, so 3 × 2 gives 6;
    // info.format still tells what the file held.
    EXPECT_EQ(img.faces[0].size(), 6u);
  }
}

// Builds the fixed 18-byte TGA header, with width and height low byte first: 8192 is stored as 00
// 20 in hex. Type 2 is plain true colour and type 10 its run-length form.
std::string tga_header(uint8_t type, uint16_t w, uint16_t h, uint8_t bits)
{
  std::string d(18, '\0');
  d[2] = char(type);
  d[12] = char(w & 0xFF);
  d[13] = char(w >> 8);
  d[14] = char(h & 0xFF);
  d[15] = char(h >> 8);
  d[16] = char(bits);
  return d;
}

TEST(ImageDecode, DeclaredPixelsMustFitTheFile)
{
  std::string rle;
  const std::vector<uint8_t> px(size_t(64) * 64 * 3, 0x40);
  stbi_write_tga_to_func(
      [](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(n)); },
      &rle, 64, 64, 3, px.data());
  const std::string plain = tga_header(2, 2, 2, 24) + std::string(12, '\x20');
  // A plain 8192 × 8192 picture at 32 bits would need 268,435,456 bytes after its header. In the
  // run-length case each 0xFF starts a packet of 128 pixels and takes 5 bytes, so 64 bytes hold 12
  // whole packets, or 1,536 pixels of the 67,108,864 declared.
  struct Case {
    std::string bytes;
    bool decodes;
    const char* why;
  } cases[] = {
      {rle, true, "run-length tga"},
      {plain, true, "plain tga"},
      {plain.substr(0, plain.size() - 1), false, "plain tga one byte short"},
      {tga_header(2, 8192, 8192, 32), false, "bare 18-byte header"},
      {tga_header(10, 8192, 8192, 32) + std::string(64, '\xFF'), false, "runs too few for the size"},
      {std::string("P5 4096 4096 255\n") + std::string(16, '\0'), false, "pnm without its pixels"},
  };
  for (const auto& c : cases) {
    DecodedImage img;
    EXPECT_EQ(decode_image(c.bytes.data(), c.bytes.size(), &img), c.decodes) << c.why;
    ImageFileInfo info;
    // Reading the header alone must give the same verdict as decoding, so a size the file cannot
    // back up is not reported either.
    EXPECT_EQ(read_image_info(c.bytes.data(), c.bytes.size(), &info), c.decodes) << c.why;
  }
}

TEST(ImageDecode, JpegHuffmanTablesMustFitTheirCodes)
{
  std::string jpeg;
  const std::vector<uint8_t> px(size_t(16) * 16 * 3, 0x80);
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(n)); },
      &jpeg, 16, 16, 3, px.data(), 90);
  // The same file with its first table counting 16 × 255 codes.
  std::string overfull = jpeg;
  // FF C4 marks a Huffman table segment. Two length bytes and one table id byte follow, so the 16
  // code counts begin 5 bytes after the marker. Filling them with 255 claims 4,080 codes, where a
  // table can have at most 256.
  const size_t table = overfull.find("\xFF\xC4");
  ASSERT_NE(table, std::string::npos);
  for (size_t i = 0; i < 16; ++i) overfull[table + 5 + i] = '\xFF';
  // A table of more than 256 codes that found its way past the old check.
  const std::string found =
      std::string("\xff\xff\xff\xd8\xff\xe0\x00\x09\x76\x76\x76\xfe\xff\xff\xdb\xff\xff\xc4\x76\x76", 20) +
      std::string(7, '\0') + "\x10" + std::string(19, '\xc5');
  struct Case {
    std::string bytes;
    bool decodes;
    const char* why;
  } cases[] = {
      {jpeg, true, "written jpeg"},
      {overfull, false, "table of too many codes"},
      {found, false, "fuzzed table behind fill bytes"},
  };
  for (const auto& c : cases) {
    DecodedImage img;
    EXPECT_EQ(decode_image(c.bytes.data(), c.bytes.size(), &img), c.decodes) << c.why;
  }
}

TEST(ImageDecode, PngChunksMustFitTheFile)
{
  std::string png;
  const std::vector<uint8_t> px(size_t(16) * 16 * 3, 0x80);
  stbi_write_png_to_func(
      [](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(n)); },
      &png, 16, 16, 3, px.data(), 16 * 3);
  // The image data chunk claiming four gigabytes less one.
  std::string huge = png;
  // A PNG chunk starts with a 4-byte length, followed by its type, so idat - 4 is where the chunk
  // begins and where its length is stored.
  const size_t idat = huge.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  huge.replace(idat - 4, 4, "\xFF\xFF\xFF\xFF");
  std::string empty_first = png;
  // An empty chunk is 12 bytes: length, type and checksum. The explicit count is needed because
  // the literal starts with a null and would otherwise end there.
  empty_first.insert(idat - 4, std::string("\0\0\0\0IDAT\0\0\0\0", 12));
  // The closing chunk of a PNG is 12 bytes long, so dropping 6 cuts through its type name. The
  // image data before it is complete, yet the file must still be refused.
  struct Case {
    std::string bytes;
    bool decodes;
    const char* why;
  } cases[] = {
      {png, true, "written png"},
      {huge, false, "chunk longer than the file"},
      {empty_first, false, "empty image data before any data"},
      {png.substr(0, png.size() - 6), false, "cut in its last chunk"},
  };
  for (const auto& c : cases) {
    DecodedImage img;
    EXPECT_EQ(decode_image(c.bytes.data(), c.bytes.size(), &img), c.decodes) << c.why;
  }
}

}  // namespace
