#pragma once
// The fixed header at the front of every save image: one table of its
// fields, which writing, checking and copying all walk, so that a field is
// named, placed and sized in one place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/win_types.h"

inline constexpr uint32_t kSaveHeaderSize = 272;
inline constexpr uint32_t kSaveHeaderSizeV5 = 208;
inline constexpr uint32_t kSaveVersion = 6;
inline constexpr uint32_t kSaveMarker = 0xFFFFFFFFu;
inline constexpr char kSaveProductName[] = "dorvani_3";

struct SaveHeader {
  uint32_t size = kSaveHeaderSize;
  uint32_t version = kSaveVersion;
  uint32_t marker = 0;
  uint32_t ProductVer = 0;
  char ProductName[64] = {};
  char16_t title[64] = {};
  char filename[32] = {};
  char label[32] = {};
};

enum class SaveFieldKind : uint8_t {
  Number,    // a little-endian u32
  Version,   // the u32 that chooses the layout: 5 and 6 are read (both as 6), any other is refused
  Text,      // bytes: at most size - 1 of them, then NULs
  WideText,  // UTF-16 units, at most size / 2 - 1; in version 5 narrow text in the save's code page
};

struct SaveHeaderField {
  const char* name;
  SaveFieldKind kind;
  uint32_t offset;     // in a version-6 header
  uint32_t size;       // bytes in a version-6 header; also the member's size
  uint32_t offset_v5;  // in a version-5 header
  uint32_t size_v5;
  size_t member;  // where the member lies in SaveHeader
  // Size and version describe the image the header was read from; the
  // other fields are the save's own and follow it into the slot table.
  bool content;
};

std::span<const SaveHeaderField> SaveHeaderFields();

// The member's bytes in a header.
uint8_t* FieldBytes(SaveHeader& header, const SaveHeaderField& field);
const uint8_t* FieldBytes(const SaveHeader& header, const SaveHeaderField& field);

// The 272 bytes of a version-6 header.
void EncodeSaveHeader(const SaveHeader& header, uint8_t* out);

// Checks the header of an unpacked image and copies it (version 5 converted,
// its title from the code page; 0 means the current language's). Every text
// is read within its field and ends with a NUL. The position after the
// header, or none for a short image or a version other than 5 and 6.
std::optional<size_t> CheckSaveHeader(SaveHeader* out, const uint8_t* image, size_t length, UINT code_page);

// Copies the content fields of a header, keeping the size and version of
// the one copied to.
void CopySaveContent(SaveHeader& to, const SaveHeader& from);

// The current language's code page, used for a code page of 0.
UINT SaveCodePage(UINT code_page);
