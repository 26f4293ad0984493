// A small character in the model folder for one test: settings, a model
// description of one red part on a 200 x 200 canvas, motions that hold a
// parameter at a value, and expressions. The process id keeps the folders
// of tests running side by side apart.
#pragma once

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/module.h"

class Live2DFiles {
 public:
  explicit Live2DFiles(const std::string& stem = "chara") : name_(stem + std::to_string(::getpid()))
  {
    folder_ = std::filesystem::path(program_folder()) / "model" / name_;
    std::filesystem::create_directories(folder_);
    std::vector<uint8_t> red;
    for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
    stbi_write_png((folder_ / "red.png").c_str(), 8, 8, 4, red.data(), 8 * 4);
    Write("body.json", Model(R"([{"Id": "Body", "Texture": 0, "Rect": [50, 50, 150, 150], "UV": [0, 0, 1, 1]}])"));
  }
  ~Live2DFiles() { std::filesystem::remove_all(folder_); }

  // The parameters every test model has.
  static std::string Model(const std::string& parts)
  {
    std::string parameters;
    for (const char* id : {"ParamMotion", "ParamA", "ParamB", "ParamC", "ParamLipA", "ParamLipB", "ParamAngleX"})
      parameters += std::string(parameters.empty() ? "" : ",") + R"({"Id": ")" + id +
                    R"(", "Minimum": -100, "Maximum": 100, "Default": 0})";
    parameters += R"(, {"Id": "ParamEyeOpen", "Minimum": 0, "Maximum": 1, "Default": 1})";
    return R"({"Canvas": {"Width": 200, "Height": 200, "PixelsPerUnit": 100}, "Parameters": [)" + parameters +
           R"(], "Parts": )" + parts + "}";
  }
  // A motion of `seconds` that holds ParamMotion at `value`.
  static std::string Hold(double value, double seconds = 1.0)
  {
    const std::string v = std::to_string(value), t = std::to_string(seconds);
    return R"({"Duration": )" + t + R"(, "Curves": [{"Id": "ParamMotion", "Points": [0, )" + v + ", " + t + ", " + v +
           "]}]}";
  }
  static std::string Expression(const char* id, int value)
  {
    return R"({"Parameters": [{"Id": ")" + std::string(id) + R"(", "Value": )" + std::to_string(value) +
           R"(, "Blend": "Overwrite"}]})";
  }

  void Write(const std::string& file, const std::string& text)
  {
    std::ofstream(folder_ / file, std::ios::binary) << text;
  }
  // The settings "NAME.model3.json" with the given members after the files.
  void Settings(const std::string& file_references, const std::string& rest = "")
  {
    Write(name_ + ".model3.json", R"({"FileReferences": {"Moc": "body.json", "Textures": ["red.png"])" +
                                      (file_references.empty() ? "" : ", " + file_references) + "}" +
                                      (rest.empty() ? "" : ", " + rest) + "}");
  }
  // What `CreateModelObject` and `_l2d_stand` take: "NAME\NAME".
  std::u16string model() const
  {
    const std::string path = name_ + "\\" + name_;
    return std::u16string(path.begin(), path.end());
  }
  std::u16string settings_path() const
  {
    const std::string path = "model\\" + name_ + "\\" + name_ + ".model3.json";
    return std::u16string(path.begin(), path.end());
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::filesystem::path folder_;
};
