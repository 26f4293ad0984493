/*
 * Reads a character's settings from a JSON document and answers questions about it by index or
 * group name. The constructor parses once and keeps pointers to the main nodes, and the getters
 * walk down from those through Element, Motion, Expression and GroupIds. Wrong types and bad
 * indexes mostly end in an empty string, a zero count or a fallback number instead of an error, so
 * callers need to know each fallback.
 */
#include "script/live2d/model_setting_json.h"

#include <cmath>

#include "foundation/log.h"
#include "platform/live2d_json.h"

namespace {

// A value that is not an array counts as empty, so a loop up to this count does nothing.
int32_t SizeOf(const picojson::value* value)
{
  if (const picojson::array* list = JsonArray(value)) return int32_t(list->size());
  return 0;
}

// The result points into the parsed document and is owned by it. An index below zero or past the
// end gives null.
const picojson::value* Element(const picojson::value* value, int32_t index)
{
  const picojson::array* list = JsonArray(value);
  if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
  return &(*list)[size_t(index)];
}

std::string TextOf(const picojson::value* value) { return JsonTextOr(value, ""); }

// Every element of the list as a number, `fallback` where one is not.
void Numbers(const picojson::value* list, float fallback, std::vector<float>& out)
{
  out.clear();
  const picojson::array* items = JsonArray(list);
  // A bad element still takes its place, so weights and timers stay lined up by position. With
  // fallback 1, the list 0.5, "x", 2 becomes 0.5, 1, 2.
  for (size_t i = 0; items && i < items->size(); ++i) out.push_back(float(JsonNumberOr(&(*items)[i], fallback)));
}

// Unlike Numbers, this drops elements of the wrong type, and those after them move up: "a", 3, "b"
// gives two texts, with "b" at index 1.
size_t Texts(const picojson::value* list, std::vector<std::string>& out)
{
  out.clear();
  const picojson::array* items = JsonArray(list);
  for (size_t i = 0; items && i < items->size(); ++i)
    if ((*items)[i].is<std::string>()) out.push_back((*items)[i].get<std::string>());
  return out.size();
}

}  // namespace

ModelSettingJsonEx::ModelSettingJsonEx(const void* bytes, size_t size)
{
  if (!bytes || !JsonParse(bytes, size, document_)) {
    // Whatever a failed parse left behind is thrown away, so no half-read document remains.
    document_ = picojson::value();
    debug_log("%s", "[CSM][E][CubismJsonHolder] Invalid Json document.\n");
    return;
  }
  valid_ = true;
  const picojson::value* files = JsonMember(&document_, "FileReferences");
  // These nodes point inside document_, so it must not be changed or replaced once they are set.
  nodes_[Groups] = JsonMember(&document_, "Groups");
  nodes_[Moc] = JsonMember(files, "Moc");
  nodes_[Motions] = JsonMember(files, "Motions");
  nodes_[DisplayInfo] = JsonMember(files, "DisplayInfo");
  nodes_[Expressions] = JsonMember(files, "Expressions");
  nodes_[Textures] = JsonMember(files, "Textures");
  nodes_[Physics] = JsonMember(files, "Physics");
  nodes_[Pose] = JsonMember(files, "Pose");
  nodes_[Layout] = JsonMember(files, "Layout");
  nodes_[HitAreas] = JsonMember(&document_, "HitAreas");
}

std::string ModelSettingJsonEx::GetModelFileName() const { return TextOf(nodes_[Moc]); }
int32_t ModelSettingJsonEx::GetTextureCount() const { return SizeOf(nodes_[Textures]); }

// Only the first texture is looked at. "tex/a/0.png" gives "tex/a", without the last slash, and a
// name with no slash gives an empty string.
std::string ModelSettingJsonEx::GetTextureDirectory() const
{
  const std::string first = GetTextureFileName(0);
  const size_t slash = first.rfind('/');
  return slash == std::string::npos ? std::string() : first.substr(0, slash);
}

std::string ModelSettingJsonEx::GetTextureFileName(int32_t index) const
{
  return TextOf(Element(nodes_[Textures], index));
}

int32_t ModelSettingJsonEx::GetHitAreasCount() const { return SizeOf(nodes_[HitAreas]); }

std::string ModelSettingJsonEx::GetHitAreaId(int32_t index) const
{
  return TextOf(JsonMember(Element(nodes_[HitAreas], index), "Id"));
}

std::string ModelSettingJsonEx::GetHitAreaName(int32_t index) const
{
  return TextOf(JsonMember(Element(nodes_[HitAreas], index), "Name"));
}

float ModelSettingJsonEx::GetHitAreaNumber(int32_t index, const char* key, float fallback) const
{
  return float(JsonNumberOr(JsonMember(Element(nodes_[HitAreas], index), key), fallback));
}

std::string ModelSettingJsonEx::GetPhysicsFileName() const { return TextOf(nodes_[Physics]); }
std::string ModelSettingJsonEx::GetPoseFileName() const { return TextOf(nodes_[Pose]); }
std::string ModelSettingJsonEx::GetDisplayInfoFileName() const { return TextOf(nodes_[DisplayInfo]); }
int32_t ModelSettingJsonEx::GetExpressionCount() const { return SizeOf(nodes_[Expressions]); }

const picojson::value* ModelSettingJsonEx::Expression(int32_t index) const
{
  return Element(nodes_[Expressions], index);
}

std::string ModelSettingJsonEx::GetExpressionName(int32_t index) const
{
  return TextOf(JsonMember(Expression(index), "Name"));
}

std::string ModelSettingJsonEx::GetExpressionFileName(int32_t index) const
{
  return TextOf(JsonMember(Expression(index), "File"));
}

int32_t ModelSettingJsonEx::GetMotionGroupCount() const
{
  const picojson::value* motions = nodes_[Motions];
  // Motions is an object keyed by group name, not an array, so its size is the number of groups.
  return motions && motions->is<picojson::object>() ? int32_t(motions->get<picojson::object>().size()) : 0;
}

std::string ModelSettingJsonEx::GetMotionGroupName(int32_t index) const
{
  const picojson::value* motions = nodes_[Motions];
  if (!motions || !motions->is<picojson::object>() || index < 0) return {};
  // Counts index down to zero while walking the object. picojson keeps its keys sorted, so the
  // order is that of the names and not of the document: with "Tap" written before "Idle", index 0
  // is "Idle". An index past the end falls through to an empty name.
  for (const auto& [name, value] : motions->get<picojson::object>())
    if (index-- == 0) return name;
  return {};
}

int32_t ModelSettingJsonEx::GetMotionCount(const std::string& group) const
{
  return SizeOf(JsonMember(nodes_[Motions], group.c_str()));
}

const picojson::value* ModelSettingJsonEx::Motion(const std::string& group, int32_t index) const
{
  return Element(JsonMember(nodes_[Motions], group.c_str()), index);
}

std::string ModelSettingJsonEx::GetMotionFileName(const std::string& group, int32_t index) const
{
  return TextOf(JsonMember(Motion(group, index), "File"));
}

std::string ModelSettingJsonEx::GetMotionSoundFileName(const std::string& group, int32_t index) const
{
  return TextOf(JsonMember(Motion(group, index), "Sound"));
}

float ModelSettingJsonEx::GetMotionFadeInTimeValue(const std::string& group, int32_t index) const
{
  // The fallback of -1 lets a caller tell a missing time from a real fade of 0 seconds.
  return float(JsonNumberOr(JsonMember(Motion(group, index), "FadeInTime"), -1.0));
}

float ModelSettingJsonEx::GetMotionFadeOutTimeValue(const std::string& group, int32_t index) const
{
  return float(JsonNumberOr(JsonMember(Motion(group, index), "FadeOutTime"), -1.0));
}

std::string ModelSettingJsonEx::GetUserDataFile() const
{
  // This node is not among the stored ones, so it is looked up from the root on each call.
  return TextOf(JsonMember(JsonMember(&document_, "FileReferences"), "UserData"));
}

bool ModelSettingJsonEx::GetLayoutMap(std::map<std::string, float>& layout) const
{
  const picojson::value* node = nodes_[Layout];
  if (!node || !node->is<picojson::object>()) return false;
  for (const auto& [key, value] : node->get<picojson::object>()) {
    double number = 0;
    // Entries are merged into the caller's map: keys already there stay unless the document has a
    // number for them, and values that are not numbers are skipped. The result is true for any
    // layout object, even one that adds nothing.
    if (JsonNumber(&value, number)) layout[key] = float(number);
  }
  return true;
}

const picojson::value* ModelSettingJsonEx::GroupIds(const char* name) const
{
  const picojson::array* groups = JsonArray(nodes_[Groups]);
  for (size_t i = 0; groups && i < groups->size(); ++i) {
    const picojson::value* group_name = JsonMember(&(*groups)[i], "Name");
    // The first group with the name decides, even if it has no Ids; a later group of the same name
    // is not looked at.
    if (group_name && group_name->is<std::string>() && group_name->get<std::string>() == name)
      return JsonMember(&(*groups)[i], "Ids");
  }
  return nullptr;
}

int32_t ModelSettingJsonEx::GetEyeBlinkParameterCount() const { return SizeOf(GroupIds("EyeBlink")); }
std::string ModelSettingJsonEx::GetEyeBlinkParameterId(int32_t index) const
{
  // The group search runs again for each call, so reading all ids by index repeats it every time.
  return TextOf(Element(GroupIds("EyeBlink"), index));
}
int32_t ModelSettingJsonEx::GetLipSyncParameterCount() const { return SizeOf(GroupIds("LipSync")); }
std::string ModelSettingJsonEx::GetLipSyncParameterId(int32_t index) const
{
  return TextOf(Element(GroupIds("LipSync"), index));
}

size_t ModelSettingJsonEx::GetMotionLipIds(const std::string& group, int32_t index, std::vector<std::string>& ids) const
{
  return Texts(JsonMember(Motion(group, index), "LipId"), ids);
}

void ModelSettingJsonEx::GetMotionLipWeights(const std::string& group, int32_t index, std::vector<float>& weights) const
{
  // An id without a usable weight counts in full. The list may be shorter than the ids, and
  // LAppModel::Update also takes 1 past its end.
  Numbers(JsonMember(Motion(group, index), "LipWeight"), 1.0f, weights);
}

void ModelSettingJsonEx::GetMotionLipTimers(const std::string& group, int32_t index, std::vector<float>& timers) const
{
  // LAppModel::Update reads a negative timer as a window with no end, so -1 leaves the lip
  // open-ended.
  Numbers(JsonMember(Motion(group, index), "LipTimer"), -1.0f, timers);
}

size_t ModelSettingJsonEx::GetExpressionLipIds(int32_t index, std::vector<std::string>& ids) const
{
  return Texts(JsonMember(Expression(index), "LipId"), ids);
}

void ModelSettingJsonEx::GetExpressionLipWeights(int32_t index, std::vector<float>& weights) const
{
  Numbers(JsonMember(Expression(index), "LipWeight"), 1.0f, weights);
}

void ModelSettingJsonEx::GetExpressionLipTimers(int32_t index, std::vector<float>& timers) const
{
  Numbers(JsonMember(Expression(index), "LipTimer"), -1.0f, timers);
}

int32_t ModelSettingJsonEx::GetMotionJumpIndex(const std::string& group, int32_t index) const
{
  double jump = -1;
  // Only whole numbers from -1 to 1e9 pass, which keeps the cast to int32_t in range. 4 gives 4,
  // while 2.5 or -3 gives -1, which ChooseNextMotion takes as no jump.
  if (!JsonNumber(JsonMember(Motion(group, index), "JumpIndex"), jump) || jump != std::trunc(jump) || jump < -1 ||
      jump > 1e9)
    return -1;
  return int32_t(jump);
}

float ModelSettingJsonEx::GetMotionEndDelay(const std::string& group, int32_t index) const
{
  // A negative delay is returned as it stands; ChooseNextMotion raises it to 0.
  return float(JsonNumberOr(JsonMember(Motion(group, index), "EndDelay"), 0.0));
}

float ModelSettingJsonEx::GetMotionBreathWeight(const std::string& group, int32_t index) const
{
  return float(JsonNumberOr(JsonMember(Motion(group, index), "BreathWeight"), 1.0));
}

std::string ModelSettingJsonEx::GetMotionMemo(const std::string& group) const
{
  // The memo is read from the group's first motion and stands for the whole group.
  return TextOf(JsonMember(Motion(group, 0), "Memo"));
}

int32_t ModelSettingJsonEx::GetExpressionPartsNo(int32_t index) const
{
  double part = 0;
  // Accepts whole numbers that fit in a byte: 12 gives 12, while 256, 3.5 and a missing value all
  // give 0. A caller therefore cannot tell an explicit 0 from a rejected one.
  if (!JsonNumber(JsonMember(Expression(index), "PartsNo"), part) || part != std::trunc(part) || part < 0 || part > 255)
    return 0;
  return int32_t(part);
}
