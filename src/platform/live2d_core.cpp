#include "platform/live2d_core.h"

#include <algorithm>
#include <cmath>

#include "platform/live2d_json.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr double kMaxCanvas = 65536;

std::unique_ptr<CubismModel> Refuse(std::string* error, const char* why)
{
  if (error) *error = why;
  return nullptr;
}

bool ReadKind(const std::string& text, PartKey::Kind& kind)
{
  static const char* const names[] = {"MoveX", "MoveY", "Turn", "ScaleX", "ScaleY", "Fade"};
  for (int32_t i = 0; i < 6; ++i)
    if (text == names[i]) {
      kind = PartKey::Kind(i);
      return true;
    }
  return false;
}

// Four finite numbers of an array of exactly four.
bool ReadFour(const picojson::value* value, float (&out)[4])
{
  const picojson::array* list = JsonArray(value);
  if (!list || list->size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    double number = 0;
    if (!JsonNumber(&(*list)[i], number) || std::fabs(number) > kMaxCanvas) return false;
    out[i] = float(number);
  }
  return true;
}

}  // namespace

std::unique_ptr<CubismModel> CubismModel::Create(const void* bytes, size_t size, std::string* error)
{
  picojson::value root;
  if (!JsonParse(bytes, size, root) || !root.is<picojson::object>()) return Refuse(error, "not a JSON object");
  std::unique_ptr<CubismModel> model(new CubismModel);
  const picojson::value* canvas = JsonMember(&root, "Canvas");
  double width = 0, height = 0, ppu = 0;
  if (!JsonNumber(JsonMember(canvas, "Width"), width) || !JsonNumber(JsonMember(canvas, "Height"), height) ||
      !JsonNumber(JsonMember(canvas, "PixelsPerUnit"), ppu) || width <= 0 || height <= 0 || ppu <= 0 ||
      width > kMaxCanvas || height > kMaxCanvas || ppu > kMaxCanvas)
    return Refuse(error, "bad canvas");
  model->canvas_[0] = float(width);
  model->canvas_[1] = float(height);
  model->pixels_per_unit_ = float(ppu);

  const picojson::array* parameters = JsonArray(JsonMember(&root, "Parameters"));
  if (!parameters || parameters->size() > kMaxModelParameters) return Refuse(error, "bad parameter list");
  for (const picojson::value& entry : *parameters) {
    ModelParameter parameter;
    double minimum = 0, maximum = 0, fallback = 0;
    const picojson::value* id = JsonMember(&entry, "Id");
    if (!id || !id->is<std::string>() || !JsonNumber(JsonMember(&entry, "Minimum"), minimum) ||
        !JsonNumber(JsonMember(&entry, "Maximum"), maximum) || !JsonNumber(JsonMember(&entry, "Default"), fallback) ||
        minimum > maximum || fallback < minimum || fallback > maximum)
      return Refuse(error, "bad parameter");
    parameter.id = id->get<std::string>();
    if (model->GetParameterIndex(parameter.id) >= 0) return Refuse(error, "parameter named twice");
    parameter.minimum = float(minimum), parameter.maximum = float(maximum), parameter.fallback = float(fallback);
    model->parameters_.push_back(std::move(parameter));
    model->values_.push_back(float(fallback));
  }
  model->saved_ = model->values_;

  const picojson::array* parts = JsonArray(JsonMember(&root, "Parts"));
  if (!parts || parts->size() > kMaxModelParts) return Refuse(error, "bad part list");
  for (const picojson::value& entry : *parts) {
    ModelPart part;
    const picojson::value* id = JsonMember(&entry, "Id");
    double texture = -1, order = 0, opacity = 1;
    if (!id || !id->is<std::string>() || !JsonNumber(JsonMember(&entry, "Texture"), texture) || texture < 0 ||
        texture > 255 || texture != std::trunc(texture) || !ReadFour(JsonMember(&entry, "Rect"), part.rect) ||
        !ReadFour(JsonMember(&entry, "UV"), part.uv))
      return Refuse(error, "bad part");
    if (JsonMember(&entry, "Order") && (!JsonNumber(JsonMember(&entry, "Order"), order) || std::fabs(order) > 1e6))
      return Refuse(error, "bad part order");
    if (JsonMember(&entry, "Opacity") &&
        (!JsonNumber(JsonMember(&entry, "Opacity"), opacity) || opacity < 0 || opacity > 1))
      return Refuse(error, "bad part opacity");
    part.id = id->get<std::string>();
    part.texture = int32_t(texture);
    part.order = int32_t(order);
    part.opacity = float(opacity);
    const picojson::value* keys_value = JsonMember(&entry, "Keys");
    const picojson::array* keys = JsonArray(keys_value);
    if ((keys_value && !keys) || (keys && keys->size() > kMaxPartKeys)) return Refuse(error, "bad key list");
    for (size_t k = 0; keys && k < keys->size(); ++k) {
      const picojson::value& key_value = (*keys)[k];
      PartKey key;
      const picojson::value* parameter = JsonMember(&key_value, "Parameter");
      const picojson::value* kind = JsonMember(&key_value, "Kind");
      double factor = 0;
      if (!parameter || !parameter->is<std::string>() || !kind || !kind->is<std::string>() ||
          !ReadKind(kind->get<std::string>(), key.kind) || !JsonNumber(JsonMember(&key_value, "Factor"), factor))
        return Refuse(error, "bad key");
      key.parameter = model->GetParameterIndex(parameter->get<std::string>());
      if (key.parameter < 0) return Refuse(error, "key of an unknown parameter");
      const bool multiplies = key.kind >= PartKey::ScaleX;
      key.base = float(JsonNumberOr(JsonMember(&key_value, "Base"), multiplies ? 1.0 : 0.0));
      key.factor = float(factor);
      part.keys.push_back(key);
    }
    model->parts_.push_back(std::move(part));
  }
  const size_t count = model->parts_.size();
  model->vertices_.assign(count, {});
  model->uvs_.assign(count, {});
  model->part_opacity_.assign(count, 1.0f);
  for (size_t i = 0; i < count; ++i) model->render_order_.push_back(int32_t(i));
  std::stable_sort(model->render_order_.begin(), model->render_order_.end(), [&](int32_t a, int32_t b) {
    return model->parts_[size_t(a)].order < model->parts_[size_t(b)].order;
  });
  model->Update();
  return model;
}

int32_t CubismModel::GetParameterIndex(std::string_view id) const
{
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return int32_t(i);
  return -1;
}

float CubismModel::GetParameterValue(int32_t index) const
{
  return index >= 0 && size_t(index) < values_.size() ? values_[size_t(index)] : 0.0f;
}

float CubismModel::GetParameterValue(std::string_view id) const { return GetParameterValue(GetParameterIndex(id)); }

void CubismModel::SetParameterValue(int32_t index, float value, float weight)
{
  if (index < 0 || size_t(index) >= values_.size() || !std::isfinite(value)) return;
  const ModelParameter& parameter = parameters_[size_t(index)];
  float& current = values_[size_t(index)];
  const float blended = weight == 1.0f ? value : current * (1.0f - weight) + value * weight;
  current = std::clamp(blended, parameter.minimum, parameter.maximum);
}

void CubismModel::SetParameterValue(std::string_view id, float value, float weight)
{
  SetParameterValue(GetParameterIndex(id), value, weight);
}

void CubismModel::AddParameterValue(std::string_view id, float value, float weight)
{
  const int32_t index = GetParameterIndex(id);
  SetParameterValue(index, GetParameterValue(index) + value * weight);
}

void CubismModel::MultiplyParameterValue(std::string_view id, float value, float weight)
{
  const int32_t index = GetParameterIndex(id);
  SetParameterValue(index, GetParameterValue(index) * (1.0f + (value - 1.0f) * weight));
}

void CubismModel::SaveParameters() { saved_ = values_; }
void CubismModel::LoadParameters() { values_ = saved_; }

float CubismModel::GetCanvasWidth() const { return canvas_[0] / pixels_per_unit_; }
float CubismModel::GetCanvasHeight() const { return canvas_[1] / pixels_per_unit_; }

int32_t CubismModel::GetDrawableIndex(std::string_view id) const
{
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].id == id) return int32_t(i);
  return -1;
}

void CubismModel::Update()
{
  for (size_t i = 0; i < parts_.size(); ++i) {
    const ModelPart& part = parts_[i];
    float move[2] = {}, scale[2] = {1, 1}, turn = 0, fade = part.opacity;
    for (const PartKey& key : part.keys) {
      const float amount = key.base + key.factor * values_[size_t(key.parameter)];
      switch (key.kind) {
        case PartKey::MoveX:
          move[0] += amount;
          break;
        case PartKey::MoveY:
          move[1] += amount;
          break;
        case PartKey::Turn:
          turn += amount * kDegreesToRadians;
          break;
        case PartKey::ScaleX:
          scale[0] *= amount;
          break;
        case PartKey::ScaleY:
          scale[1] *= amount;
          break;
        case PartKey::Fade:
          fade *= std::clamp(amount, 0.0f, 1.0f);
          break;
      }
    }
    // Canvas pixels (y down) about the rectangle's centre, then model units.
    const float cx = (part.rect[0] + part.rect[2]) * 0.5f + move[0];
    const float cy = (part.rect[1] + part.rect[3]) * 0.5f + move[1];
    const float hw = (part.rect[2] - part.rect[0]) * 0.5f * scale[0];
    const float hh = (part.rect[3] - part.rect[1]) * 0.5f * scale[1];
    const float c = std::cos(turn), s = std::sin(turn);
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (int k = 0; k < 4; ++k) {
      // A positive turn goes anticlockwise on the screen.
      const float x = cx + corners[k][0] * c + corners[k][1] * s;
      const float y = cy - corners[k][0] * s + corners[k][1] * c;
      vertices_[i][size_t(2 * k)] = (x - canvas_[0] * 0.5f) / pixels_per_unit_;
      vertices_[i][size_t(2 * k + 1)] = (canvas_[1] * 0.5f - y) / pixels_per_unit_;
    }
    const float u[4][2] = {
        {part.uv[0], part.uv[1]}, {part.uv[2], part.uv[1]}, {part.uv[0], part.uv[3]}, {part.uv[2], part.uv[3]}};
    for (int k = 0; k < 4; ++k) uvs_[i][size_t(2 * k)] = u[k][0], uvs_[i][size_t(2 * k + 1)] = u[k][1];
    part_opacity_[i] = fade;
  }
}
