/*
 * Keeps the one list of live models, steps them at a limited rate and deletes released ones late.
 * Models enter and leave through the hooks set in Get, and a released model moves from models_ to
 * release_, where EndFrame counts it down.
 */
#include "script/live2d/live2d_manager.h"

#include <algorithm>

#include "script/live2d/lapp_allocator.h"
#include "script/live2d/lapp_model.h"

namespace {

LAppLive2DManager*& Singleton()
{
  static LAppLive2DManager* manager = nullptr;
  return manager;
}

constexpr double kUpdatePeriod = 0.002;

}  // namespace

LAppLive2DManager* LAppLive2DManager::Get()
{
  if (Singleton()) return Singleton();
  Singleton() = new LAppLive2DManager;
  LAppModel::registry.join = [](LAppModel* model) { Singleton()->Add(model); };
  LAppModel::registry.leave = [](LAppModel* model) { Singleton()->Forget(model); };
  return Singleton();
}

LAppLive2DManager* LAppLive2DManager::Instance() { return Singleton(); }

void LAppLive2DManager::Destroy()
{
  // The pointer and the hooks are cleared only after the delete, because the leave hook reaches
  // the manager through Singleton().
  delete Singleton();
  Singleton() = nullptr;
  LAppModel::registry = {};
}

LAppLive2DManager::~LAppLive2DManager()
{
  ReleaseAllModels();
  while (!release_.empty()) {
    LAppModel* model = release_.back().model;
    // The entry goes before the delete, since Forget may edit release_ meanwhile.
    release_.pop_back();
    delete model;
  }
}

void LAppLive2DManager::Forget(LAppModel* model)
{
  models_.erase(std::remove(models_.begin(), models_.end(), model), models_.end());
  release_.erase(
      std::remove_if(release_.begin(), release_.end(), [&](const ReleaseEntry& entry) { return entry.model == model; }),
      release_.end());
}

void LAppLive2DManager::UpdateAll(double seconds)
{
  Live2DClock* clock = Live2DUpdateClock();
  if (!clock || seconds == 0) return;
  clock->accumulated += seconds * clock->speed;
  if (clock->accumulated < kUpdatePeriod) return;
  LAppModel::frame_time = float(clock->accumulated);
  // Walks a copy, so a change to models_ during an update does not upset the loop.
  for (LAppModel* model : std::vector<LAppModel*>(models_))
    if (model->IsReady()) model->Update();
  clock->accumulated = 0;
}

void LAppLive2DManager::ReleaseAllModels()
{
  for (LAppModel* model : models_) {
    model->released = 1;
    release_.push_back({model, 2});
  }
  models_.clear();
}

void LAppLive2DManager::ReleaseModel(LAppModel* model)
{
  const auto it = std::find(models_.begin(), models_.end(), model);
  if (it != models_.end()) {
    models_.erase(it);
    model->released = 1;
    release_.push_back({model, 2});
    return;
  }
  const bool waiting =
      std::any_of(release_.begin(), release_.end(), [&](const ReleaseEntry& entry) { return entry.model == model; });
  // A model already waiting is left to EndFrame, which avoids deleting it twice.
  if (!waiting) delete model;
}

void LAppLive2DManager::EndFrame()
{
  std::vector<LAppModel*> done;
  for (ReleaseEntry& entry : release_)
    if (--entry.count < 1) done.push_back(entry.model);
  // Deletion waits until the count is done because Forget erases from release_. An entry made with
  // 2 drops to 1 at the first call and to 0 at the second, when its model is deleted.
  for (LAppModel* model : done) delete model;
}
