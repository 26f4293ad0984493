/*
 * Turns pattern texts into lists of timed steps and plays them on a layer. SetAnimationText builds
 * the steps, PlayAnimation rewinds a pattern and draws its waits, and StepAnimationPattern adds up
 * the step times to find the one that the elapsed time falls in. A frame step shows its page, a
 * wait leaves the last page standing, and a branch hands over to another pattern through
 * PlayAnimation.
 */
#include "script/scene/anime_patterns.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "foundation/random.h"
#include "script/scene/picture_commands.h"
#include "script/scene/picture_pages.h"
#include "script/scene/scene_objects.h"

namespace {

constexpr double kFirstFrameTime = 0.1;
// A branch needs a length above zero: with none, no elapsed time could fall inside it and the
// steps after it would be chosen instead.
constexpr double kBranchTime = 0.1;

// A cursor over the pattern text. It keeps a reference, so the text must outlive it. Peek and Next
// lower the case, while Names returns pattern names as written.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}
  bool Done() const { return at_ >= text_.size(); }
  char Peek() const { return Done() ? '\0' : char(std::tolower(static_cast<unsigned char>(text_[at_]))); }
  char Next() { return Done() ? '\0' : char(std::tolower(static_cast<unsigned char>(text_[at_++]))); }
  void SkipBlanks()
  {
    while (!Done() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Number(int32_t& out)
  {
    SkipBlanks();
    size_t end = at_;
    while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
    if (end == at_) return false;
    // Nine digits at most are converted, so the value fits an int32_t; the cursor still passes the
    // whole run of digits.
    out = int32_t(std::strtol(text_.substr(at_, std::min<size_t>(end - at_, 9)).c_str(), nullptr, 10));
    at_ = end;
    return true;
  }
  bool Take(char c)
  {
    SkipBlanks();
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // The names up to the closing bracket, separated by commas, trimmed.
  std::vector<std::string> Names()
  {
    std::vector<std::string> names;
    const size_t close = text_.find(']', at_);
    const std::string list = text_.substr(at_, close == std::string::npos ? std::string::npos : close - at_);
    at_ = close == std::string::npos ? text_.size() : close + 1;
    size_t start = 0;
    while (start <= list.size()) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      std::string name = list.substr(start, comma - start);
      // For a name of blanks alone, npos erases everything here, npos + 1 wraps to 0 below, and
      // the empty name is dropped.
      name.erase(0, name.find_first_not_of(" \t"));
      name.erase(name.find_last_not_of(" \t") + 1);
      if (!name.empty()) names.push_back(name);
      start = comma + 1;
    }
    return names;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

AnimationStep FrameStep(int32_t page, double time)
{
  AnimationStep step;
  step.kind = AnimationStep::Frame;
  step.page = page;
  step.time = time;
  return step;
}

void ReadPages(Reader& in, AnimationPattern& pattern, double frame_time)
{
  do {
    int32_t page = 0;
    if (!in.Number(page)) return;
    pattern.push_back(FrameStep(page, frame_time));
    int32_t last = 0;
    // The continue still evaluates the loop condition, so a comma after a single page is read.
    // "3-1,5" yields the pages 3, 2, 1, 5.
    if (!in.Take('-') || !in.Number(last)) continue;
    for (int32_t p = page; p != last;) {
      p += last > p ? 1 : -1;
      pattern.push_back(FrameStep(p, frame_time));
    }
  } while (in.Take(','));
}

void ReadWait(Reader& in, AnimationPattern& pattern, double& minimum, double& maximum)
{
  int32_t n = 0;
  // The bounds belong to the caller and last through one text, so a missing first number keeps the
  // earlier minimum: "w100" and then "w-300" waits 0.1 to 0.3 seconds. The midpoint, here 0.2,
  // stands until PlayAnimation draws a time.
  if (in.Number(n)) minimum = n / 1000.0;
  maximum = minimum;
  int32_t m = 0;
  if (in.Take('-') && in.Number(m)) maximum = m / 1000.0;
  AnimationStep step;
  step.kind = AnimationStep::Wait;
  step.minimum = minimum;
  step.maximum = maximum;
  step.time = step.chosen = (minimum + maximum) / 2;
  pattern.push_back(step);
}

void ReadBranch(Reader& in, AnimationPattern& pattern)
{
  if (!in.Take('[')) return;
  std::vector<std::string> names = in.Names();
  // Neighbouring branches merge: "a[x]a[y]" becomes one step that chooses between x and y.
  // Otherwise the first would always fire before the second was reached.
  if (!pattern.empty() && pattern.back().kind == AnimationStep::Branch && !pattern.back().names.empty()) {
    pattern.back().names.insert(pattern.back().names.end(), names.begin(), names.end());
    return;
  }
  AnimationStep step;
  step.kind = AnimationStep::Branch;
  step.time = kBranchTime;
  step.names = std::move(names);
  pattern.push_back(std::move(step));
}

double StepTime(const AnimationStep& step) { return step.kind == AnimationStep::Wait ? step.chosen : step.time; }

}  // namespace

void SetAnimationText(const std::u16string& layer_name, const std::string& pattern_name, const std::string& text)
{
  CLayer* layer = FindLayer(LayerOrCurrent(layer_name));
  if (!layer) return;
  AnimationPattern& pattern = layer->patterns[pattern_name];
  double frame_time = kFirstFrameTime, minimum = 0, maximum = 0;
  Reader in(text);
  while (!in.Done()) {
    switch (in.Next()) {
      case 's': {
        int32_t n = 0;
        if (in.Number(n)) frame_time = n / 1000.0;
        break;
      }
      case 'p':
        ReadPages(in, pattern, frame_time);
        break;
      case 'w':
        ReadWait(in, pattern, minimum, maximum);
        break;
      case 'a':
        ReadBranch(in, pattern);
        break;
      default:
        break;
    }
  }
}

void PlayAnimation(CLayer& layer, const std::string& pattern_name)
{
  layer.pattern_name = pattern_name;
  // Parsed pages are never negative, so -1 makes the first frame step apply its page even if that
  // page was showing before.
  layer.pattern_frame = -1;
  layer.pattern_elapsed = 0;
  // Waits are drawn once per start, so the step boundaries stay put while the pattern plays.
  for (AnimationStep& step : layer.patterns[pattern_name])
    if (step.kind == AnimationStep::Wait) step.chosen = random_float_range(float(step.minimum), float(step.maximum));
}

void StepAnimationPattern(CLayer& layer, double step)
{
  if (layer.pattern_name.empty()) return;
  const AnimationPattern& pattern = layer.patterns[layer.pattern_name];
  if (pattern.empty()) return;
  double total = 0;
  for (const AnimationStep& s : pattern) total += StepTime(s);
  layer.pattern_elapsed = std::min(layer.pattern_elapsed + step, total);
  const AnimationStep* current = &pattern.back();
  double end = 0;
  for (const AnimationStep& s : pattern) {
    end += StepTime(s);
    // With two frames of 0.1 seconds, an elapsed time of 0.15 selects the second. At the total of
    // 0.2 no step matches and the last one stays current.
    if (layer.pattern_elapsed < end) {
      current = &s;
      break;
    }
  }
  if (current->kind == AnimationStep::Frame) {
    if (current->page == layer.pattern_frame) return;
    layer.pattern_frame = current->page;
    ApplyAnimePage(layer, current->page);
  } else if (current->kind == AnimationStep::Branch && !current->names.empty()) {
    // The branch fires as soon as it becomes current, without waiting out its time. PlayAnimation
    // sets the elapsed time to 0, so time already spent is not carried into the next pattern.
    const std::string next = current->names[size_t(random_int(0, int32_t(current->names.size()) - 1))];
    PlayAnimation(layer, next);
  }
}
