#pragma once
// The byte layout of every save file: a fixed header naming the product and
// the scenario position, a body with the script-variable chunk and the
// game-data block, and an extra block with the replay state. On disk the
// image is packed as one zip block and replaces its file through a
// temporary file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win_types.h"
#include "system_menus/save/save_header.h"

// Where a chunk of the body starts and how long it is; never written.
struct ChunkEntry {
  uint32_t offset = 0;
  uint32_t size = 0;
};

struct SaveRecord {
  SaveHeader header;
  std::vector<uint8_t> body;
  std::vector<ChunkEntry> chunks;
  std::vector<uint8_t> extra;
};

// Undoes the zip block of a save file. None for fewer than 12 bytes, a
// stream that does not inflate, or one that gives another length than its
// block header records. `failure` names the check that failed.
std::optional<std::vector<uint8_t>> UnpackSaveFile(const uint8_t* bytes, size_t size, const char** failure);

// Fills a fresh record from an unpacked image. A body or extra block that
// does not lie within the image is left empty and the read still succeeds.
bool ParseSaveImage(const uint8_t* image, size_t length, UINT code_page, SaveRecord& out);

// The packed file's bytes as an image: header, body length and body, extra
// length and extra; the first u32 holds the image's length.
std::vector<uint8_t> LayOutSaveImage(const SaveRecord& record);

// The whole file through the file layer. A missing file gives false
// quietly; a file that fails a check gives false and one log line naming
// the file and the check. The record is fresh after any failure.
bool ReadSaveImage(const char16_t* path, UINT code_page, SaveRecord& out);
// Reads only what the slot table needs, unpacking no more than the header:
// a file damaged past its header shows in the table and is refused, with
// its log line, when it is loaded.
bool ReadSaveImageHeader(const char16_t* path, UINT code_page, SaveHeader& out);

// Packs and writes the image, replacing the file only when the new one was
// written whole (flushed).
bool WriteSaveImage(const char16_t* path, const SaveRecord& record);
