/*
 * Plain text constants, inline so that all source files including the header share one definition;
 * the file version is written with dots, the product version with commas.
 */
#pragma once
// The program's version record.

namespace veskel_version {
inline constexpr const char* kFileVersion = "1.0.0.1";
inline constexpr const char* kCompanyName = "";
inline constexpr const char* kFileDescription = "Veskel MFC Application";
inline constexpr const char* kInternalName = "Veskel";
inline constexpr const char* kLegalTrademarks = "";
inline constexpr const char* kOriginalFilename = "Veskel.EXE";
inline constexpr const char* kProductName = "Veskel Application";
inline constexpr const char* kProductVersion = "1, 0, 0, 1";
}  // namespace veskel_version
