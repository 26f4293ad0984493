/*
 * Loads a character from its settings file, binds its textures and copies a playing character into
 * a second one. Load splits the path and passes it to LoadAssets, where SetupModel fills the
 * model, the expressions and the blink and breath helpers, and CreateRenderer then ends in
 * BindTextures. Loading reads no motions, so the model stays unready until PlayMotionGroup or
 * CopyMotionStateFrom marks it otherwise. The renderer can be dropped and made again around a
 * device reset without reading the model file again.
 */
#include "script/live2d/lapp_model.h"

#include <algorithm>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/text_work.h"
#include "platform/code_page.h"
#include "platform/live2d_core.h"
#include "platform/live2d_renderer.h"
#include "script/live2d/breath.h"
#include "script/live2d/eye_blink.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/model_setting_json.h"

float LAppModel::frame_time = 0;
LAppModel::Registry LAppModel::registry;

namespace {

// The largest model, motion or settings file read.
constexpr size_t kMaxModelFile = 16u << 20;

// The layout keys of the settings, on a matrix that maps model units by a
// scale (x, y) and a translation (x, y).
void ApplyLayout(float (&m)[4], float canvas_width, float canvas_height, const std::map<std::string, float>& layout)
{
  // Sizes come first because the positions below need the final scale. One factor serves both
  // axes, so proportions stay: Width 2 on a canvas 4 wide gives 0.5 for x and y. The map runs in
  // key order, so Width wins over Height when both are given.
  for (const auto& [key, value] : layout) {
    if (key == "Width" && canvas_width > 0) m[0] = m[1] = value / canvas_width;
    if (key == "Height" && canvas_height > 0) m[0] = m[1] = value / canvas_height;
  }
  const float w = canvas_width * m[0], h = canvas_height * m[1];
  // Edges are turned into a translation of the centre: with a scaled width of 2, Left -1 gives -1
  // + 1 = 0. When several keys set one axis the last in key order counts, so X beats Right, Left
  // and CenterX.
  for (const auto& [key, value] : layout) {
    if (key == "X" || key == "Left") m[2] = value + w * 0.5f;
    if (key == "Right") m[2] = value - w * 0.5f;
    if (key == "CenterX") m[2] = value;
    if (key == "Y" || key == "Top") m[3] = value - h * 0.5f;
    if (key == "Bottom") m[3] = value + h * 0.5f;
    if (key == "CenterY") m[3] = value;
  }
}

}  // namespace

std::string LAppModel::ReadFile(const std::u16string& path)
{
  size_t size = 0;
  loaded_block block = read_data_file(path.c_str(), &size, kMaxModelFile);
  if (!block) return {};
  return std::string(reinterpret_cast<const char*>(block.data()), size);
}

LAppModel::LAppModel() = default;

LAppModel::~LAppModel()
{
  offscreen_.reset();
  // The player is declared before motions_ and so is destroyed after it; it has to let go of the
  // motions while they still exist.
  motion_manager_.StopAllMotions();
  part_managers_.clear();
  // Instance rather than Get, so that a model deleted after the allocator does not bring a new one
  // into being.
  if (LAppAllocator* allocator = LAppAllocator::Instance())
    for (uint64_t id : bound_textures_) allocator->textures.ReleaseTexture(id);
  // Also reached by a model that never loaded, so the handler has to cope with one that never
  // joined.
  if (registry.leave) registry.leave(this);
}

std::u16string LAppModel::FilePath(const std::string& name) const
{
  std::u16string path = folder_ + ansi_to_wide_work(CP_THREAD_ACP, name.c_str());
  std::replace(path.begin(), path.end(), u'/', u'\\');
  return path;
}

bool LAppModel::Load(const std::u16string& path, int32_t mip_levels)
{
  path_ = path;
  mip_levels_ = mip_levels;
  // The separator stays with the folder because names are appended to it directly; a path without
  // one gives an empty folder.
  const size_t split = path.find_last_of(u"\\/");
  const std::u16string folder = split == std::u16string::npos ? std::u16string() : path.substr(0, split + 1);
  const std::u16string file = split == std::u16string::npos ? path : path.substr(split + 1);
  if (!LoadAssets(folder, file)) return false;
  if (registry.join) registry.join(this);
  return true;
}

bool LAppModel::LoadAssets(const std::u16string& folder, const std::u16string& file)
{
  folder_ = folder;
  if (debug_logging) debug_log_w(u"[APP]load model setting: %s", file.c_str());
  const std::string bytes = ReadFile(folder + file);
  auto settings = std::make_unique<ModelSettingJsonEx>(bytes.data(), bytes.size());
  if (settings->IsValid()) {
    // SetupModel reads settings_, so the member is set before it runs, and it stays set even when
    // the setup fails.
    settings_ = std::move(settings);
    if (SetupModel()) {
      CreateRenderer();
      return true;
    }
  }
  debug_log("Failed to LoadAssets().");
  return false;
}

bool LAppModel::SetupModel()
{
  // This pair keeps IsReady false, and with it Draw idle, until a group is played.
  initialized_ = false;
  updating_ = true;
  const ModelSettingJsonEx& settings = *settings_;
  const std::string moc = settings.GetModelFileName();
  if (!moc.empty()) {
    const std::u16string path = FilePath(moc);
    if (debug_logging) debug_log_w(u"[APP]create model: %s", path.c_str());
    const std::string bytes = ReadFile(path);
    std::string error;
    model_ = CubismModel::Create(bytes.data(), bytes.size(), &error);
    if (!model_ && !bytes.empty()) debug_log("[APP]model description refused: %s", error.c_str());
  }
  for (int32_t i = 0; i < settings.GetExpressionCount(); ++i) {
    const std::string name = settings.GetExpressionName(i);
    const std::string bytes = ReadFile(FilePath(settings.GetExpressionFileName(i)));
    std::unique_ptr<ACubismMotion> expression = CubismExpressionMotion::Create(bytes.data(), bytes.size(), nullptr);
    if (expression) expressions_[name] = std::move(expression);
    part_numbers_[name] = settings.GetExpressionPartsNo(i);
  }
  const int32_t blink_count = settings.GetEyeBlinkParameterCount();
  std::vector<std::string> blink_ids;
  for (int32_t i = 0; i < blink_count; ++i) blink_ids.push_back(settings.GetEyeBlinkParameterId(i));
  // Without blink parameters the pointer stays null, which is why its users test it.
  if (blink_count > 0) eye_blink_ = std::make_unique<EyeBlinkEx>(blink_ids);
  breath_ = std::make_unique<BreathEx>();
  eye_blink_ids_ = blink_ids;
  if (!model_) {
    debug_log("Failed to SetupModel().");
    return false;
  }
  std::map<std::string, float> layout;
  // Without a layout the canvas becomes 2 units high: a canvas height of 4 gives a scale of 0.5.
  model_matrix_[0] = model_matrix_[1] = 2.0f / model_->GetCanvasHeight();
  if (settings.GetLayoutMap(layout))
    ApplyLayout(model_matrix_, model_->GetCanvasWidth(), model_->GetCanvasHeight(), layout);
  model_->SaveParameters();
  motion_manager_.StopAllMotions();
  return true;
}

void LAppModel::CreateRenderer()
{
  if (!model_) return;
  renderer_ = std::make_unique<CubismRenderer_D3D9>(*model_);
  BindTextures();
}

void LAppModel::ReleaseDeviceObjects()
{
  if (offscreen_) offscreen_->DestroyOffscreenFrame();
  renderer_.reset();
  bound_textures_.clear();
}

void LAppModel::BindTextures()
{
  LAppAllocator* allocator = LAppAllocator::Instance();
  if (!allocator || !renderer_ || !settings_) return;
  for (uint64_t id : bound_textures_) allocator->textures.ReleaseTexture(id);
  bound_textures_.clear();
  for (int32_t i = 0; i < settings_->GetTextureCount(); ++i) {
    const std::string name = settings_->GetTextureFileName(i);
    if (name.empty()) continue;
    const LAppTextureManager::TextureInfo* info = allocator->textures.LoadTexture(FilePath(name), mip_levels_);
    if (!info) continue;
    // The slot is the settings' index, so a texture that is unnamed or fails to load does not
    // shift the ones after it.
    renderer_->BindTexture(i, allocator->textures.GetTexture(info->id));
    bound_textures_.push_back(info->id);
  }
}

ACubismMotion* LAppModel::FindMotion(const std::string& name) const
{
  const auto it = motions_.find(name);
  return it == motions_.end() ? nullptr : it->second.get();
}

bool LAppModel::CopyMotionStateFrom(LAppModel& source)
{
  if (!Load(source.path_, source.mip_levels_)) return false;
  drag_[0] = source.drag_[0], drag_[1] = source.drag_[1];
  look_factor = source.look_factor;
  std::copy(std::begin(source.pivot), std::end(source.pivot), pivot);
  std::copy(std::begin(source.position), std::end(source.position), position);
  std::copy(std::begin(source.scale), std::end(source.scale), scale);
  rotation = source.rotation;
  opacity = source.opacity;
  // A group the source was playing once takes precedence over its current one, and becomes the
  // copy's current group, played in sequence from its first motion.
  const std::string group = !source.next_group_.empty() ? source.next_group_ : source.current_group_;
  if (!group.empty()) {
    next_group_.clear();
    current_group_ = group;
    play_mode_ = 2;
    LoadMotionGroup(group);
    if (updating_) {
      motion_manager_.StopAllMotions();
      initialized_ = true;
      updating_ = false;
    }
    BeginMotion(group, 0, -1);
  } else {
    debug_log_w(u"警告：複製したモデルにモーションがありません。%s", source.path_.c_str());
  }
  // Expressions follow the motion because BeginMotion resets the lip source, which an expression
  // with lip parameters then replaces. Empty names are parts that have had no expression.
  for (const std::string& name : source.part_expressions_)
    if (!name.empty()) SetPartExpression(name);
  return true;
}
