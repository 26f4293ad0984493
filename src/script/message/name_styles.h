#pragma once
// Speaker name styles from "mainName.dat": 136-byte records of a name and a
// format (32 UTF-16 characters each), an offset in character pitches from
// the message area's corner, and a colour. The first record is the style of
// every speaker without one of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct NameStyle {
  std::u16string name;
  std::u16string format;  // one %s for the name; empty shows the name unchanged
  std::int32_t offset = 0;
  std::uint32_t colour = 0xFFFFFFFF;
};

inline constexpr std::size_t kNameStyleRecordBytes = 136;

// The whole records of the file in order; the built-in style ("*", "%s",
// 0, white) when it holds none.
std::vector<NameStyle> ReadNameStyles(const std::uint8_t* data, std::size_t size);

// The records of the styles: texts cut to 31 characters and terminated.
std::vector<std::uint8_t> WriteNameStyles(const std::vector<NameStyle>& styles);

// The table of "mainName.dat", read on first use.
const std::vector<NameStyle>& NameStyles();

// The first record after the first one named like the speaker, else the
// first record.
const NameStyle& GetNameStyle(const std::vector<NameStyle>& styles, std::u16string_view speaker);

// The format applied to the name; the format comes from data, so it goes
// through the checked formatter with the one name as its only argument.
std::u16string FormatSpeakerName(const NameStyle& style, const std::u16string& name);
