#pragma once
// Enumeration of a model file's data objects in the shape the loaders call:
// a file object that registers templates, an enumeration over the top-level
// objects of bytes in memory, and data objects with type, name, locked data
// and children. Data objects share their document with the enumeration.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/d3d9.h"
#include "platform/xfile_format.h"

using GUID = xfile::Guid;

constexpr HRESULT D3DXFERR_BADOBJECT = D3D_HR(0x88760384);
constexpr HRESULT D3DXFERR_PARSEERROR = D3D_HR(0x88760390);
constexpr HRESULT D3DXFERR_BADDATAREFERENCE = D3D_HR(0x88760392);
constexpr HRESULT D3DXFERR_NOMOREOBJECTS = D3D_HR(0x88760393);

// Identifiers of the standard templates the loaders test for.
extern const GUID TID_D3DRMMesh;
extern const GUID TID_D3DRMFrame;
extern const GUID TID_D3DRMMaterial;
extern const GUID TID_D3DRMMeshMaterialList;

enum : uint32_t { D3DXF_FILELOAD_FROMMEMORY = 2 };
struct D3DXF_FILELOADMEMORY {
  const void* lpMemory;
  size_t dSize;
};

class ID3DXFileData : public D3DUnknown {
 public:
  HRESULT GetType(GUID* type) const;
  // The name copied with its NUL into `name` (when given); `size` gets the length with NUL.
  HRESULT GetName(char* name, size_t* size) const;
  HRESULT Lock(size_t* size, const void** data);
  HRESULT Unlock();
  HRESULT GetChildren(size_t* count) const;
  HRESULT GetChild(size_t index, ID3DXFileData** out);
  BOOL IsReference() const;
  const xfile::Node& node() const { return *node_; }

 private:
  friend class ID3DXFileEnumObject;
  ID3DXFileData(std::shared_ptr<const xfile::Document> doc, const xfile::Node* node) : doc_(std::move(doc)), node_(node)
  {
  }
  std::shared_ptr<const xfile::Document> doc_;
  const xfile::Node* node_;  // the target for a resolved reference
};

class ID3DXFileEnumObject : public D3DUnknown {
 public:
  HRESULT GetChildren(size_t* count) const;
  HRESULT GetChild(size_t index, ID3DXFileData** out);
  static ID3DXFileData* data_of(const std::shared_ptr<const xfile::Document>& doc, const xfile::Node* node);

 private:
  friend class ID3DXFile;
  explicit ID3DXFileEnumObject(std::shared_ptr<const xfile::Document> doc) : doc_(std::move(doc)) {}
  std::shared_ptr<const xfile::Document> doc_;
};

class ID3DXFile : public D3DUnknown {
 public:
  HRESULT RegisterTemplates(const void* text, size_t size);
  // `source` is a D3DXF_FILELOADMEMORY; files are read into memory first.
  HRESULT CreateEnumObject(const void* source, uint32_t options, ID3DXFileEnumObject** out);
  xfile::TemplateRegistry& templates() { return templates_; }

 private:
  friend HRESULT D3DXFileCreate(ID3DXFile** out);
  ID3DXFile() = default;
  xfile::TemplateRegistry templates_;
};

HRESULT D3DXFileCreate(ID3DXFile** out);
