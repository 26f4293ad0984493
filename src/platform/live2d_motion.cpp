#include "platform/live2d_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/live2d_core.h"
#include "platform/live2d_json.h"

namespace {

constexpr double kMaxSeconds = 86400;

// 0 at 0, 1 at 1, easing in and out.
float EaseSine(float t) { return 0.5f - 0.5f * std::cos(std::clamp(t, 0.0f, 1.0f) * 3.1415927f); }

// An optional non-negative number of seconds.
bool ReadSeconds(const picojson::value* value, float& out)
{
  if (!value) return true;
  double seconds = 0;
  if (!JsonNumber(value, seconds) || seconds < 0 || seconds > kMaxSeconds) return false;
  out = float(seconds);
  return true;
}

template <class T>
std::unique_ptr<T> Refuse(std::string* error, const char* why)
{
  if (error) *error = why;
  return nullptr;
}

}  // namespace

void ACubismMotion::SetEffectIds(std::vector<std::string> blink, std::vector<std::string> lips)
{
  blink_ids_ = std::move(blink);
  lip_ids_ = std::move(lips);
}

std::unique_ptr<CubismMotion> CubismMotion::Create(const void* bytes, size_t size, std::string* error)
{
  picojson::value root;
  if (!JsonParse(bytes, size, root) || !root.is<picojson::object>())
    return Refuse<CubismMotion>(error, "not a JSON object");
  std::unique_ptr<CubismMotion> motion(new CubismMotion);
  if (!ReadSeconds(JsonMember(&root, "Duration"), motion->duration_) ||
      !ReadSeconds(JsonMember(&root, "FadeInTime"), motion->fade_in_) ||
      !ReadSeconds(JsonMember(&root, "FadeOutTime"), motion->fade_out_))
    return Refuse<CubismMotion>(error, "bad time");
  const picojson::value* loop = JsonMember(&root, "Loop");
  motion->loop_ = loop && loop->is<bool>() && loop->get<bool>() && motion->duration_ > 0;
  const picojson::array* curves = JsonArray(JsonMember(&root, "Curves"));
  if (!curves || curves->size() > kMaxMotionCurves) return Refuse<CubismMotion>(error, "bad curve list");
  for (const picojson::value& entry : *curves) {
    const picojson::value* id = JsonMember(&entry, "Id");
    const picojson::array* points = JsonArray(JsonMember(&entry, "Points"));
    if (!id || !id->is<std::string>() || !points || points->empty() || points->size() % 2 != 0 ||
        points->size() > 2 * kMaxCurvePoints)
      return Refuse<CubismMotion>(error, "bad curve");
    Curve curve{id->get<std::string>(), {}};
    for (size_t i = 0; i < points->size(); ++i) {
      double number = 0;
      if (!JsonNumber(&(*points)[i], number) || std::fabs(number) > 1e9)
        return Refuse<CubismMotion>(error, "bad point");
      if (i % 2 == 0 && (number < 0 || (i > 0 && float(number) < curve.points[i - 2])))
        return Refuse<CubismMotion>(error, "point times go back");
      curve.points.push_back(float(number));
    }
    motion->curves_.push_back(std::move(curve));
  }
  return motion;
}

void CubismMotion::Apply(CubismModel& model, float time, float weight) const
{
  if (loop_) time = std::fmod(time, duration_);
  for (const Curve& curve : curves_) {
    const std::vector<float>& p = curve.points;
    float value = p[1];
    for (size_t i = 2; i < p.size(); i += 2) {
      if (time >= p[i]) {
        value = p[i + 1];
        continue;
      }
      const float span = p[i] - p[i - 2];
      const float t = span > 0 ? (time - p[i - 2]) / span : 1.0f;
      value = p[i - 1] + (p[i + 1] - p[i - 1]) * std::clamp(t, 0.0f, 1.0f);
      break;
    }
    model.SetParameterValue(curve.id, value, weight);
  }
}

std::unique_ptr<CubismExpressionMotion> CubismExpressionMotion::Create(const void* bytes, size_t size,
                                                                       std::string* error)
{
  picojson::value root;
  if (!JsonParse(bytes, size, root) || !root.is<picojson::object>())
    return Refuse<CubismExpressionMotion>(error, "not a JSON object");
  std::unique_ptr<CubismExpressionMotion> expression(new CubismExpressionMotion);
  if (!ReadSeconds(JsonMember(&root, "FadeInTime"), expression->fade_in_) ||
      !ReadSeconds(JsonMember(&root, "FadeOutTime"), expression->fade_out_))
    return Refuse<CubismExpressionMotion>(error, "bad time");
  const picojson::array* values = JsonArray(JsonMember(&root, "Parameters"));
  if (!values || values->size() > kMaxMotionCurves) return Refuse<CubismExpressionMotion>(error, "bad list");
  for (const picojson::value& entry : *values) {
    const picojson::value* id = JsonMember(&entry, "Id");
    Value value;
    double number = 0;
    if (!id || !id->is<std::string>() || !JsonNumber(JsonMember(&entry, "Value"), number) || std::fabs(number) > 1e9)
      return Refuse<CubismExpressionMotion>(error, "bad value");
    const std::string blend = JsonTextOr(JsonMember(&entry, "Blend"), "Add");
    if (blend == "Add")
      value.blend = Add;
    else if (blend == "Multiply")
      value.blend = Multiply;
    else if (blend == "Overwrite")
      value.blend = Overwrite;
    else
      return Refuse<CubismExpressionMotion>(error, "bad blend");
    value.id = id->get<std::string>();
    value.value = float(number);
    expression->values_.push_back(std::move(value));
  }
  return expression;
}

void CubismExpressionMotion::Apply(CubismModel& model, float, float weight) const
{
  for (const Value& value : values_) {
    if (value.blend == Add)
      model.AddParameterValue(value.id, value.value, weight);
    else if (value.blend == Multiply)
      model.MultiplyParameterValue(value.id, value.value, weight);
    else
      model.SetParameterValue(value.id, value.value, weight);
  }
}

CubismMotionManager::~CubismMotionManager() { StopAllMotions(); }

void CubismMotionManager::Drop(Entry& entry)
{
  if (entry.auto_delete) delete entry.motion;
  entry.motion = nullptr;
}

bool CubismMotionManager::ReserveMotion(int32_t priority)
{
  if (priority <= reserve_priority_ || priority <= current_priority_) return false;
  reserve_priority_ = priority;
  return true;
}

CubismMotionManager::Handle CubismMotionManager::StartMotionPriority(ACubismMotion* motion, bool auto_delete,
                                                                     int32_t priority)
{
  if (priority == reserve_priority_) reserve_priority_ = 0;
  current_priority_ = priority;
  if (!motion) return -1;
  for (Entry& entry : entries_) {
    if (entry.fade_out >= 0) continue;
    entry.fade_out = entry.motion->GetFadeOutTime();
    entry.end = time_ + entry.fade_out;
  }
  Entry entry;
  entry.motion = motion;
  entry.auto_delete = auto_delete;
  entry.handle = next_handle_++;
  if (next_handle_ <= 0) next_handle_ = 1;
  entries_.push_back(entry);
  return entry.handle;
}

bool CubismMotionManager::UpdateMotion(CubismModel& model, float seconds)
{
  time_ += seconds;
  for (Entry& entry : entries_) {
    if (entry.start >= 0) continue;
    entry.start = time_;
    const float duration = entry.motion->GetDuration();
    if (duration >= 0 && entry.fade_out < 0) entry.end = time_ + duration;
  }
  // A motion whose time is up, or whose fade-out has run, is gone before
  // this frame's pose.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](Entry& entry) {
                                  if (entry.end < 0 || entry.end > time_ || entry.start == time_) return false;
                                  Drop(entry);
                                  return true;
                                }),
                 entries_.end());
  for (const Entry& entry : entries_) {
    const float fade_in = entry.motion->GetFadeInTime();
    float weight = fade_in > 0 ? EaseSine((time_ - entry.start) / fade_in) : 1.0f;
    const float fade_out = entry.fade_out >= 0 ? entry.fade_out : entry.motion->GetFadeOutTime();
    if (entry.end >= 0 && fade_out > 0) weight *= EaseSine((entry.end - time_) / fade_out);
    entry.motion->Apply(model, time_ - entry.start, weight);
  }
  if (entries_.empty()) current_priority_ = 0;
  return !entries_.empty();
}

void CubismMotionManager::StopAllMotions()
{
  for (Entry& entry : entries_) Drop(entry);
  entries_.clear();
  current_priority_ = 0;
}
