#pragma once
// Skin information of a mesh: its bones, each with a name, an offset matrix
// and the vertices it moves with their weights, and the software skinning
// that moves positions and normals by the bones' matrices.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/d3dx9_mesh.h"

class ID3DXSkinInfo : public D3DUnknown {
 public:
  uint32_t GetNumBones() const { return uint32_t(bones_.size()); }
  const char* GetBoneName(uint32_t bone) const;
  HRESULT SetBoneName(uint32_t bone, const char* name);
  const D3DXMATRIX* GetBoneOffsetMatrix(uint32_t bone) const;
  HRESULT SetBoneOffsetMatrix(uint32_t bone, const D3DXMATRIX* m);
  uint32_t GetNumBoneInfluences(uint32_t bone) const;
  HRESULT GetBoneInfluence(uint32_t bone, uint32_t* vertices, float* weights) const;
  HRESULT SetBoneInfluence(uint32_t bone, uint32_t count, const uint32_t* vertices, const float* weights);
  uint32_t GetFVF() const { return fvf_; }
  HRESULT GetDeclaration(D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE]) const;
  HRESULT SetFVF(uint32_t fvf);
  HRESULT SetDeclaration(const D3DVERTEXELEMENT9* decl);
  HRESULT Clone(ID3DXSkinInfo** out) const;
  // dst = Σ weight × (src vertex × bone matrix) for positions and normals
  // (normals by the inverse transposes when given, else by the matrices);
  // every other element is copied. Both buffers have the skin's layout.
  HRESULT UpdateSkinnedMesh(const D3DXMATRIX* bone_transforms, const D3DXMATRIX* inverse_transposes, const void* src,
                            void* dst) const;

 private:
  friend HRESULT D3DXCreateSkinInfo(uint32_t, const D3DVERTEXELEMENT9*, uint32_t, ID3DXSkinInfo**);
  ID3DXSkinInfo() = default;
  struct Bone {
    std::string name;
    D3DXMATRIX offset;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
  };
  std::vector<Bone> bones_;
  std::vector<D3DVERTEXELEMENT9> decl_;
  uint32_t fvf_ = 0;
  uint32_t vertices_ = 0;
};

HRESULT D3DXCreateSkinInfo(uint32_t vertices, const D3DVERTEXELEMENT9* decl, uint32_t bones, ID3DXSkinInfo** out);
HRESULT D3DXCreateSkinInfoFVF(uint32_t vertices, uint32_t fvf, uint32_t bones, ID3DXSkinInfo** out);
