/*
 * Saves linked GL programs as checked files and loads them back in later runs. The folder set at
 * the start is shared state: while it is empty, loading and storing return at once. Storing
 * fetches the binary from GL, encodes it with its key and renames a finished temporary file into
 * place. Loading finds the file by the key's hash, decodes it and offers the binary to GL, and any
 * failed step gives 0. Both need a current GL context once a folder is set.
 */
#include "platform/gl_program_store.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/crc.h"
#include "platform/little_endian.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'G', 'L', 'P', 'B'};
constexpr std::uint32_t kLayoutVersion = 1;
constexpr std::size_t kHeaderSize = 24;
// No program binary comes near this; a larger file is not read.
constexpr std::uintmax_t kLargestEntry = std::uintmax_t(64) << 20;

fs::path& folder()
{
  static fs::path f;
  return f;
}

// The key and binary are joined so that one checksum covers both; encoding and decoding must use
// the same order.
std::uint32_t crc_of(const std::string& key, const std::uint8_t* binary, std::size_t size)
{
  std::vector<std::uint8_t> both(key.begin(), key.end());
  both.insert(both.end(), binary, binary + size);
  return crc32_of(both.data(), both.size());
}

// FNV-1a: a file name that stays the same from run to run.
std::uint64_t name_hash(const std::string& key)
{
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool read_file(const fs::path& path, std::vector<std::uint8_t>& out)
{
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kLargestEntry) return false;
  std::ifstream in(path, std::ios::binary);
  out.resize(std::size_t(size));
  return in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size)) && in.gcount() == std::streamsize(size);
}

}  // namespace

void set_gl_program_store_folder(const fs::path& f)
{
  folder() = f;
  // Entries written when a run was killed stay as "<entry>.tmp<pid>"; the
  // game runs once at a time, so none of them is still being written.
  std::error_code ec;
  // Errors go into ec, so a folder that is missing or can't be read simply ends the loop.
  for (fs::directory_iterator it(f, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The marker is 8 characters long, so the process number starts at at + 8. In
    // "0123456789abcdef.glp.tmp4321", at is 16 and the digits start at 24. A name with nothing or
    // a non-digit after the marker is left alone.
    const size_t at = name.rfind(".glp.tmp");
    if (at != std::string::npos && at + 8 < name.size() &&
        name.find_first_not_of("0123456789", at + 8) == std::string::npos && it->is_regular_file(ec)) {
      // A separate error code, so that one file that can't be removed doesn't stop the scan.
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

const fs::path& gl_program_store_folder() { return folder(); }

std::vector<std::uint8_t> encode_gl_program_entry(const std::string& key, std::uint32_t format,
                                                  const std::uint8_t* binary, std::size_t size)
{
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  append_le32(out, kLayoutVersion);
  append_le32(out, format);
  append_le32(out, std::uint32_t(key.size()));
  append_le32(out, std::uint32_t(size));
  append_le32(out, crc_of(key, binary, size));
  out.insert(out.end(), key.begin(), key.end());
  out.insert(out.end(), binary, binary + size);
  return out;
}

bool decode_gl_program_entry(const std::uint8_t* bytes, std::size_t size, const std::string& key, std::uint32_t& format,
                             std::vector<std::uint8_t>& binary)
{
  // The size is tested first, because the header reads after it need all 24 bytes.
  if (size < kHeaderSize || std::memcmp(bytes, kMagic, 4) != 0 || load_le32(bytes + 4) != kLayoutVersion) return false;
  const std::uint64_t key_size = load_le32(bytes + 12), binary_size = load_le32(bytes + 16);
  // The sizes are held in 64 bits, so the sum of two 32-bit values can't wrap. A 100-byte key and
  // a 5000-byte binary need exactly 5124 bytes; a cut or lengthened file fails here, before the
  // key and binary are read.
  if (key_size != key.size() || kHeaderSize + key_size + binary_size != size) return false;
  const std::uint8_t* stored_key = bytes + kHeaderSize;
  const std::uint8_t* stored_binary = stored_key + key_size;
  // Two keys can hash to the same file name, so the stored key itself decides whether the entry
  // belongs to this one.
  if (std::memcmp(stored_key, key.data(), key.size()) != 0) return false;
  if (crc_of(key, stored_binary, std::size_t(binary_size)) != load_le32(bytes + 20)) return false;
  // The outputs are filled after the last check, so a refused entry leaves them unchanged.
  format = load_le32(bytes + 8);
  binary.assign(stored_binary, stored_binary + binary_size);
  return true;
}

fs::path gl_program_entry_path(const std::string& key)
{
  char name[32];
  // Sixteen hex digits, ".glp" and the terminator take 21 of the 32 characters.
  std::snprintf(name, sizeof name, "%016llx.glp", static_cast<unsigned long long>(name_hash(key)));
  return folder() / name;
}

unsigned gl_load_stored_program(const std::string& key)
{
  if (folder().empty()) return 0;
  std::vector<std::uint8_t> bytes, binary;
  std::uint32_t format = 0;
  if (!read_file(gl_program_entry_path(key), bytes) ||
      !decode_gl_program_entry(bytes.data(), bytes.size(), key, format, binary))
    return 0;
  const GLuint program = glCreateProgram();
  glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
  GLint linked = 0;
  // GL may refuse a binary from another driver; that shows up as a failed link, not as an error
  // code returned by the call.
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void gl_store_program(const std::string& key, unsigned program)
{
  if (folder().empty()) return;
  GLint size = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
  // A length of zero means GL has no binary to give for this program.
  if (size <= 0) return;
  std::vector<std::uint8_t> binary(std::size_t(size), 0);
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, size, &written, &format, binary.data());
  if (written <= 0) return;
  const std::vector<std::uint8_t> entry = encode_gl_program_entry(key, format, binary.data(), std::size_t(written));
  // Written beside the entry and renamed over it, so that a reader never
  // sees half an entry.
  std::error_code ec;
  fs::create_directories(folder(), ec);
  const fs::path target = gl_program_entry_path(key);
  fs::path temporary = target;
  temporary += ".tmp";
  // This suffix must keep the form that set_gl_program_store_folder looks for, or leftovers would
  // stay in the folder.
  temporary += std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(entry.data()), std::streamsize(entry.size()));
    // A folder that couldn't be created also ends up here, since the stream then fails to open.
    if (!out.good()) {
      out.close();
      fs::remove(temporary, ec);
      return;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) fs::remove(temporary, ec);
}
