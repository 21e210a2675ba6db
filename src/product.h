#pragma once
// What identifies the product. Each of these is written here once.
#include "version.h"

namespace orvelle::product {

inline constexpr wchar_t kName[] = L"Orvelle";
inline constexpr wchar_t kMaker[] = L"Tamsel Software";
inline constexpr wchar_t kDescription[] = L"Automatische Webseitenüberwachung";
// The settings store's section below the maker's name.
inline constexpr wchar_t kSettingsSection[] = L"Orvelle";
// The maker's web presence: the reserved .example domain, so nothing reaches a stranger.
inline constexpr wchar_t kMakerHost[] = L"www.tamsel.example";
inline constexpr wchar_t kSupportMail[] = L"support@tamsel.example";

inline constexpr int kVersionMajor = ORVELLE_VERSION_MAJOR;
inline constexpr int kVersionMinor = ORVELLE_VERSION_MINOR;
inline constexpr int kVersionRevision = ORVELLE_VERSION_REVISION;

}  // namespace orvelle::product
