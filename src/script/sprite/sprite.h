#pragma once
// An animated sprite: a shared loaded sprite, a position, mirroring and
// playback flags, colour, scale and rotation, and the interpreter of the
// compiled animation code. Every live sprite is on one list, which the frame
// driver advances once a frame.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/d3d9_types.h"
#include "platform/win_types.h"

class SpriteData;
struct SpriteAnimation;
struct SpriteCell;
class ISprite;

// Callbacks return nonzero to go on.
using SpriteEventCallback = int32_t (*)(ISprite* sprite, uint32_t code, uintptr_t argument);
using SpriteAdvanceCallback = int32_t (*)(ISprite* sprite, double seconds, uintptr_t argument);
using SpriteEndCallback = int32_t (*)(ISprite* sprite, double list_time, uintptr_t argument);

class ISprite {
 public:
  enum : uint32_t {
    FLAG_OWNER = 0x1,  // the owner's own use
    FLAG_MIRROR_X = 0x2,
    FLAG_MIRROR_Y = 0x4,
    FLAG_PLAYING = 0x8,
    FLAG_LOOP = 0x10,
    FLAG_CORNERS = 0x400,  // 3D: each corner of a cell is placed in the scene and projected
    FLAG_LIT = 0x800,      // 3D: the colour follows the scene's lights and the light factor
    FLAG_MIP_POINT = 0x1000,
    FLAG_ANY_DEPTH = 0x10000,  // 3D: cells outside the camera's depth range are drawn too
    FLAG_DEPTH_2D = 0x20000,
    FLAG_SUBPIXEL = 0x40000,  // 2D: no whole-pixel placement; 3D: as FLAG_CORNERS
  };

  ISprite();
  virtual ~ISprite();
  ISprite(const ISprite&) = delete;
  ISprite& operator=(const ISprite&) = delete;

  // A new sprite with the name loaded, or null.
  static ISprite* Create(const char16_t* name, int32_t mip_levels);
  // 1 when the data was acquired; 0 changes nothing.
  int32_t Load(const char16_t* name, int32_t mip_levels);
  // Copies the state into `other` (which gets a new id) and shares the data;
  // the data `other` held before is released.
  void CopyTo(ISprite& other) const;

  // Index of the animation (any case); -1 when absent or without data.
  // length -1: up to the terminating NUL.
  int32_t FindAnimation(const char* name, int32_t length) const;
  const SpriteAnimation* GetAnimation(const char* name, int32_t length) const;
  const SpriteAnimation* GetAnimation(const std::string& name) const;
  int32_t PlayByName(const char* name, uint32_t flags, double seconds);
  // Starts an animation; `seconds` skips ahead. 0 without data or animation.
  int32_t Play(const SpriteAnimation* animation, uint32_t flags, double seconds);
  // 0 when a callback stopped it or without data. An event callback that
  // returns 0 has destroyed the sprite.
  int32_t Advance(double seconds);
  // Advances every live sprite that is not owner driven; 0 seconds only
  // clears the drawn flags.
  static void UpdateAll(double seconds);
  static size_t LiveCount();
  // Every live sprite, oldest first.
  static const std::vector<ISprite*>& Live();

  // Draws the current frame on the screen; `set_blend` sets each cell's
  // blend factors.
  void Draw(bool set_blend);
  // Draws the current frame placed in the 3D scene at (x, y, depth): the
  // cells whose effective blend mode is `pass` (5: every cell whose picture
  // mode is below 5), upright and facing the camera.
  void Draw3D(int32_t pass);
  // Appends the screen rectangles Draw3D would give the cells of `pass`;
  // returns the largest projected depth among them (0 when none).
  struct ScreenQuad {
    float left, top, right, bottom;
  };
  float CollectScreenQuads(int32_t pass, std::vector<ScreenQuad>& quads) const;
  // The bounds of the last draw; (0, 0, -1, -1) without data.
  void GetRect(RECT* out) const;
  bool IsTransformed() const;

  SpriteData* data = nullptr;
  uint32_t flags = 0;
  float offset_x = 0, offset_y = 0, offset_z = 0;
  float x = 0, y = 0;
  float depth = 0;
  float step_x = 0, step_y = 0, step_z = 0;
  float rotation = 0;
  float pivot = std::numeric_limits<float>::quiet_NaN();
  double total_time = 0;
  double list_duration = 0;
  double list_time = 0;
  int32_t frame = 0;
  uint32_t frame_duration = 0;
  double frame_time = 0;
  uint32_t planned_steps = 0, done_steps = 0;
  int32_t in_list = 0;
  std::string animation_name;
  RECT bounds{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
  int32_t drawn = 0;
  int32_t blend_mode = 5;
  float scale_x = 0, scale_y = 0;
  float camera_pull = 0;
  D3DCOLOR color = 0;
  float light_factor = 1.0f;
  float speed = 0;
  int32_t filter = 0;
  int32_t owner_driven = 0;
  float texels_per_unit = 64.0f;
  float layer_spacing = 1.0f;
  int32_t sound_count = 0;
  SpriteAdvanceCallback advance_callback = nullptr;
  uintptr_t advance_argument = 0;
  SpriteEndCallback end_callback = nullptr;
  uintptr_t end_argument = 0;
  SpriteEventCallback event_callback = nullptr;
  uintptr_t event_argument = 0;
  int32_t id = 0;

  // The cell's blend mode after the sprite's own mode is applied.
  int32_t EffectiveBlend(int32_t texture) const;

 private:
  static constexpr uint32_t kNoProgram = 0xFFFFFFFFu;

  int32_t Step(double seconds, bool first);
  // False when the event callback destroyed the sprite.
  bool FireEvent(uint16_t code);
  void ApplyMoveSteps(uint32_t count);
  void PlaySound(uint16_t slot);
  uint16_t Word(uint32_t at) const;
  struct PlacedCell {
    float rect[4];
    float depth, rhw;
    float anchor_x, anchor_y;
  };
  // Where a cell of the frame lands on the screen in the 3D scene; false
  // when it is behind the camera or outside its depth range.
  bool PlaceCell(const SpriteCell& cell, int32_t index, PlacedCell& out) const;
  bool DrawsInPass(const SpriteCell& cell, int32_t pass) const;
  // One program step; false when a callback stopped the advance. `ended`:
  // the animation ended (or, looping, found no list that takes time).
  bool ProgramStep(double seconds, bool& ended, int32_t& empty_wraps);

  uint32_t program_start_ = kNoProgram;
  uint32_t list_cursor_ = 0;
  uint32_t program_counter_ = 0;
};
