#pragma once
// The list of live characters, their paced update, and the models waiting
// to be deleted a few frames after a release.
#include <cstddef>
#include <cstdint>
#include <vector>

class LAppModel;

class LAppLive2DManager {
 public:
  static LAppLive2DManager* Get();       // made on first use
  static LAppLive2DManager* Instance();  // null until made
  static void Destroy();

  const std::vector<LAppModel*>& Models() const { return models_; }
  void Add(LAppModel* model) { models_.push_back(model); }
  // A model its scene let go of leaves the live list and waits two frames
  // for deletion; one the manager does not hold is deleted now.
  void ReleaseModel(LAppModel* model);
  // A model deleted by its owner leaves both lists.
  void Forget(LAppModel* model);
  // Adds the seconds times the clock's speed; once 2 ms have gathered,
  // every ready model updates with all of it.
  void UpdateAll(double seconds);
  // Every live model is marked released and waits two frames for deletion.
  void ReleaseAllModels();
  // The end of a drawn frame: counts the waiting models down, deleting those
  // whose count runs out.
  void EndFrame();
  size_t WaitingForRelease() const { return release_.size(); }

 private:
  struct ReleaseEntry {
    LAppModel* model;
    int32_t count;
  };
  LAppLive2DManager() = default;
  ~LAppLive2DManager();
  std::vector<LAppModel*> models_;
  std::vector<ReleaseEntry> release_;
};
