// A snapshot file as the thumbnail reader and the renumbering read it: the
// block located, checked for slot 7 (both versions), cut out and inserted.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/log.h"
#include "system_menus/save/snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  logging_enabled = 0;
  if (ReadSnapshotBlock(data, size, 7, 932, true)) {
    const std::vector<uint8_t> image = CutSnapshotBlock(data, size);
    InsertSnapshotBlock(image.data(), image.size(), 8, u"title", true);
  }
  std::u16string title(size / 2, u'\0');
  if (!title.empty()) std::memcpy(title.data(), data, title.size() * 2);
  CleanSnapshotTitle(title);
  return 0;
}
