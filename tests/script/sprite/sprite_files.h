// Sprite files for one test, written from JSON sources into the program's
// sprite folder with their pictures, and removed afterwards. Names carry
// the process id: tests run in processes of their own beside each other.
#pragma once

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "spr_json.h"
#include "support/temp_folder.h"

class SpriteFiles {
 public:
  SpriteFiles() { init_path_tables(u"maker\\product"); }
  ~SpriteFiles()
  {
    std::error_code ignored;
    for (const auto& file : written_) std::filesystem::remove(file, ignored);
  }

  static std::filesystem::path Folder() { return std::filesystem::path(program_folder()) / "sprite"; }
  std::string Tagged(const std::string& stem) const { return stem + std::to_string(::getpid()); }

  // Writes Folder()/<stem><pid>.spr and returns the sprite's name.
  std::u16string Write(const std::string& stem, const std::string& json)
  {
    const spr_json_result_t r = spr_from_json(json);
    EXPECT_TRUE(r.ok) << r.error;
    return WriteBytes(stem, r.bytes);
  }
  std::u16string WriteBytes(const std::string& stem, const std::vector<uint8_t>& bytes)
  {
    const std::string name = Tagged(stem);
    const auto path = Folder() / (name + ".spr");
    temp_folder::write(path, std::string(bytes.begin(), bytes.end()));
    written_.push_back(path);
    return std::u16string(name.begin(), name.end());
  }
  // A w × h picture of ARGB pixels beside the sprite files; returns its file name.
  std::string Picture(const std::string& stem, int w, int h, const std::vector<uint32_t>& argb)
  {
    std::vector<uint8_t> rgba;
    for (uint32_t p : argb) rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
          static_cast<std::string*>(context)->append(static_cast<char*>(data), size_t(size));
        },
        &png, w, h, 4, rgba.data(), w * 4);
    const std::string file = Tagged(stem) + ".png";
    temp_folder::write(Folder() / file, png);
    written_.push_back(Folder() / file);
    return file;
  }
  void Remove(const std::u16string& name)
  {
    std::filesystem::remove(Folder() / (std::string(name.begin(), name.end()) + ".spr"));
  }

 private:
  std::vector<std::filesystem::path> written_;
};
