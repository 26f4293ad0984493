/*
 * Turns the bytes of a sprite file into a SpriteFile, with animation texts compiled to 16-bit code
 * words. ReadSpriteFile reads the header, ReadSections finds where each section starts for the
 * file's version, and the section readers then run in a fixed order, each checking its byte range
 * with Fits before reading it. The order matters: extras patch cells already read, and the
 * compiler needs the coordinate kind taken from the tag. All animations share one program buffer
 * of 32768 words. The first failure stops the chain and leaves a reason in the error string.
 */
#include "script/sprite/sprite_file.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/data_name.h"
#include "platform/little_endian.h"

namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kSectionTableBytes = 24;
constexpr size_t kTextureEntryBytes = 256;
constexpr size_t kTextureNameBytes = 252;
constexpr size_t kCellBytes = 16;
constexpr size_t kExtraBytes = 28;
constexpr size_t kAnimationEntryBytes = 36;
constexpr size_t kAnimationNameBytes = 32;
constexpr size_t kProgramWords = kSpriteProgramBytes / 2;
// Ends a version 3 list early; such a list has room for two values.
constexpr uint32_t kListStop = 0x7FFF7FFF;
// Milliseconds per frame until a text sets its own with s. It counts towards total_time but is not
// written into the program.
constexpr uint16_t kStartDuration = 20;

int16_t S16(const uint8_t* p) { return int16_t(load_le16(p)); }
float F32(const uint8_t* p)
{
  const uint32_t bits = load_le32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool Fail(std::string& error, std::string text)
{
  error = std::move(text);
  return false;
}

// True when [offset, offset + count × unit) lies inside the file.
bool Fits(size_t size, uint64_t offset, uint64_t count, uint64_t unit)
{
  // Dividing the remaining bytes instead of multiplying count by unit rules out overflow, and the
  // first test keeps the subtraction from wrapping. With size 100, offset 90 and unit 4, two items
  // fit and three do not.
  return offset <= size && count <= (size - offset) / unit;
}

// A real converted to an integer field: truncated toward zero, saturated to
// 64 bits, then cut to the field's width.
int64_t Truncate(double value)
{
  if (std::isnan(value)) return 0;
  // The limits lie just inside the 64-bit range, because casting a double outside that range is
  // undefined.
  if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return int64_t(value);
}

// Accepts SPA2 to SPA5, SPX0 and SPX3 to SPX5. The fifth byte of out.tag is left alone and ends
// the string, as ReadSpriteFile has just zeroed it.
bool ClassifyTag(const uint8_t* tag, SpriteFile& out)
{
  if (tag[0] != 'S' || tag[1] != 'P') return false;
  const char v = char(tag[3]);
  if (tag[2] == 'A' && v >= '2' && v <= '5') {
    out.coordinate_kind = 0;
  } else if (tag[2] == 'X' && (v == '0' || (v >= '3' && v <= '5'))) {
    out.coordinate_kind = 1;
  } else {
    return false;
  }
  out.version = v - '0';
  std::memcpy(out.tag, tag, 4);
  return true;
}

// Compiles one animation text behind its record's name.
class AnimationCompiler {
 public:
  AnimationCompiler(const uint8_t* text, size_t length, SpriteFile& file, SpriteSoundLoader load_sound)
      : text_(text), end_(length), file_(file), load_sound_(load_sound)
  {
  }

  // False when the program outgrew its buffer or a frame number collides
  // with the code words.
  bool Compile(SpriteAnimation& animation, std::string& error)
  {
    const size_t code_start = file_.program.size();
    while (pos_ < end_ && error_.empty()) {
      const uint8_t c = text_[pos_];
      if (c <= ' ' || c == ',') {
        ++pos_;
        continue;
      }
      // Setting this bit folds capital letters to small ones, so M and m are the same command.
      const uint8_t command = uint8_t(c | 0x20);
      if (command == 'm') {
        ++pos_;
        Move();
      } else if (command == 's') {
        ++pos_;
        Put(SpriteCodeDuration);
        // Only the low 16 bits are kept: s70000 gives 4464. The number must follow the letter
        // directly, since a space there reads as 0.
        duration_ = uint16_t(Truncate(Number(false)));
        Put(duration_);
      } else if (command == 'p') {
        ++pos_;
        List(animation);
      } else {
        // An unknown command drops all code words of this animation but is not an error; the
        // record keeps its name and gets its end word from CompileAnimations.
        file_.program.resize(code_start);
        break;
      }
    }
    if (!error_.empty()) return Fail(error, error_);
    return true;
  }

 private:
  void Put(uint16_t word)
  {
    // The limit covers the records of all animations together. Only the first error is kept, and
    // further words are discarded.
    if (file_.program.size() >= kProgramWords) {
      if (error_.empty()) error_ = "animation program over 65536 bytes";
      return;
    }
    file_.program.push_back(word);
  }

  // Digits with at most one decimal point; the byte right after the point is
  // always taken as a digit.
  double Number(bool allow_sign)
  {
    bool negative = false;
    if (allow_sign && pos_ < end_ && text_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int64_t digits = 0;
    int decimals = 0;
    bool point = false;
    auto add = [&](int digit) {
      // Further digits are ignored once the value passes 10^17, so the multiplication by ten
      // cannot overflow. Skipped digits do not count as decimals either. "12.5" gives digits 125
      // and decimals 1, hence 12.5.
      if (digits > 100000000000000000LL || digits < -100000000000000000LL) return;
      digits = digits * 10 + digit;
      if (point) ++decimals;
    };
    while (pos_ < end_) {
      const uint8_t c = text_[pos_];
      if (c == '.' && !point) {
        point = true;
        ++pos_;
        if (pos_ < end_) add(int(text_[pos_++]) - '0');
        continue;
      }
      if (c < '0' || c > '9') break;
      add(c - '0');
      ++pos_;
    }
    double value = double(digits) / std::pow(10.0, decimals);
    return negative ? -value : value;
  }

  void SkipSeparators()
  {
    while (pos_ < end_ && (text_[pos_] == ',' || text_[pos_] == ' ')) ++pos_;
  }

  // Writes one signed word for each of two axes, or for coordinate kind 1 three floats of two
  // words each, low half first. A reader of the program must know the coordinate kind to step over
  // the operands.
  void Move()
  {
    Put(SpriteCodeMove);
    const int axes = file_.coordinate_kind == 1 ? 3 : 2;
    for (int axis = 0; axis < axes; ++axis) {
      if (axis > 0) SkipSeparators();
      const double value = Number(true);
      if (file_.coordinate_kind == 1) {
        const float f = float(value);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Put(uint16_t(bits));
        Put(uint16_t(bits >> 16));
      } else {
        Put(uint16_t(int16_t(Truncate(value))));
      }
    }
  }

  void Frame(SpriteAnimation& animation, int64_t frame)
  {
    // Words from 0xFF00 up are code words, so 65279 is the highest frame number a list can hold.
    if (frame < 0 || frame >= SpriteCodeFirst) {
      if (error_.empty()) error_ = "frame number " + std::to_string(frame) + " collides with the code words";
      return;
    }
    Put(uint16_t(frame));
    animation.total_time += duration_;
    ++animation.frame_count;
  }

  void Sound(std::string_view name)
  {
    // A sound that finds no free slot or fails to load leaves no words in the program. The slot
    // number advances only after a successful load, so the slots in use run from 0 without gaps.
    if (file_.sound_count >= kSpriteMaxSounds || !load_sound_) return;
    if (!load_sound_(name, file_.sound_count)) return;
    Put(SpriteCodeSound);
    Put(uint16_t(file_.sound_count));
    ++file_.sound_count;
  }

  void List(SpriteAnimation& animation)
  {
    Put(SpriteCodeList);
    // The last frame read, from which a range goes on: "3-6" puts 3, then 4, 5 and 6. A list that
    // opens with "-2" starts from 0 and gives 1 and 2.
    int64_t previous = 0;
    while (pos_ < end_ && error_.empty()) {
      const uint8_t c = text_[pos_];
      const uint8_t lower = uint8_t(c | 0x20);
      if (c == ',' || c == ' ') {
        ++pos_;
      } else if (lower >= 'a' && lower <= 'z' && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        // The letter is left unread so that Compile can handle it as the next command.
        if (lower == 's' || lower == 'p' || lower == 'm' || lower == 'n') break;
        Put(SpriteCodeEvent);
        // Events are numbered from the letter a, so b is stored as 1.
        Put(uint16_t(lower - 'a'));
        ++pos_;
      } else if (c == '(') {
        const size_t begin = ++pos_;
        while (pos_ < end_ && text_[pos_] != ')') ++pos_;
        // Without a closing bracket the name runs to the end of the text.
        const std::string_view name(reinterpret_cast<const char*>(text_ + begin), pos_ - begin);
        if (pos_ < end_) ++pos_;
        Sound(name);
      } else if (c >= '0' && c <= '9') {
        const int64_t frame = int64_t(uint16_t(Truncate(Number(false))));
        Frame(animation, frame);
        previous = frame;
      } else if (c == '-') {
        ++pos_;
        const int64_t last = Truncate(Number(true));
        // The range end is not cut to 16 bits, but a huge one still stops soon, because Frame or
        // Put sets the error that the loop tests.
        for (int64_t frame = previous + 1; frame <= last && error_.empty(); ++frame) Frame(animation, frame);
        previous = last;
      } else {
        break;
      }
    }
    Put(SpriteCodeListEnd);
  }

  const uint8_t* text_;
  size_t pos_ = 0;
  size_t end_;
  SpriteFile& file_;
  SpriteSoundLoader load_sound_;
  uint16_t duration_ = kStartDuration;
  std::string error_;
};

// Byte offsets from the start of the file. An extras offset of 0 means there is none.
struct Sections {
  uint64_t textures = kHeaderBytes, lists = 0, cells = 0, extras = 0, animations = 0;
};

bool ReadSections(const uint8_t* data, size_t size, const SpriteFile& file, Sections& at, std::string& error)
{
  // Version 5 names its section offsets in a table; earlier versions store the sections one behind
  // the other. The offsets are only collected here, and the section readers check them.
  if (file.version == 5) {
    if (!Fits(size, kHeaderBytes, 1, kSectionTableBytes)) return Fail(error, "section table beyond the end");
    const uint8_t* table = data + kHeaderBytes;
    at.textures = load_le32(table + 4);
    at.lists = load_le32(table + 8);
    at.cells = load_le32(table + 12);
    at.extras = load_le32(table + 16);
    at.animations = load_le32(table + 20);
    return true;
  }
  uint64_t next = kHeaderBytes + uint64_t(file.texture_count) * kTextureEntryBytes;
  at.lists = next;
  if (file.version == 3) {
    next += uint64_t(file.list_count) * 8;
  } else if (file.version == 4) {
    // Version 4 lists vary in length, so the start of the cells is found only by stepping over
    // each list's count and values.
    for (int32_t i = 0; i < file.list_count; ++i) {
      if (!Fits(size, next, 1, 4)) return Fail(error, "list section beyond the end");
      next += 4 + uint64_t(load_le32(data + next)) * 4;
    }
  }
  at.cells = next;
  at.animations = next + uint64_t(file.cell_count) * kCellBytes;
  return true;
}

bool ReadTextures(const uint8_t* data, size_t size, uint64_t at, SpriteFile& file, std::string& error)
{
  if (!Fits(size, at, uint64_t(file.texture_count), kTextureEntryBytes))
    return Fail(error, "texture section beyond the end");
  file.textures.resize(size_t(file.texture_count));
  for (int32_t i = 0; i < file.texture_count; ++i) {
    const uint8_t* entry = data + at + uint64_t(i) * kTextureEntryBytes;
    const char* name = reinterpret_cast<const char*>(entry);
    // The length limit lets a name fill its whole field without a terminating zero.
    file.textures[size_t(i)].name.assign(name, strnlen(name, kTextureNameBytes));
    file.textures[size_t(i)].blend = int32_t(load_le32(entry + kTextureNameBytes));
  }
  return true;
}

bool ReadLists(const uint8_t* data, size_t size, uint64_t at, SpriteFile& file, std::string& error)
{
  if (file.version == 2 || file.version == 0) return true;
  file.lists.resize(size_t(file.list_count));
  for (int32_t i = 0; i < file.list_count; ++i) {
    std::vector<int32_t>& list = file.lists[size_t(i)];
    if (file.version == 3) {
      if (!Fits(size, at, 1, 8)) return Fail(error, "list section beyond the end");
      for (int k = 0; k < 2; ++k) {
        const uint32_t value = load_le32(data + at + 4 * uint64_t(k));
        if (value == kListStop) break;
        list.push_back(int32_t(value));
      }
      at += 8;
      continue;
    }
    if (!Fits(size, at, 1, 4)) return Fail(error, "list section beyond the end");
    const uint32_t count = load_le32(data + at);
    at += 4;
    // Checked before the resize, so a false count cannot ask for more memory than the file's own
    // size justifies.
    if (!Fits(size, at, count, 4)) return Fail(error, "list " + std::to_string(i) + " counts beyond the end");
    list.resize(count);
    for (uint32_t k = 0; k < count; ++k) list[k] = int32_t(load_le32(data + at + 4 * uint64_t(k)));
    at += 4 * uint64_t(count);
  }
  return true;
}

bool ReadCells(const uint8_t* data, size_t size, uint64_t at, SpriteFile& file, std::string& error)
{
  if (!Fits(size, at, uint64_t(file.cell_count), kCellBytes)) return Fail(error, "cell section beyond the end");
  file.cells.resize(size_t(file.cell_count));
  for (int32_t i = 0; i < file.cell_count; ++i) {
    const uint8_t* entry = data + at + uint64_t(i) * kCellBytes;
    SpriteCell& cell = file.cells[size_t(i)];
    cell.texture = load_le16(entry);
    // Later code indexes the textures with this number without another test, so a cell with a bad
    // one fails the whole file.
    if (cell.texture >= file.texture_count)
      return Fail(error, "cell " + std::to_string(i) + " names texture " + std::to_string(cell.texture) + " of " +
                             std::to_string(file.texture_count));
    cell.frame = load_le16(entry + 2);
    const int32_t x = S16(entry + 4), y = S16(entry + 6);
    cell.source[0] = x;
    cell.source[1] = y;
    // The file stores width and height, while the cell keeps the right and bottom edges: x 10 with
    // width 32 gives 42.
    cell.source[2] = x + S16(entry + 8);
    cell.source[3] = y + S16(entry + 10);
    cell.offset_x = S16(entry + 12);
    cell.offset_y = S16(entry + 14);
  }
  return true;
}

bool ReadExtras(const uint8_t* data, size_t size, uint64_t at, SpriteFile& file, std::string& error)
{
  if (file.version != 5 || at == 0) return true;
  if (!Fits(size, at, 1, 4)) return Fail(error, "cell extras beyond the end");
  const uint32_t count = load_le32(data + at);
  at += 4;
  if (!Fits(size, at, count, kExtraBytes)) return Fail(error, "cell extras count beyond the end");
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = data + at + uint64_t(i) * kExtraBytes;
    const uint16_t frame = load_le16(record);
    const size_t index = load_le16(record + 2);
    size_t first = 0;
    while (first < file.cells.size() && file.cells[first].frame != frame) ++first;
    // The index counts from the first cell of the frame, so the frame's cells must stand together.
    // A record that names no such cell is skipped and not treated as an error.
    if (first >= file.cells.size() || index >= file.cells.size() - first) continue;
    SpriteCell& cell = file.cells[first + index];
    if (cell.frame != frame) continue;
    for (int k = 0; k < 3; ++k) {
      cell.rotation[k] = F32(record + 4 + 4 * k);
      cell.scale[k] = F32(record + 16 + 4 * k);
    }
  }
  return true;
}

bool CompileAnimations(const uint8_t* data, size_t size, uint64_t at, SpriteSoundLoader load_sound, SpriteFile& file,
                       std::string& error)
{
  if (!Fits(size, at, uint64_t(file.animation_count), kAnimationEntryBytes))
    return Fail(error, "animation section beyond the end");
  file.program.reserve(kProgramWords);
  file.animations.resize(size_t(file.animation_count));
  for (int32_t i = 0; i < file.animation_count; ++i) {
    const uint8_t* entry = data + at + uint64_t(i) * kAnimationEntryBytes;
    const uint16_t text_offset = load_le16(entry + 32), text_length = load_le16(entry + 34);
    // The text offset counts from the start of the file, not from the animation section.
    if (!Fits(size, text_offset, text_length, 1))
      return Fail(error, "animation " + std::to_string(i) + " text beyond the end");
    SpriteAnimation& animation = file.animations[size_t(i)];
    const char* name = reinterpret_cast<const char*>(entry);
    animation.name.assign(name, strnlen(name, kAnimationNameBytes));
    // emplace keeps the existing entry, so with duplicate names the first animation is the one
    // found.
    file.animation_names.emplace(upper_ansi_data_name(animation.name), i);

    // The name is packed two bytes to a word, low byte first, with at least one zero byte after
    // it: "walk" takes 3 words and so does "walks". SpriteCodeStart repeats this formula, and the
    // two must change together.
    const size_t name_words = (animation.name.size() + 2) / 2;
    if (file.program.size() + 1 + name_words > kProgramWords) return Fail(error, "animation program over 65536 bytes");
    animation.record = uint32_t(file.program.size());
    // Holds the place of the record's length, which is known only after compiling.
    file.program.push_back(0);
    for (size_t w = 0; w < name_words; ++w) {
      const size_t b = 2 * w;
      const uint8_t low = b < animation.name.size() ? uint8_t(animation.name[b]) : 0;
      const uint8_t high = b + 1 < animation.name.size() ? uint8_t(animation.name[b + 1]) : 0;
      file.program.push_back(uint16_t(low | high << 8));
    }
    AnimationCompiler compiler(data + text_offset, text_length, file, load_sound);
    if (!compiler.Compile(animation, error)) return false;
    // Leaves room for the end word, which is pushed without going through Put.
    if (file.program.size() >= kProgramWords) return Fail(error, "animation program over 65536 bytes");
    file.program.push_back(SpriteCodeEnd);
    // The length includes its own word, the name and the end word. Only a record filling all 32768
    // words comes to 65536 bytes, one more than the field can hold.
    const size_t bytes = 2 * (file.program.size() - animation.record);
    if (bytes > 0xFFFF) return Fail(error, "animation " + std::to_string(i) + " record over 65535 bytes");
    file.program[animation.record] = uint16_t(bytes);
  }
  file.program.shrink_to_fit();
  return true;
}

}  // namespace

uint32_t SpriteCodeStart(const SpriteAnimation& animation)
{
  return animation.record + 1 + uint32_t((animation.name.size() + 2) / 2);
}

// Clears out first, so nothing of an earlier file remains; after a failure it may be partly
// filled.
bool ReadSpriteFile(const uint8_t* data, size_t size, SpriteSoundLoader load_sound, SpriteFile& out, std::string& error)
{
  out = SpriteFile{};
  if (data == nullptr || size < kHeaderBytes) return Fail(error, "no sprite header");
  if (!ClassifyTag(data, out)) return Fail(error, "unknown sprite tag");
  // Counts are signed 16-bit values, so one of 0x8000 or more turns negative and is refused below,
  // before it is used as a size.
  out.texture_count = S16(data + 4);
  out.cell_count = S16(data + 6);
  out.list_count = S16(data + 8);
  out.animation_count = S16(data + 10);
  if (out.texture_count < 0 || out.cell_count < 0 || out.list_count < 0 || out.animation_count < 0)
    return Fail(error, "negative count in the sprite header");
  if (out.texture_count > kSpriteMaxTextures)
    return Fail(error, "more than 256 textures (" + std::to_string(out.texture_count) + ")");
  Sections at;
  return ReadSections(data, size, out, at, error) && ReadTextures(data, size, at.textures, out, error) &&
         ReadLists(data, size, at.lists, out, error) && ReadCells(data, size, at.cells, out, error) &&
         ReadExtras(data, size, at.extras, out, error) &&
         CompileAnimations(data, size, at.animations, load_sound, out, error);
}
