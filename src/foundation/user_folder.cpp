#include "foundation/user_folder.h"

#include "foundation/resource_paths.h"
#include "platform/product_identity.h"

// The trailing '/' this returns is what lets user_log_file_path append the file name directly.
std::u16string user_folder_root() { return user_root_folder(1); }

std::u16string user_log_file_path() { return user_folder_root() + kLogFileName; }
