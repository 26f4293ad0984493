/*
 * Skins meshes on worker threads that share one locked table of jobs. queue_skinning stores at
 * most one waiting job per mesh and starts the workers when there are none. A worker takes a job,
 * calls skin_mesh with the lock released, then moves the job's reference to a finished list.
 * finish_skinning waits until the queue and the running set are both empty, then drops that list.
 * After shutdown_skinning the next queued mesh starts the workers again.
 */
#include "backends/skinning_pool.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "foundation/system_info.h"

namespace {

struct Job {
  std::shared_ptr<void> hold;  // the model's reference, dropped on the main thread
  std::vector<D3DXMATRIX> bones;
};

struct Pool {
  std::mutex lock;
  std::condition_variable work;  // a job was queued, or stop
  std::condition_variable done;  // a job ended
  std::map<D3DMesh*, Job> queue;
  std::set<D3DMesh*> in_progress;
  std::vector<std::shared_ptr<void>> finished;  // references to drop on the main thread
  std::vector<std::thread> workers;
  bool stop = false;
  bool pending = false;
  uint32_t processors_for_test = 0;

  // A program that ends without shutting the pool down still joins it.
  ~Pool()
  {
    {
      std::lock_guard guard(lock);
      stop = true;
    }
    work.notify_all();
    for (std::thread& t : workers) t.join();
  }
};

Pool& pool()
{
  static Pool p;
  return p;
}

void worker_main()
{
  Pool& p = pool();
  std::unique_lock lock(p.lock);
  for (;;) {
    // Passes over meshes that another worker is skinning, so no mesh is written by two workers at
    // once. Such a job needs no extra wake-up: the worker on that mesh searches the queue again
    // when it ends.
    auto it =
        std::find_if(p.queue.begin(), p.queue.end(), [&](const auto& e) { return !p.in_progress.count(e.first); });
    if (it == p.queue.end()) {
      // Tested only when there is nothing to take, so jobs still queued at a stop are skinned
      // first.
      if (p.stop) return;
      p.work.wait(lock);
      continue;
    }
    D3DMesh* mesh = it->first;
    Job job = std::move(it->second);
    p.queue.erase(it);
    p.in_progress.insert(mesh);
    lock.unlock();
    skin_mesh(mesh, job.bones.data());
    lock.lock();
    // Both changes happen under one lock, so finish_skinning can't see an idle pool before the
    // reference is in the list.
    p.in_progress.erase(mesh);
    p.finished.push_back(std::move(job.hold));
    p.done.notify_all();
  }
}

// Drops the finished jobs' references; main thread only.
void release_finished()
{
  Pool& p = pool();
  std::vector<std::shared_ptr<void>> finished;
  {
    std::lock_guard lock(p.lock);
    finished.swap(p.finished);
  }
}

}  // namespace

uint32_t skinning_pool_size(uint32_t processors)
{
  // Raising 0 to 1 keeps the subtraction from wrapping. 1 gives 0, then 2; 6 gives 5; 16 gives 15,
  // then 8.
  const uint32_t n = std::max(processors, 1u) - 1;
  return std::clamp(n, 2u, 8u);
}

void queue_skinning(std::shared_ptr<void> hold, D3DMesh* mesh, std::vector<D3DXMATRIX> bones)
{
  Pool& p = pool();
  // Declared outside the lock's scope, so a destructor set off by dropping the old reference runs
  // with the lock released.
  std::shared_ptr<void> replaced;
  {
    std::lock_guard lock(p.lock);
    Job job{std::move(hold), std::move(bones)};
    const auto it = p.queue.find(mesh);
    if (it != p.queue.end()) {
      // The newer matrices win; the older job's reference goes.
      replaced = std::move(it->second.hold);
      it->second = std::move(job);
    } else {
      p.queue.emplace(mesh, std::move(job));
    }
    p.stop = false;
    p.pending = true;
    if (p.workers.empty()) {
      const uint32_t processors =
          p.processors_for_test ? p.processors_for_test : ReportSystemInformation().logical_processors;
      for (uint32_t i = 0, n = skinning_pool_size(processors); i < n; ++i) p.workers.emplace_back(worker_main);
    }
  }
  p.work.notify_one();
}

bool skinning_pending() { return pool().pending; }

void finish_skinning()
{
  Pool& p = pool();
  {
    std::unique_lock lock(p.lock);
    p.done.wait(lock, [&] { return p.queue.empty() && p.in_progress.empty(); });
    p.pending = false;
  }
  release_finished();
}

void shutdown_skinning()
{
  Pool& p = pool();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(p.lock);
    p.stop = true;
    // The threads are joined from a local list without the lock, which they need in order to
    // finish.
    workers.swap(p.workers);
  }
  p.work.notify_all();
  for (std::thread& t : workers) t.join();
  release_finished();
  std::lock_guard lock(p.lock);
  p.pending = false;
}

uint32_t skinning_worker_count()
{
  std::lock_guard lock(pool().lock);
  return uint32_t(pool().workers.size());
}

void set_skinning_processors_for_test(uint32_t processors)
{
  std::lock_guard lock(pool().lock);
  pool().processors_for_test = processors;
}
