#include "foundation/user_folder.h"

#include "foundation/resource_paths.h"

std::u16string user_folder_root() { return user_root_folder(1); }
