#pragma once
// Snapshot thumbnails: a BMP beside each slot's file carrying a 132-byte
// block (slot number, mosaic flag, title, CRC) just before its pixels. A
// snapshot shows only beside the slot whose number it carries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

class D3DTexture;

inline constexpr size_t kSnapshotBlockSize = 132;
inline constexpr size_t kSnapshotTitleLength = 52;

struct SnapshotBlock {
  uint32_t version = 3;
  uint32_t slot = 0;
  bool mosaic = false;
  std::u16string title;  // as stored, not cleaned
};

// The block's position in a BMP file: after the file header, the info
// header and the palette. None when that does not lie within the file.
std::optional<size_t> SnapshotBlockOffset(const uint8_t* file, size_t size);
// The checked block of a file for the slot: magic, size, slot and CRC; a
// version-2 block (narrow title in the code page) only when allowed.
std::optional<SnapshotBlock> ReadSnapshotBlock(const uint8_t* file, size_t size, int slot, UINT code_page,
                                               bool accept_version2);

// A BMP file with the block inserted (title cut to 52 characters).
std::vector<uint8_t> InsertSnapshotBlock(const uint8_t* bmp, size_t size, int slot, std::u16string_view title,
                                         bool mosaic);
// The file with its block cut out again (the caller checked the block).
std::vector<uint8_t> CutSnapshotBlock(const uint8_t* file, size_t size);

// 0 written, 2 not (the file is deleted).
int WriteSnapshot(int slot, D3DTexture* texture, bool mosaic, std::u16string_view title);
bool WriteSnapshotFile(const std::u16string& path, int slot, std::u16string_view title, const uint8_t* bmp,
                       size_t length, bool mosaic);

struct SnapshotView {
  D3DTexture* texture = nullptr;  // one reference for the caller
  bool mosaic = false;
  std::u16string title;  // cleaned for display
};
// 0 with the thumbnail, else 1 with an empty title.
int ReadSnapshot(int slot, UINT code_page, SnapshotView& out);

// The title without ruby readings, colour tags and line breaks.
std::u16string CleanSnapshotTitle(std::u16string_view text);

// Gives the snapshot at the path the new slot number when its block
// carries the old one; a snapshot failing its checks is deleted. True
// unless the file cannot be read or is too short.
bool RenumberSnapshot(const std::u16string& path, int new_slot, int old_slot);

// True when the slot's snapshot was deleted or did not exist.
bool DeleteSnapshot(int slot);
