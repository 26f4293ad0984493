/*
 * Keeps a mesh's bones with the vertices and weights each one moves, and blends vertices by bone
 * matrices on the CPU. A skin is created for a fixed number of vertices and bones; influences are
 * then set bone by bone and checked against that vertex count, which lets the skinning loop index
 * its buffers without further tests. The stored declaration gives the stride and the offsets of
 * position and normal, so it has to describe the buffers passed to the update.
 */
#include "platform/d3dx9_skin.h"

#include <cstring>
#include <vector>

HRESULT D3DXCreateSkinInfo(uint32_t vertices, const D3DVERTEXELEMENT9* decl, uint32_t bones, ID3DXSkinInfo** out)
{
  if (!out || !decl) return D3DERR_INVALIDCALL;
  auto* skin = new ID3DXSkinInfo();
  skin->vertices_ = vertices;
  skin->bones_.resize(bones);
  // Bones start with an identity offset, an empty name and no influences.
  for (auto& b : skin->bones_) D3DXMatrixIdentity(&b.offset);
  skin->SetDeclaration(decl);
  *out = skin;
  return S_OK;
}

HRESULT D3DXCreateSkinInfoFVF(uint32_t vertices, uint32_t fvf, uint32_t bones, ID3DXSkinInfo** out)
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  if (!D3DXDeclaratorFromFVF(fvf, decl)) return D3DERR_INVALIDCALL;
  return D3DXCreateSkinInfo(vertices, decl, bones, out);
}

const char* ID3DXSkinInfo::GetBoneName(uint32_t bone) const
{
  // Null means the bone does not exist, while an unnamed bone gives an empty string. The pointer
  // goes stale when the bone is renamed or the skin is destroyed.
  return bone < bones_.size() ? bones_[bone].name.c_str() : nullptr;
}

HRESULT ID3DXSkinInfo::SetBoneName(uint32_t bone, const char* name)
{
  if (bone >= bones_.size() || !name) return D3DERR_INVALIDCALL;
  bones_[bone].name = name;
  return S_OK;
}

const D3DXMATRIX* ID3DXSkinInfo::GetBoneOffsetMatrix(uint32_t bone) const
{
  return bone < bones_.size() ? &bones_[bone].offset : nullptr;
}

HRESULT ID3DXSkinInfo::SetBoneOffsetMatrix(uint32_t bone, const D3DXMATRIX* m)
{
  if (bone >= bones_.size() || !m) return D3DERR_INVALIDCALL;
  bones_[bone].offset = *m;
  return S_OK;
}

uint32_t ID3DXSkinInfo::GetNumBoneInfluences(uint32_t bone) const
{
  return bone < bones_.size() ? uint32_t(bones_[bone].vertices.size()) : 0;
}

HRESULT ID3DXSkinInfo::GetBoneInfluence(uint32_t bone, uint32_t* vertices, float* weights) const
{
  if (bone >= bones_.size()) return D3DERR_INVALIDCALL;
  // Both arrays are the caller's and need room for GetNumBoneInfluences(bone) entries.
  std::copy(bones_[bone].vertices.begin(), bones_[bone].vertices.end(), vertices);
  std::copy(bones_[bone].weights.begin(), bones_[bone].weights.end(), weights);
  return S_OK;
}

HRESULT ID3DXSkinInfo::SetBoneInfluence(uint32_t bone, uint32_t count, const uint32_t* vertices, const float* weights)
{
  if (bone >= bones_.size()) return D3DERR_INVALIDCALL;
  // Every index is checked before anything is stored, so a refused call leaves the bone's old
  // influences as they were. UpdateSkinnedMesh relies on this range. A count of zero empties the
  // bone.
  for (uint32_t i = 0; i < count; ++i)
    if (vertices[i] >= vertices_) return D3DERR_INVALIDCALL;
  bones_[bone].vertices.assign(vertices, vertices + count);
  bones_[bone].weights.assign(weights, weights + count);
  return S_OK;
}

HRESULT ID3DXSkinInfo::GetDeclaration(D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE]) const
{
  std::copy(decl_.begin(), decl_.end(), out);
  return S_OK;
}

HRESULT ID3DXSkinInfo::SetFVF(uint32_t fvf)
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  if (!D3DXDeclaratorFromFVF(fvf, decl)) return D3DERR_INVALIDCALL;
  return SetDeclaration(decl);
}

HRESULT ID3DXSkinInfo::SetDeclaration(const D3DVERTEXELEMENT9* decl)
{
  // The extra element is the end marker, which later lookups in decl_ need in order to stop.
  decl_.assign(decl, decl + D3DXGetDeclLength(decl) + 1);
  // Zero stands for a layout that no FVF code can express; the declaration itself is still kept.
  if (FAILED(D3DXFVFFromDeclarator(decl, &fvf_))) fvf_ = 0;
  return S_OK;
}

HRESULT ID3DXSkinInfo::Clone(ID3DXSkinInfo** out) const
{
  // Fields are copied one by one into a fresh object, so the D3DUnknown base starts as in any new
  // skin, and the vectors share no storage with this one.
  auto* copy = new ID3DXSkinInfo();
  copy->bones_ = bones_;
  copy->decl_ = decl_;
  copy->fvf_ = fvf_;
  copy->vertices_ = vertices_;
  *out = copy;
  return S_OK;
}

HRESULT ID3DXSkinInfo::UpdateSkinnedMesh(const D3DXMATRIX* bone_transforms, const D3DXMATRIX* inverse_transposes,
                                         const void* src, void* dst) const
{
  if (!bone_transforms || !src || !dst) return D3DERR_INVALIDCALL;
  const uint32_t stride = D3DXGetDeclVertexSize(decl_.data(), 0);
  const D3DVERTEXELEMENT9* pos = FindVertexElement(decl_.data(), D3DDECLUSAGE_POSITION, 0);
  const D3DVERTEXELEMENT9* nrm = FindVertexElement(decl_.data(), D3DDECLUSAGE_NORMAL, 0);
  if (!pos || pos->Type != D3DDECLTYPE_FLOAT3) return D3DERR_INVALIDCALL;
  // Normals of another type are not skinned; they stay as copied from the source.
  if (nrm && nrm->Type != D3DDECLTYPE_FLOAT3) nrm = nullptr;
  const auto* in = static_cast<const uint8_t*>(src);
  auto* out = static_cast<uint8_t*>(dst);
  if (in != out) std::memcpy(out, in, size_t(vertices_) * stride);
  // A moved vertex is a sum over its bones: clear it first. Vertices no
  // bone moves keep their place.
  std::vector<bool> moved(vertices_);
  for (const Bone& bone : bones_)
    for (const uint32_t v : bone.vertices) {
      // A vertex may belong to several bones, or be listed twice by one; it needs clearing just
      // once, before any sum begins.
      if (moved[v]) continue;
      moved[v] = true;
      std::memset(out + size_t(v) * stride + pos->Offset, 0, 12);
      if (nrm) std::memset(out + size_t(v) * stride + nrm->Offset, 0, 12);
    }
  // Bone matrices are affine: rows 1-3 turn, row 4 moves. The sums are
  // written out a coordinate at a time, as D3DXMatrixMultiply's are, for
  // the sanitizer build's sake: the same sums in the same order.
  for (size_t b = 0; b < bones_.size(); ++b) {
    const D3DXMATRIX& m = bone_transforms[b];
    // Both matrix arrays are indexed by bone and need one entry per bone. Stored offset matrices
    // are not applied here, so the caller's transforms must already include them.
    const D3DXMATRIX& n = inverse_transposes ? inverse_transposes[b] : m;
    const Bone& bone = bones_[b];
    for (size_t i = 0; i < bone.vertices.size(); ++i) {
      const size_t at = size_t(bone.vertices[i]) * stride;
      const float w = bone.weights[i];
      float p[3], acc[3];
      std::memcpy(p, in + at + pos->Offset, 12);
      std::memcpy(acc, out + at + pos->Offset, 12);
      // For a vertex at x = 2 with weight 0.25 on an unmoved bone and 0.75 on one shifted by 4, x
      // becomes 0.25 * 2 + 0.75 * 6 = 5. Weights are used as given: a total below 1 pulls the
      // vertex towards the origin.
      acc[0] += w * (p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0]);
      acc[1] += w * (p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1]);
      acc[2] += w * (p[0] * m.m[0][2] + p[1] * m.m[1][2] + p[2] * m.m[2][2] + m.m[3][2]);
      std::memcpy(out + at + pos->Offset, acc, 12);
      if (nrm) {
        std::memcpy(p, in + at + nrm->Offset, 12);
        std::memcpy(acc, out + at + nrm->Offset, 12);
        // Row 4 is left out because a direction does not move with the bone's position. The sum is
        // not made unit length again.
        acc[0] += w * (p[0] * n.m[0][0] + p[1] * n.m[1][0] + p[2] * n.m[2][0]);
        acc[1] += w * (p[0] * n.m[0][1] + p[1] * n.m[1][1] + p[2] * n.m[2][1]);
        acc[2] += w * (p[0] * n.m[0][2] + p[1] * n.m[1][2] + p[2] * n.m[2][2]);
        std::memcpy(out + at + nrm->Offset, acc, 12);
      }
    }
  }
  return S_OK;
}
