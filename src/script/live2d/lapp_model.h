#pragma once
// An animated character: loaded from its settings, it plays motion groups
// in sequence (with jumps and end delays) or at random, keeps one
// expression per body part, moves its lips with the voice inside per-motion
// time windows, blinks, breathes, looks where it is dragged, answers
// hit-area questions in screen pixels and draws itself directly or through
// an offscreen buffer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/live2d_motion.h"

class BreathEx;
class CubismModel;
class CubismOffscreenFrame_D3D9;
class CubismRenderer_D3D9;
class EyeBlinkEx;
class ModelSettingJsonEx;

class LAppModel {
 public:
  LAppModel();
  virtual ~LAppModel();
  LAppModel(const LAppModel&) = delete;
  LAppModel& operator=(const LAppModel&) = delete;

  // Loads the settings file and what it names; on success the model joins
  // the manager's live list.
  bool Load(const std::u16string& path, int32_t mip_levels);
  bool CopyMotionStateFrom(LAppModel& source);

  // Mode 1 makes the group the one played once through next; 2 plays it in
  // sequence, 3 at random, others start at 0 and go on at random. The
  // started motion's handle: 0 when the group has no motion, -1 refused.
  int32_t PlayMotionGroup(const std::string& group, int32_t mode);
  // "Memo" of the group's first motion; no group: the next group when one
  // is set, else the current one.
  std::string GetMotionMemo(const char* group) const;
  void SetPartExpression(const std::string& name);
  void ApplyExpression(const std::string& name, int32_t part);
  // Priority -1 asks for one above the last motion's.
  int32_t BeginMotion(const std::string& group, int32_t index, int32_t priority);
  int32_t BeginRandomMotion(const std::string& group, int32_t priority);
  int32_t LoadMotionGroup(const std::string& group);
  // A reaction to the player: a random motion of the group, played as the
  // group that goes first; the lips' windows start again.
  void PlayReaction(const std::string& group);

  // The hit area's rectangle in back-buffer pixels; false while the model
  // is not fully opaque or the area is unknown.
  bool GetHitAreaRect(const std::string& name, float& left, float& top, float& right, float& bottom) const;
  // Whether the point (back-buffer pixels) lies in the hit area.
  virtual bool HitAreaContains(const std::string& name, float x, float y) const;

  void Update();
  void Draw();
  // Renderer and textures anew (after a device reset), and their release.
  void CreateRenderer();
  void ReleaseDeviceObjects();
  void BindTextures();

  bool IsReady() const { return initialized_ && !updating_; }
  bool HasModel() const { return model_ != nullptr; }
  CubismModel* Model() const { return model_.get(); }
  float DrawingOpacity() const;
  // The lips follow the voice only while a lip source names parameters.
  bool LipSyncActive() const { return lip_sync_; }
  bool PlayingNamedMotion() const { return !next_group_.empty(); }
  const std::u16string& Path() const { return path_; }
  // The view-space point (x right, y up, about -1..1) the eyes follow.
  void SetDragging(float x, float y) { drag_[0] = x, drag_[1] = y; }
  float DragX() const { return drag_[0]; }
  float DragY() const { return drag_[1]; }

  uint8_t debug_logging = 0;  // the lines marked for debugging are written
  uint8_t released = 0;
  float opacity = 1;  // the layer's; 0 is not drawn
  double speed = 1;
  float look_factor = 1;
  uint8_t voice_lip_sync = 1;
  float lip_value = 0;  // from the voice, set by the scene each frame
  float pivot[2] = {}, position[2] = {}, scale[2] = {1, 1}, rotation = 0;
  bool drawn = false;  // set by the scene's draw, cleared when told to move

  // The frame time the manager hands every model.
  static float frame_time;
  // The manager's live list: a loaded model joins it, a deleted one leaves.
  struct Registry {
    void (*join)(LAppModel* model) = nullptr;
    void (*leave)(LAppModel* model) = nullptr;
  };
  static Registry registry;

 private:
  bool LoadAssets(const std::u16string& folder, const std::u16string& file);
  bool SetupModel();
  std::u16string FilePath(const std::string& name) const;
  // The bytes of a model folder's file; empty when it cannot be read.
  static std::string ReadFile(const std::u16string& path);
  ACubismMotion* FindMotion(const std::string& name) const;
  void ReadLipSource(bool from_motion, const std::string& group, int32_t index);
  void ChooseNextMotion();
  D3DXMATRIX PlacedMatrix() const;
  D3DXMATRIX Projection() const;

  // The core's model and the player on it.
  std::unique_ptr<CubismModel> model_;
  std::unique_ptr<CubismRenderer_D3D9> renderer_;
  CubismMotionManager motion_manager_;
  float model_matrix_[4] = {1, 1, 0, 0};  // scale x, y, translation x, y
  float drag_[2] = {};
  float user_time_ = 0;
  bool initialized_ = false, updating_ = false;

  std::unique_ptr<ModelSettingJsonEx> settings_;
  std::u16string folder_;
  std::vector<std::string> eye_blink_ids_, lip_sync_ids_;
  std::map<std::string, std::unique_ptr<ACubismMotion>> motions_;
  std::map<std::string, std::unique_ptr<ACubismMotion>> expressions_;
  std::vector<uint64_t> bound_textures_;
  std::unique_ptr<CubismOffscreenFrame_D3D9> offscreen_;
  std::u16string path_;
  int32_t mip_levels_ = 1;
  std::string current_group_, next_group_, last_group_;
  int32_t play_mode_ = 2, motion_index_ = 0, motion_priority_ = 0;
  float wait_until_ = 0;
  uint8_t end_handled_ = 0;
  float lip_time_ = 0;
  std::vector<std::string> part_expressions_;
  int32_t last_part_ = 0;
  std::map<std::string, int32_t> part_numbers_;
  std::vector<std::unique_ptr<CubismMotionManager>> part_managers_;
  std::unique_ptr<EyeBlinkEx> eye_blink_;
  std::unique_ptr<BreathEx> breath_;
  float breath_weight_ = 1;
  bool lip_sync_ = false;
  std::vector<float> lip_weights_, lip_timers_;
};
