// Who made the program and what it is called: the names behind its settings
// key, its user folders, its version strings, its lock and its log.
#pragma once

inline constexpr char16_t kMakerName[] = u"TallimoWorks";
inline constexpr char16_t kProductName[] = u"dorvani_3_trial";
// The maker's and the product's folders, in the form data paths use.
inline constexpr char16_t kMakerAndProduct[] = u"TallimoWorks\\dorvani_3_trial";
// In the user folder: the lock that keeps a second start away and the log.
inline constexpr char kLockFileName[] = "dorvani_3.lock";
inline constexpr char16_t kLogFileName[] = u"dorvani_3.log";
// The product and its edition as the maker's online services know them.
inline constexpr char kProductCode[] = "dorvani_3";
inline constexpr char kProductType[] = "trial";
