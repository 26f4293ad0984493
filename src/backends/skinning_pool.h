#pragma once
// The pool of worker threads that skins queued meshes while field maps
// update. Workers only read the queued vertices and matrices and write the
// drawable vertices; a model whose last queued reference a worker drops is
// released later on the main thread, never on the worker.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/win_types.h"

struct D3DMesh;

// Workers for a machine of that many processors: one less, kept in 2..8.
uint32_t skinning_pool_size(uint32_t processors);
// Queues one skinning of `mesh` with its bone matrices as they are now;
// keeps `hold` (the model's reference) until it is done and drops it on the
// main thread. Starts the pool on first use.
void queue_skinning(std::shared_ptr<void> hold, D3DMesh* mesh, std::vector<D3DXMATRIX> bones);
bool skinning_pending();
// Waits until every queued mesh is skinned, then drops the references the
// workers are done with.
void finish_skinning();
// Stops and joins the workers (before the models are released).
void shutdown_skinning();
// The running workers (0 before the first queued mesh and after shutdown).
uint32_t skinning_worker_count();
// Test control: the processor count the pool sizes itself by (0: the machine's).
void set_skinning_processors_for_test(uint32_t processors);
// Moves the mesh's skin source into its drawable mesh by these bone
// matrices (offset × frame, one per bone).
HRESULT skin_mesh(D3DMesh* mesh, const D3DXMATRIX* bones);
