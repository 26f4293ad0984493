/*
 * Runs the figures' gaze, touch and idle records from one shared list. The Add functions append to
 * it; UpdateModelInteractions reads the frame's input and passes it to RunModelInteractions, which
 * finds each record's model by name and drops the record if there is none. Touch and idle both end
 * in React, which plays a voice through the function handed in and then a motion, while gaze
 * steers the model's drag values. A playing named motion overrides all three: the gaze returns to
 * the centre, touches are ignored and the idle timer starts over.
 */
#include "script/scene/model_interactions.h"

#include <algorithm>

#include "foundation/random.h"
#include "foundation/text_work.h"
#include "script/live2d/lapp_allocator.h"
#include "script/message/voices.h"
#include "script/scene/scene_models.h"
#include "script/scene/scene_state.h"
#include "script/scene/stand_touches.h"
#include "shell/main_window.h"

namespace {

constexpr size_t kGroupBytes = 31;
constexpr size_t kTouchVoiceChars = 63;
constexpr size_t kIdleVoiceChars = 71;
constexpr double kGazeHold = 8.0;
constexpr double kGazeFade = 5.0;
constexpr float kGazeWeight = 0.4f;

// The current layer is taken at registration, so a later change of layer doesn't redirect the
// record.
std::u16string ModelOrCurrent(const std::u16string& model)
{
  return model.empty() ? SceneState().current_layer : model;
}

std::string Cut(const std::string& text, size_t bytes) { return text.substr(0, std::min(text.size(), bytes)); }

// The limit counts UTF-16 units after the conversion, whereas Cut counts bytes.
std::u16string CutWide(const std::string& utf8, size_t chars)
{
  const std::u16string wide = utf8_to_wide_work(utf8.c_str());
  return wide.substr(0, std::min(wide.size(), chars));
}

void PlayVoiceOnce(const std::u16string& voice) { PlayVoice(voice, true); }

// One random voice of the list, then a random motion of the group.
void React(CL2DModel& model, const std::u16string& voices, const std::string& group, ModelVoicePlayer play)
{
  std::vector<std::u16string> names;
  std::u16string name;
  // The added space closes the last name. Empty pieces are skipped, so "a, b//c" gives a, b and c.
  for (char16_t c : voices + u" ") {
    if (c == u' ' || c == u',' || c == u'/') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  // Without a single name no voice plays, but the motion below still runs.
  if (!names.empty()) play(names[size_t(random_int(0, int32_t(names.size()) - 1))]);
  model.PlayReaction(group);
  model.drawn = false;
}

// Moves the drag values a step towards the cursor's direction, or towards the centre when the
// target stays (0, 0): during a named motion, after the timer has run out, or without an
// allocator.
void Gaze(CL2DModel& model, ModelInteraction& record, double step, const ModelInteractionInput& input)
{
  if (step <= 0) return;
  float weight = kGazeWeight;
  float target[2] = {0, 0};
  if (model.PlayingNamedMotion()) {
    // After the motion the figure looks at the cursor again only on new input.
    record.timer = 0;
  } else {
    if (input.activity) {
      record.timer = kGazeHold;
    } else {
      // The timer is the time left, counting down from 8. The weight stays 0.4 for the first 3
      // seconds without input and then falls in a straight line: with 2.5 left it is 0.2, and at 0
      // it is 0.
      record.timer = std::max(0.0, record.timer - step);
      if (record.timer < kGazeFade) weight = float(kGazeWeight * record.timer / kGazeFade);
    }
    const LAppAllocator* allocator = LAppAllocator::Instance();
    if (record.timer > 0 && allocator) {
      const RECT& r = main_window::game_area.rect;
      // A pointer outside the game area counts as being on its edge, so the gaze doesn't swing
      // beyond it.
      const float x = float(std::clamp(input.cursor_x, int32_t(r.left), int32_t(r.right)));
      const float y = float(std::clamp(input.cursor_y, int32_t(r.top), int32_t(r.bottom)));
      float view_x = 0, view_y = 0, at_x = 0, at_y = 0;
      allocator->view.ScreenToView(x, y, view_x, view_y);
      // Both points go through the same conversion, so their difference is the cursor's direction
      // as seen from the figure.
      allocator->view.ScreenToView(model.position[0], model.position[1], at_x, at_y);
      target[0] = view_x - at_x, target[1] = view_y - at_y;
    }
  }
  // The share of the way covered in this step: 1/60 s gives 0.3, and 0.1 s would give 1.8 and is
  // capped at 1, which lands on the target without overshooting. The floor of 0.03 keeps very
  // short steps moving.
  const float k = std::max(0.03f, std::min(1.0f, float(step) * 0.3f * 60.0f));
  model.SetDragging(model.DragX() * (1 - k) + k * target[0], model.DragY() * (1 - k) + k * target[1]);
  model.look_factor = weight;
}

bool InsideScene(const ModelInteractionInput& input)
{
  const RECT& r = main_window::game_area.rect;
  return input.cursor_x >= r.left && input.cursor_x < r.right && input.cursor_y >= r.top && input.cursor_y < r.bottom;
}

}  // namespace

std::vector<ModelInteraction>& ModelInteractions()
{
  static std::vector<ModelInteraction> records;
  return records;
}

void AddModelGaze(const std::u16string& model)
{
  ModelInteraction record;
  record.model = ModelOrCurrent(model);
  record.kind = ModelInteraction::Gaze;
  ModelInteractions().push_back(std::move(record));
}

void AddModelTouchArea(const std::string& hit_area, const std::string& group, const std::string& voices,
                       const std::u16string& model)
{
  ModelInteraction record;
  record.model = ModelOrCurrent(model);
  record.kind = ModelInteraction::Touch;
  record.hit_area = Cut(hit_area, kGroupBytes);
  record.touch_group = Cut(group, kGroupBytes);
  record.touch_voices = CutWide(voices, kTouchVoiceChars);
  ModelInteractions().push_back(std::move(record));
}

void AddModelIdle(const std::u16string& model, double period, const std::string& group, const std::string& voices)
{
  ModelInteraction record;
  record.model = ModelOrCurrent(model);
  record.kind = ModelInteraction::Idle;
  record.timer = record.period = period;
  record.idle_group = Cut(group, kGroupBytes);
  record.idle_voices = CutWide(voices, kIdleVoiceChars);
  ModelInteractions().push_back(std::move(record));
}

void UpdateModelInteractions(double step)
{
  // While reactions are blocked nothing is run, so the gaze and idle timers stand still and don't
  // restart.
  if (ModelInteractions().empty() || StandReactionsBlocked()) return;
  const StandTouchInput read = ReadStandTouchInput();
  ModelInteractionInput input;
  input.cursor_x = read.cursor_x, input.cursor_y = read.cursor_y;
  input.click = read.click;
  input.activity = read.activity;
  RunModelInteractions(step, input, PlayVoiceOnce);
}

// A reaction may change the scene: each record looks its figure up again.
void RunModelInteractions(double step, const ModelInteractionInput& input, ModelVoicePlayer play)
{
  std::vector<ModelInteraction>& records = ModelInteractions();
  // No increment in the header: after an erase the next record has moved into slot i and must not
  // be skipped.
  for (size_t i = 0; i < records.size();) {
    CL2DModel* model = FindModel(records[i].model);
    if (!model) {
      records.erase(records.begin() + std::ptrdiff_t(i));
      continue;
    }
    ModelInteraction& record = records[i];
    if (record.kind == ModelInteraction::Gaze) {
      Gaze(*model, record, step, input);
    } else if (record.kind == ModelInteraction::Touch) {
      float left = 0, top = 0, right = 0, bottom = 0;
      // The hit area's rectangle leaves out its right and bottom edges. A hit doesn't end the
      // loop, so later records are still tested against the same click.
      if (input.click && !record.hit_area.empty() && !model->PlayingNamedMotion() && InsideScene(input) &&
          model->GetHitAreaRect(record.hit_area, left, top, right, bottom) && float(input.cursor_x) >= left &&
          float(input.cursor_x) < right && float(input.cursor_y) >= top && float(input.cursor_y) < bottom) {
        // Copies, because a reaction may change the list and leave `record` dangling while React
        // still reads the texts.
        const std::u16string voices = record.touch_voices;
        const std::string group = record.touch_group;
        React(*model, voices, group, play);
      }
    } else if (record.kind == ModelInteraction::Idle) {
      if (model->PlayingNamedMotion()) {
        record.timer = record.period;
      } else {
        // Any input refills the timer. With a period of 10 and steps of 0.5, the reaction comes on
        // the 20th run without input; a period of zero reacts on every run that finds no named
        // motion playing.
        record.timer = input.activity || input.click ? record.period : std::max(0.0, record.timer - step);
        if (record.timer <= 0) {
          // Refilled before React, since `record` may no longer be valid afterwards.
          record.timer = record.period;
          const std::u16string voices = record.idle_voices;
          const std::string group = record.idle_group;
          React(*model, voices, group, play);
        }
      }
    }
    ++i;
  }
}
