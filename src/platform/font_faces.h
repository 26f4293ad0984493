#pragma once
// Installed faces, found through fontconfig. Face names are the names the
// language files use; fontconfig maps family names and aliases to files.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::fonts {

// Whether a face of exactly this family name (ignoring case) is installed.
bool face_installed(const std::u16string& face);

struct face_file {
  std::string path;
  int index = 0;
};
// The file that serves a face: the named family, else what fontconfig
// substitutes for it; an empty name picks a face for the character set
// (128 Japanese, 134 and 136 Chinese, 129 Korean, others Latin). Bold and
// italic ask for those styles. Empty path when nothing is installed.
face_file find_face(const std::u16string& face, int weight, bool italic, int charset);
// Files that hold a glyph for the code point, best first (for characters the
// chosen face lacks).
face_file fallback_face_for(char32_t code_point, int weight);

}  // namespace platform::fonts
