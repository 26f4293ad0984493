#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "backends/skinning_pool.h"
#include "stand_in.h"

namespace {

std::map<D3DMesh*, std::vector<float>>& written()
{
  static std::map<D3DMesh*, std::vector<float>> w;
  return w;
}

}  // namespace

std::vector<float>& stand_in_vertices(D3DMesh* mesh) { return written().at(mesh); }

namespace {

// A reference of the model for one queued skinning, as the model code hands it.
std::shared_ptr<void> held(D3DObject* object)
{
  object->AddRef();
  return std::shared_ptr<void>(object, [](void* o) { static_cast<D3DObject*>(o)->Release(); });
}

TEST(SkinningPoolThreads, QueueFinishAndShutdownWithoutRaces)
{
  constexpr int kMeshes = 24;
  // Meshes are only addresses to the pool; their storage never moves.
  std::vector<D3DMesh*> meshes;
  for (int i = 0; i < kMeshes; ++i) {
    meshes.push_back(reinterpret_cast<D3DMesh*>(uintptr_t(0x1000 + 64 * i)));
    written()[meshes.back()].assign(500, 0.0f);
  }
  auto* object = new D3DObject();
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < kMeshes; ++i) {
      std::vector<D3DXMATRIX> bones(4);
      for (auto& b : bones) b.m[3][0] = float(round);
      queue_skinning(held(object), meshes[size_t(i)], std::move(bones));
      // The same mesh again before the workers ran: one job, the newer bones.
      if (i % 5 == 0) {
        std::vector<D3DXMATRIX> again(4);
        for (auto& b : again) b.m[3][0] = float(round);
        queue_skinning(held(object), meshes[size_t(i)], std::move(again));
      }
    }
    EXPECT_TRUE(skinning_pending());
    finish_skinning();
    EXPECT_FALSE(skinning_pending());
    EXPECT_EQ(object->refs, 1);
    for (D3DMesh* m : meshes) EXPECT_EQ(written()[m][7], float(round) + 7.0f);
  }
  EXPECT_EQ(skinning_worker_count(), 3u);
  shutdown_skinning();
  EXPECT_EQ(skinning_worker_count(), 0u);
  // A pool that was shut down starts again on the next queued mesh.
  queue_skinning(held(object), meshes[0], std::vector<D3DXMATRIX>(4));
  EXPECT_EQ(skinning_worker_count(), 3u);
  shutdown_skinning();
  EXPECT_EQ(object->Release(), 0);
}

}  // namespace
