/*
 * Parses a model file held in memory into an xfile::Document and hands out objects that walk its
 * node tree. ID3DXFile collects templates and parses, the enumeration lists top-level nodes, and
 * data objects lead on to their children. Templates have to be registered before CreateEnumObject,
 * because the parse uses the registry as it stands at that moment. The enumeration and its data
 * objects share ownership of the document, so their raw node pointers stay valid while one of them
 * lives.
 */
#include "platform/d3dx9_xfile.h"

#include <cstring>

namespace {

GUID guid_of(const char* text)
{
  GUID g;
  xfile::parse_guid(text, &g);
  return g;
}

}  // namespace

const GUID TID_D3DRMMesh = guid_of("3D82AB44-62DA-11CF-AB39-0020AF71E433");
const GUID TID_D3DRMFrame = guid_of("3D82AB46-62DA-11CF-AB39-0020AF71E433");
const GUID TID_D3DRMMaterial = guid_of("3D82AB4D-62DA-11CF-AB39-0020AF71E433");
const GUID TID_D3DRMMeshMaterialList = guid_of("F6F23F42-7686-11CF-8F52-0040333594A3");

HRESULT D3DXFileCreate(ID3DXFile** out)
{
  if (!out) return D3DERR_INVALIDCALL;
  *out = new ID3DXFile();
  return S_OK;
}

HRESULT ID3DXFile::RegisterTemplates(const void* text, size_t size)
{
  std::string error;
  return templates_.add_text(static_cast<const uint8_t*>(text), size, &error) ? S_OK : D3DXFERR_PARSEERROR;
}

HRESULT ID3DXFile::CreateEnumObject(const void* source, uint32_t options, ID3DXFileEnumObject** out)
{
  if (!source || !out || options != D3DXF_FILELOAD_FROMMEMORY) return D3DERR_INVALIDCALL;
  const auto* memory = static_cast<const D3DXF_FILELOADMEMORY*>(source);
  auto doc = std::make_shared<xfile::Document>();
  std::string error;
  if (!xfile::parse(static_cast<const uint8_t*>(memory->lpMemory), memory->dSize, templates_, doc.get(), &error))
    return D3DXFERR_PARSEERROR;
  *out = new ID3DXFileEnumObject(std::move(doc));
  return S_OK;
}

HRESULT ID3DXFileEnumObject::GetChildren(size_t* count) const
{
  *count = doc_->objects.size();
  return S_OK;
}

ID3DXFileData* ID3DXFileEnumObject::data_of(const std::shared_ptr<const xfile::Document>& doc, const xfile::Node* node)
{
  return new ID3DXFileData(doc, node);
}

HRESULT ID3DXFileEnumObject::GetChild(size_t index, ID3DXFileData** out)
{
  if (index >= doc_->objects.size()) return D3DXFERR_NOMOREOBJECTS;
  *out = data_of(doc_, doc_->objects[index].get());
  return S_OK;
}

HRESULT ID3DXFileData::GetType(GUID* type) const
{
  *type = node_->type_guid;
  return S_OK;
}

HRESULT ID3DXFileData::GetName(char* name, size_t* size) const
{
  if (!size) return D3DERR_INVALIDCALL;
  // The size counts the NUL: a node named "Box" needs 4, and a buffer of 3 is refused with *size
  // left as it was. A null name skips the copy, so a caller can ask for the size first.
  const size_t needed = node_->name.size() + 1;
  if (name) {
    if (*size < needed) return D3DERR_INVALIDCALL;
    std::memcpy(name, node_->name.c_str(), needed);
  }
  *size = needed;
  return S_OK;
}

HRESULT ID3DXFileData::Lock(size_t* size, const void** data)
{
  // A resolved reference reads the data of its target, an unresolved one that of its own node. The
  // pointer handed out leads into the shared document; nothing is copied.
  const xfile::Node& n = node_->reference && node_->target ? *node_->target : *node_;
  *size = n.data.size();
  *data = n.data.data();
  return S_OK;
}

// Lock takes no lock and allocates nothing, so there is nothing to give back.
HRESULT ID3DXFileData::Unlock() { return S_OK; }

HRESULT ID3DXFileData::GetChildren(size_t* count) const
{
  const xfile::Node& n = node_->reference && node_->target ? *node_->target : *node_;
  *count = n.children.size();
  return S_OK;
}

HRESULT ID3DXFileData::GetChild(size_t index, ID3DXFileData** out)
{
  const xfile::Node& n = node_->reference && node_->target ? *node_->target : *node_;
  if (index >= n.children.size()) return D3DXFERR_NOMOREOBJECTS;
  const xfile::Node* child = n.children[index].get();
  // A resolved reference is passed on as the reference node itself, not as its target, so the
  // caller can still tell through IsReference.
  if (child->reference && !child->target) return D3DXFERR_BADDATAREFERENCE;
  *out = ID3DXFileEnumObject::data_of(doc_, child);
  return S_OK;
}

BOOL ID3DXFileData::IsReference() const { return node_->reference ? TRUE : FALSE; }
