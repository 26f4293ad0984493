/*
 * Plays a sprite animation whose picture depends on the angle to the camera. PlayAnimation stores
 * the request and calls Update, which runs the object's track, compares yaw with the camera's,
 * resolves the name, switches the sprite if that name is new, advances it and copies placement and
 * color into it. lastRelativeAngle and currentAnimation carry the choice into the next update.
 * Without a successful Load, Update and Draw do nothing.
 */
#include "dungeon/field/objects/sprite_object.h"

#include <cmath>

#include "backends/d3d_texture.h"
#include "backends/field_setting.h"
#include "dungeon/field/shared_field_settings.h"
#include "dungeon/field/objects/object_loading.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_file.h"
#include "shell/settings.h"

namespace ferrow {

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kSpriteTexelsPerUnit = 40.0f;
constexpr int32_t kSpriteLayer = 1;
constexpr uint32_t kPlayFlags = ISprite::FLAG_OWNER | ISprite::FLAG_PLAYING;

int32_t accept_event(ISprite*, uint32_t, uintptr_t) { return 1; }
int32_t accept_end(ISprite*, double, uintptr_t) { return 1; }

// The requested name with the image index put in: formatted as data, never
// as a raw format, and cut to the name's room.
std::string directional_name(const std::string& requested, int index)
{
  std::string name = format_checked(std::string_view(requested), index);
  if (name.size() > kSpriteAnimationNameLimit) {
    debug_log("CSpriteObj: the animation name \"%s\" is cut to %u characters", name.c_str(),
              unsigned(kSpriteAnimationNameLimit));
    name.resize(kSpriteAnimationNameLimit);
  }
  return name;
}

bool has_placeholder(const std::string& name) { return name.size() >= 2 && name[name.size() - 2] == '%'; }

}  // namespace

// Each band around a multiple of 45 degrees collapses to a value one degree beside its center.
// Except at 90 and 270, `last` decides the side: a rel of 40 gives 46 when last was 100, and 44
// when it was 10. At 90 the result is 91 throughout, so a sprite of four directions changes its
// quarter at 70 degrees rather than at 90.
float SnapRelativeAngle(float rel, float last)
{
  const int r = int(std::trunc(rel * kDegreesPerRadian));
  const int q = int(std::trunc(last * kDegreesPerRadian));
  int snapped;
  if (r < 21 || r > 339)
    snapped = (q >= 0 && q < 180) ? 1 : 359;
  else if (r >= 25 && r <= 65)
    snapped = (q >= 45 && q < 225) ? 46 : 44;
  else if (r >= 70 && r <= 110)
    snapped = 91;
  else if (r >= 115 && r <= 155)
    snapped = (q >= 135 && q < 315) ? 136 : 134;
  else if (r >= 160 && r <= 200)
    snapped = q < 180 ? 179 : 181;
  else if (r >= 205 && r <= 245)
    snapped = (q >= 45 && q < 225) ? 224 : 226;
  else if (r >= 250 && r <= 290)
    snapped = 269;
  else if (r >= 295 && r <= 335)
    snapped = (q >= 135 && q < 315) ? 314 : 316;
  else
    return rel;
  return float(snapped) * kDegree;
}

DirectionImage ImageForDirection(int32_t directions, float degrees)
{
  const bool left = degrees < 180.0f;
  // Rounds to the nearest of eight sectors. Sectors 0 and 8 are the same view split by the wrap at
  // 360, so both tables end with their first entry: 350 gives int(372.5 / 45) = 8.
  const int s = int(std::trunc((degrees + 22.5f) / 45.0f));
  const int quarter = int(std::trunc(degrees / 90.0f));
  static constexpr int kEightMirrored[9] = {4, 3, 2, 1, 0, 1, 2, 3, 4};
  static constexpr int kEightOwn[9] = {4, 5, 6, 7, 0, 1, 2, 3, 4};
  switch (directions) {
    case 1:
      return {1, false};
    case 2:
      return {1, left};
    case 4:
      return {(quarter == 1 || quarter == 2) ? 1 : 3, left};
    case 8: {
      const int index = kEightMirrored[std::min(std::max(s, 0), 8)];
      // Images 0 and 4 serve both halves of the circle: 179 and 181 degrees both give image 0, and
      // mirroring by `left` would flip it between them.
      return {index, left && index != 0 && index != 4};
    }
    case -1:
      return {0, false};
    case -2:
      return {int(std::trunc(degrees / 180.0f)) == 1 ? 7 : 1, false};
    case -4:
      // The same images as the diagonal entries of kEightOwn: 45 gives 5, 135 gives 7, 225 gives 1
      // and 315 gives 3.
      return {quarter == 1 ? 7 : quarter == 2 ? 1 : quarter == 3 ? 3 : 5, false};
    case -8:
      return {kEightOwn[std::min(std::max(s, 0), 8)], false};
    default:
      return {0, false};
  }
}

void CSpriteObj::Release() { sprite.reset(); }

bool CSpriteObj::Load(const char16_t* path)
{
  Release();
  texture_reduction_divisor = ReductionDivisor(settings::CharReduce);
  ISprite* made = ISprite::Create(path, 1);
  // Back to 1 before the null test, so that a failed load does not leave the reduction set.
  texture_reduction_divisor = 1;
  if (!made) return false;
  sprite.reset(made);
  sprite->texels_per_unit = kSpriteTexelsPerUnit;
  sprite->owner_driven = kSpriteLayer;
  return true;
}

void CSpriteObj::PlayAnimation(const char* name, bool loop, double start)
{
  requestedAnimation = name ? name : "";
  if (sprite) sprite->flags = kPlayFlags | (loop ? uint32_t(ISprite::FLAG_LOOP) : 0u);
  // With `start` at zero or above, Update takes it as the position of a newly chosen animation
  // while no time passes. The track does not run either, so a track key can start an animation
  // from within RunTracks without entering it again.
  Update(-start);
}

double CSpriteObj::GetAnimationLength(const char* name)
{
  if (!sprite || !sprite->data) return 0.0;
  const SpriteAnimation* animation =
      name ? sprite->GetAnimation(name, -1) : sprite->GetAnimation(sprite->animation_name);
  return animation ? double(animation->total_time) * 0.001 : 0.0;
}

bool CSpriteObj::HasAnimation(const char* name)
{
  return sprite && sprite->data && name && sprite->FindAnimation(name, -1) != -1;
}

void CSpriteObj::Update(double dt)
{
  if (!(flags & kUpdates) || !sprite) return;
  const double a = std::fabs(dt);
  const double step = GetTimeScale() * std::max(dt, 0.0);
  // The track runs before yaw is read, so angles and a new animation it sets count in this same
  // update.
  RunOwnTrack(step);

  const float yaw = GetYaw();
  const float camera = shared_field_settings().camera.yaw;
  const float rel = WrapAngle(WrapAngle(yaw, kTwoPi) - WrapAngle(camera, kTwoPi), kTwoPi);
  std::string resolved;
  size_t k = 0;
  bool mirrored;
  if (has_placeholder(requestedAnimation)) {
    lastRelativeAngle = SnapRelativeAngle(rel, lastRelativeAngle);
    const float d = WrapAngle(lastRelativeAngle * kDegreesPerRadian, 360.0f);
    const DirectionImage image = ImageForDirection(info.directions, d);
    mirrored = image.mirrored;
    resolved = directional_name(requestedAnimation, image.index);
    k = 2;
  } else {
    lastRelativeAngle = rel;
    mirrored = WrapAngle(rel * kDegreesPerRadian, 360.0f) < 180.0f;
    resolved = requestedAnimation.substr(0, kSpriteAnimationNameLimit);
  }
  SetYaw(yaw);

  if (!requestedAnimation.empty() && currentAnimation != resolved) {
    // Cuts the underscore and the index: "RUN_3" leaves "RUN", which a current "RUN_1" shares. The
    // new direction then goes on from the sprite's total_time, while another motion starts at `a`.
    const size_t motion = resolved.size() >= k ? resolved.size() - k : 0;
    const bool same_motion = !currentAnimation.empty() && currentAnimation.size() >= motion &&
                             currentAnimation.compare(0, motion, resolved, 0, motion) == 0;
    sprite->PlayByName(resolved.c_str(), sprite->flags, same_motion ? sprite->total_time : a);
    currentAnimation = resolved;
  }

  sprite->event_callback = accept_event;
  sprite->event_argument = reinterpret_cast<uintptr_t>(this);
  sprite->end_callback = accept_end;
  sprite->end_argument = reinterpret_cast<uintptr_t>(this);
  sprite->flags = mirrored ? sprite->flags | ISprite::FLAG_MIRROR_X : sprite->flags & ~uint32_t(ISprite::FLAG_MIRROR_X);
  sprite->Advance(step);

  const D3DXVECTOR3 at = position + offset + D3DXVECTOR3(0.0f, info.lift, 0.0f);
  sprite->x = at.x;
  sprite->y = at.y;
  sprite->depth = at.z;
  sprite->scale_x = scale.x * info.size;
  sprite->scale_y = scale.y * info.size;
  sprite->color = PackColor(color);
  sprite->rotation = angles.z;
}

void CSpriteObj::Draw(int pass, int layer)
{
  if (!(flags & kDraws) || !sprite || sprite->owner_driven != layer) return;
  const bool translucent = (PackColor(color) >> 24) < 255;
  if (!translucent) {
    sprite->Draw3D(pass);
  } else if (pass == 1) {
    // A translucent sprite skips pass 0 and does the work of both passes here; with an alpha of
    // 255 each pass draws as asked.
    sprite->Draw3D(0);
    sprite->Draw3D(1);
  } else if (pass != 0) {
    sprite->Draw3D(pass);
  }
}

}  // namespace ferrow
