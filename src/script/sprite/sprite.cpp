/*
 * Interprets the compiled animation program, a row of 16-bit words, and keeps the list of live
 * sprites. Play resets the playback state and runs Step once; later UpdateAll, or the code driving
 * an owner-driven sprite, calls Advance, which runs Step with the elapsed time. When the time of
 * the current frame list is used up, Step has ProgramStep read the next one, then shows its
 * frames, fires events, starts sounds and moves the sprite. A callback that returns 0 ends the
 * call.
 */
#include "script/sprite/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/direct_sound.h"
#include "foundation/data_name.h"
#include "script/sprite/sprite_data.h"
#include "shell/volume_levels.h"

namespace {

// Milliseconds per frame until the program sets a duration. A wrap to the start restores it, so
// each round begins with the same timing.
constexpr uint32_t kStartDuration = 20;

std::vector<ISprite*>& LiveList()
{
  static std::vector<ISprite*> list;
  return list;
}

// Sprites destroyed while UpdateAll walks its copy of the live list.
struct UpdateWalk {
  bool running = false;
  std::vector<ISprite*> destroyed;
};
UpdateWalk& Walk()
{
  static UpdateWalk walk;
  return walk;
}

int32_t& NextId()
{
  static int32_t next = 0;
  return next;
}

}  // namespace

ISprite::ISprite() : id(++NextId()) { LiveList().push_back(this); }

ISprite::~ISprite()
{
  if (data) data->Release();
  auto& list = LiveList();
  list.erase(std::find(list.begin(), list.end(), this));
  if (Walk().running) Walk().destroyed.push_back(this);
}

ISprite* ISprite::Create(const char16_t* name, int32_t mip_levels)
{
  auto* sprite = new ISprite();
  if (!sprite->Load(name, mip_levels)) {
    delete sprite;
    return nullptr;
  }
  return sprite;
}

int32_t ISprite::Load(const char16_t* name, int32_t mip_levels)
{
  // Acquired before the old data is released: a failure leaves the sprite as it was, and loading
  // the same name again keeps the cached record alive.
  SpriteData* loaded = SpriteData::Acquire(name, mip_levels);
  if (!loaded) return 0;
  if (data) data->Release();
  data = loaded;
  scale_x = scale_y = 1.0f;
  camera_pull = 1.0f;
  color = 0xFFFFFFFF;
  filter = 1;
  owner_driven = 0;
  sound_count = data->file.sound_count;
  return 1;
}

// State passes field by field, so a field added to the class must be added here too. The callbacks
// and their arguments go along, and the copy continues at the same point of the program.
void ISprite::CopyTo(ISprite& other) const
{
  if (&other == this) return;
  if (data) data->AddRef();
  if (other.data) other.data->Release();
  const int32_t other_id = ++NextId();
  other.data = data;
  other.flags = flags;
  other.offset_x = offset_x, other.offset_y = offset_y, other.offset_z = offset_z;
  other.x = x, other.y = y, other.depth = depth;
  other.step_x = step_x, other.step_y = step_y, other.step_z = step_z;
  other.rotation = rotation, other.pivot = pivot;
  other.total_time = total_time, other.list_duration = list_duration, other.list_time = list_time;
  other.frame = frame, other.frame_duration = frame_duration, other.frame_time = frame_time;
  other.planned_steps = planned_steps, other.done_steps = done_steps, other.in_list = in_list;
  other.animation_name = animation_name;
  other.bounds = bounds, other.drawn = drawn, other.blend_mode = blend_mode;
  other.scale_x = scale_x, other.scale_y = scale_y, other.camera_pull = camera_pull;
  other.color = color, other.light_factor = light_factor, other.speed = speed, other.filter = filter;
  other.owner_driven = owner_driven, other.texels_per_unit = texels_per_unit;
  other.layer_spacing = layer_spacing, other.sound_count = sound_count;
  other.advance_callback = advance_callback, other.advance_argument = advance_argument;
  other.end_callback = end_callback, other.end_argument = end_argument;
  other.event_callback = event_callback, other.event_argument = event_argument;
  other.program_start_ = program_start_, other.list_cursor_ = list_cursor_;
  other.program_counter_ = program_counter_;
  other.id = other_id;
}

int32_t ISprite::FindAnimation(const char* name, int32_t length) const
{
  if (!data || !name) return -1;
  const std::string_view text = length < 0 ? std::string_view(name) : std::string_view(name, size_t(length));
  const auto& names = data->file.animation_names;
  const auto found = names.find(upper_ansi_data_name(text.substr(0, text.find('\0'))));
  return found == names.end() ? -1 : found->second;
}

const SpriteAnimation* ISprite::GetAnimation(const char* name, int32_t length) const
{
  const int32_t index = FindAnimation(name, length);
  return index < 0 ? nullptr : &data->file.animations[size_t(index)];
}

const SpriteAnimation* ISprite::GetAnimation(const std::string& name) const
{
  return GetAnimation(name.c_str(), int32_t(name.size()));
}

int32_t ISprite::PlayByName(const char* name, uint32_t play_flags, double seconds)
{
  return Play(GetAnimation(name, -1), play_flags, seconds);
}

int32_t ISprite::Play(const SpriteAnimation* animation, uint32_t play_flags, double seconds)
{
  if (!data || !animation) return 0;
  animation_name = animation->name;
  step_x = step_y = step_z = 0;
  frame = -1;
  frame_duration = kStartDuration;
  speed = 1.0f;
  program_start_ = program_counter_ = SpriteCodeStart(*animation);
  list_cursor_ = program_counter_;
  total_time = list_duration = list_time = frame_time = 0;
  planned_steps = done_steps = 0;
  in_list = 0;
  flags = play_flags;
  // An event callback may destroy the sprite inside this call, so no member is touched after it.
  Step(seconds, true);
  return 1;
}

int32_t ISprite::Advance(double seconds) { return Step(seconds, false); }

// Reading past the program gives the end word, so a program cut short ends there and the scan of a
// list is sure to stop.
uint16_t ISprite::Word(uint32_t at) const
{
  const auto& program = data->file.program;
  return at < program.size() ? program[at] : uint16_t(SpriteCodeEnd);
}

// Without a callback the event counts as accepted. After false the object is gone, so callers must
// return without touching a member.
bool ISprite::FireEvent(uint16_t code)
{
  if (event_callback && event_callback(this, code, event_argument) == 0) {
    delete this;
    return false;
  }
  return true;
}

// Coordinate kind 1 adds fractional steps to the offsets, without mirroring. Otherwise the
// truncated step moves the position: step_x -2.5 with count 3 changes x by -6, or by +6 when
// mirrored.
void ISprite::ApplyMoveSteps(uint32_t count)
{
  if (count == 0) return;
  if (data->file.coordinate_kind == 1) {
    offset_x += step_x * float(count);
    offset_y += step_y * float(count);
    offset_z += step_z * float(count);
    return;
  }
  const float dx = std::trunc(step_x), dy = std::trunc(step_y);
  x += float(count) * ((flags & FLAG_MIRROR_X) ? -dx : dx);
  y += float(count) * ((flags & FLAG_MIRROR_Y) ? -dy : dy);
}

void ISprite::PlaySound(uint16_t slot)
{
  if (slot >= data->sounds.size()) return;
  DSSound* sound = data->sounds[slot];
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  // DirectSound volume runs from -10000 (silent) to 0 (full), so a scaled value of 7500 becomes
  // -2500.
  const LONG level = LONG(ApplySeVolume(10000)) - 10000;
  if (sound->volume() != level) sound->SetVolume(level);
  if (SoundBuffer* buffer = sound->buffer()) {
    // Rewinding restarts a sound that is still playing; Play alone would let it run on.
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);
  }
}

bool ISprite::ProgramStep(double seconds, bool& ended, int32_t& empty_wraps)
{
  // Finish the running list: its remaining events fire, its frames pass.
  while (in_list) {
    const uint16_t word = Word(list_cursor_);
    if (word == SpriteCodeEvent) {
      const uint16_t code = Word(list_cursor_ + 1);
      list_cursor_ += 2;
      if (!FireEvent(code)) return false;
    } else if (word == SpriteCodeSound) {
      // Sounds passed over while catching up stay silent; the frame loop in Step plays them.
      list_cursor_ += 2;
    } else if (word < SpriteCodeFirst) {
      frame = word;
      ++list_cursor_;
      if (done_steps < planned_steps) {
        ApplyMoveSteps(1);
        ++done_steps;
      }
    } else {
      in_list = 0;
    }
  }
  if (planned_steps > done_steps) ApplyMoveSteps(planned_steps - done_steps);
  done_steps = 0;
  if (seconds > 0) {
    // The overshoot carries into the next list: 0.07 s spent in a list of 0.06 s leaves 0.01 s.
    list_time -= list_duration;
    frame_time = list_time;
  }

  uint32_t frames = 0;
  for (;;) {
    const uint16_t word = Word(program_counter_);
    if (word == SpriteCodeEnd) {
      // list_time is now the time past the end. The callback must leave the sprite alive, since
      // members are used after it returns.
      if (end_callback && end_callback(this, list_time, end_argument) == 0) {
        flags &= ~FLAG_PLAYING;
        return false;
      }
      program_counter_ = program_start_;
      frame_duration = kStartDuration;
      total_time = list_time;
      list_duration = 0;
      frame_time = list_time;
      if (!(flags & FLAG_LOOP)) {
        flags &= ~FLAG_PLAYING;
        ended = true;
        return true;
      }
      // A looping program whose lists take no time would read on for ever.
      if (++empty_wraps > 1) {
        // One empty round is let through and the second stops the reading for this call.
        // FLAG_PLAYING stays set, so the next Advance tries again.
        planned_steps = 0;
        in_list = 0;
        ended = true;
        return true;
      }
    } else if (word == SpriteCodeDuration) {
      frame_duration = Word(program_counter_ + 1);
      program_counter_ += 2;
    } else if (word == SpriteCodeList) {
      list_cursor_ = program_counter_ + 1;
      uint32_t at = list_cursor_;
      // Events and sounds take two words and no time; a frame takes one word and one duration.
      // Event 7, frame 0, frame 1 at duration 20 count as 2 frames and 0.04 s.
      for (uint16_t item = Word(at); item != SpriteCodeListEnd && item != SpriteCodeEnd; item = Word(at)) {
        if (item == SpriteCodeEvent || item == SpriteCodeSound) {
          at += 2;
        } else {
          ++frames;
          ++at;
        }
      }
      program_counter_ = at + 1;
      list_duration = double(frames) * double(frame_duration) * 0.001;
      // Step values left by an earlier move go on applying to this list, unless a move right after
      // it replaces them.
      planned_steps = (step_x != 0 || step_y != 0 || step_z != 0) ? frames : 0;
      in_list = 1;
      if (list_duration > 0) empty_wraps = 0;
      break;
    } else {
      planned_steps = 0;
      in_list = 0;
      frames = 0;
      break;
    }
  }

  done_steps = 0;
  if (Word(program_counter_) == SpriteCodeMove) {
    float move[3] = {};
    if (data->file.coordinate_kind == 1) {
      // Each float spans two words, low word first, so this form takes 1 + 3 * 2 = 7 words. The
      // other form holds two signed 16-bit values and takes 3.
      for (int axis = 0; axis < 3; ++axis) {
        const uint32_t bits =
            uint32_t(Word(program_counter_ + 1 + 2 * axis)) | uint32_t(Word(program_counter_ + 2 + 2 * axis)) << 16;
        std::memcpy(&move[axis], &bits, sizeof(float));
      }
      program_counter_ += 7;
    } else {
      move[0] = float(int16_t(Word(program_counter_ + 1)));
      move[1] = float(int16_t(Word(program_counter_ + 2)));
      program_counter_ += 3;
    }
    // A move needs the frames of the list before it to spread over.
    if (frames == 0) {
      step_x = step_y = step_z = 0;
      planned_steps = 0;
    } else {
      // A move of 10 after a list of 4 frames gives 2.5 per frame.
      step_x = move[0] / float(frames);
      step_y = move[1] / float(frames);
      step_z = move[2] / float(frames);
      planned_steps = (move[0] != 0 || move[1] != 0 || move[2] != 0) ? frames : 0;
    }
  }
  return true;
}

int32_t ISprite::Step(double seconds, bool first)
{
  if (!data) return 0;
  drawn = 0;
  if (!first && seconds == 0) return 1;
  if (program_start_ == kNoProgram || !(flags & FLAG_PLAYING)) return 1;
  const double dt = seconds * double(speed);
  total_time += dt;
  list_time += dt;
  frame_time += dt;

  bool stepped = false;
  // The first call reads the program whatever the time and does so once. Later calls repeat until
  // the time left fits the current list, so one long step can pass several lists.
  if (first || list_time > list_duration) {
    stepped = true;
    int32_t empty_wraps = 0;
    do {
      bool ended = false;
      if (!ProgramStep(seconds, ended, empty_wraps)) return 0;
      if (ended) return 1;
    } while (!first && list_time > list_duration);
  }

  if (dt > 0 && advance_callback && advance_callback(this, dt, advance_argument) == 0) return 0;

  bool first_pass = stepped;
  const double frame_seconds = double(frame_duration) * 0.001;
  // The first frame of a new list shows at once and costs no time. With 20 ms frames and 0.05 s to
  // spend, that frame is free, two more cost 0.02 s each, and 0.01 s remains.
  while (in_list && (first_pass || frame_time > frame_seconds)) {
    uint16_t word = Word(list_cursor_);
    while (word == SpriteCodeEvent || word == SpriteCodeSound) {
      const uint16_t operand = Word(list_cursor_ + 1);
      list_cursor_ += 2;
      if (word == SpriteCodeEvent) {
        if (!FireEvent(operand)) return 0;
      } else {
        PlaySound(operand);
      }
      word = Word(list_cursor_);
    }
    if (word >= SpriteCodeFirst) {
      in_list = 0;
      break;
    }
    if (!first_pass) frame_time -= frame_seconds;
    frame = word;
    ++list_cursor_;
    if (done_steps < planned_steps) {
      ApplyMoveSteps(1);
      ++done_steps;
    }
    first_pass = false;
  }
  return 1;
}

void ISprite::UpdateAll(double seconds)
{
  if (seconds == 0) {
    for (ISprite* sprite : LiveList()) sprite->drawn = 0;
    return;
  }
  UpdateWalk& walk = Walk();
  // Callbacks may create or destroy sprites during the walk, which would upset iteration over the
  // live list itself. Pointers in the copy are checked against the destroyed ones before use, and
  // a sprite created meanwhile waits for the next call.
  const std::vector<ISprite*> copy = LiveList();
  walk.running = true;
  walk.destroyed.clear();
  for (ISprite* sprite : copy) {
    if (!walk.destroyed.empty() &&
        std::find(walk.destroyed.begin(), walk.destroyed.end(), sprite) != walk.destroyed.end())
      continue;
    if (sprite->owner_driven == 0) sprite->Advance(seconds);
  }
  walk.running = false;
  walk.destroyed.clear();
}

size_t ISprite::LiveCount() { return LiveList().size(); }

const std::vector<ISprite*>& ISprite::Live() { return LiveList(); }

// Mode 5 leaves the choice to the texture, and texture modes 2 and 3 win over the sprite's own.
// With blend_mode 4, a texture of mode 0 gives 4 and one of mode 2 gives 2. Needs data and a valid
// index.
int32_t ISprite::EffectiveBlend(int32_t texture) const
{
  const int32_t own = data->file.textures[size_t(texture)].blend;
  return (blend_mode == 5 || own == 2 || own == 3) ? own : blend_mode;
}

void ISprite::GetRect(RECT* out) const
{
  if (!data) {
    *out = RECT{0, 0, -1, -1};
    return;
  }
  *out = bounds;
}

// A fractional position counts as well, so x = 10.5 is enough; mirroring does not count.
bool ISprite::IsTransformed() const
{
  return rotation != 0 || scale_x != 1.0f || scale_y != 1.0f || x != std::trunc(x) || y != std::trunc(y);
}
