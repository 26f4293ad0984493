#pragma once
// One running game per user: the first instance holds an exclusive lock on a
// file in the user folder for as long as it runs.
#include <filesystem>

// True when this process now holds the lock (or held it already); false
// while another process holds it.
bool claim_single_instance(const std::filesystem::path& lock_file);
