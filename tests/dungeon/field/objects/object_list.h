#pragma once
// Each test starts and ends with an empty scene object list and no tween
// tracks, and a plain object whose operations it can count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/field/objects/scene_object.h"
#include "dungeon/field/objects/tween_tracks.h"

inline void ClearScene()
{
  ferrow::tween_tracks().clear();
  ferrow::scene_objects().clear();
}

class SceneListTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearScene(); }
  void TearDown() override { ClearScene(); }
};

// A plain object that records the one-shot actions reaching it.
class ProbeObject : public ferrow::CObject {
 public:
  void ClearAnimation() override { calls.push_back("clear"); }
  void PlayAnimation(const char* name, bool loop, double start) override
  {
    calls.push_back(std::string("play ") + name + (loop ? " loop " : " once ") + std::to_string(start));
  }
  void SaveCamera() override { calls.push_back("save"); }
  void RestoreCamera() override { calls.push_back("restore"); }
  void Draw(int pass, int layer) override
  {
    calls.push_back("draw " + std::to_string(pass) + " " + std::to_string(layer));
  }

  std::vector<std::string> calls;
};

// A listed probe with an empty track.
inline std::shared_ptr<ProbeObject> ListedProbe(ferrow::TweenTrack** track = nullptr)
{
  auto probe = std::make_shared<ProbeObject>();
  ferrow::scene_objects().push_back(probe);
  ferrow::tween_tracks().push_back({});
  ferrow::tween_tracks().back().object = probe;
  if (track) *track = &ferrow::tween_tracks().back();
  return probe;
}

inline ferrow::TweenKey Key(int32_t type, double start, double duration = 0.0)
{
  ferrow::TweenKey key;
  key.type = type;
  key.start = start;
  key.duration = duration;
  return key;
}
