#pragma once
// Our stand-in for the closed core of the animated characters. A model is
// described in our own JSON: a canvas, parameters (id, minimum, maximum,
// default) and textured parts, each a rectangle of the canvas with a draw
// order, an opacity and keys by which parameters move, turn, scale or fade
// it. Parameters change by motions and expressions; `Update` lays every
// part out as one quad in model units (y up, the canvas centre at 0, 0).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How a parameter's value v acts on a part: amount = base + factor x v.
struct PartKey {
  enum Kind : int32_t { MoveX, MoveY, Turn, ScaleX, ScaleY, Fade };
  int32_t parameter = 0;  // index into the model's parameters
  Kind kind = MoveX;
  float base = 0, factor = 0;
};

struct ModelParameter {
  std::string id;
  float minimum = 0, maximum = 0, fallback = 0;
};

struct ModelPart {
  std::string id;
  int32_t texture = 0;
  float rect[4] = {};  // left, top, right, bottom in canvas pixels
  float uv[4] = {};    // u0, v0, u1, v1
  int32_t order = 0;
  float opacity = 1;
  std::vector<PartKey> keys;
};

// Limits of a description; larger counts are refused.
inline constexpr size_t kMaxModelParameters = 1024;
inline constexpr size_t kMaxModelParts = 1024;
inline constexpr size_t kMaxPartKeys = 32;

class CubismModel {
 public:
  // Null, with the reason in `error`, for anything but a sound description.
  static std::unique_ptr<CubismModel> Create(const void* bytes, size_t size, std::string* error);

  int32_t GetParameterIndex(std::string_view id) const;  // -1 when absent
  int32_t GetParameterCount() const { return int32_t(parameters_.size()); }
  float GetParameterValue(int32_t index) const;
  float GetParameterValue(std::string_view id) const;
  // Unknown ids and indices change nothing; values stay within the range.
  void SetParameterValue(int32_t index, float value, float weight = 1.0f);
  void SetParameterValue(std::string_view id, float value, float weight = 1.0f);
  void AddParameterValue(std::string_view id, float value, float weight = 1.0f);
  void MultiplyParameterValue(std::string_view id, float value, float weight = 1.0f);
  void SaveParameters();
  void LoadParameters();

  float GetOpacity() const { return opacity_; }
  void SetOpacity(float opacity) { opacity_ = opacity; }
  float GetCanvasWidth() const;   // model units
  float GetCanvasHeight() const;  // model units

  int32_t GetDrawableCount() const { return int32_t(parts_.size()); }
  int32_t GetDrawableIndex(std::string_view id) const;  // -1 when absent
  // After `Update`: four corners (x, y pairs: top left, top right, bottom
  // left, bottom right), the texture coordinates in the same order, the
  // opacity, the texture index; the parts in drawing order.
  const float* GetDrawableVertices(int32_t index) const { return vertices_[size_t(index)].data(); }
  const float* GetDrawableUvs(int32_t index) const { return uvs_[size_t(index)].data(); }
  float GetDrawableOpacity(int32_t index) const { return part_opacity_[size_t(index)]; }
  int32_t GetDrawableTexture(int32_t index) const { return parts_[size_t(index)].texture; }
  const std::vector<int32_t>& GetRenderOrder() const { return render_order_; }
  void Update();

 private:
  CubismModel() = default;
  float canvas_[2] = {};
  float pixels_per_unit_ = 1;
  std::vector<ModelParameter> parameters_;
  std::vector<float> values_, saved_;
  std::vector<ModelPart> parts_;
  float opacity_ = 1;
  std::vector<std::array<float, 8>> vertices_, uvs_;
  std::vector<float> part_opacity_;
  std::vector<int32_t> render_order_;
};
