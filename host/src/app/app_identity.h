#pragma once

#include <string_view>

namespace ivra {

inline constexpr std::string_view kProductName = "Ivra";
inline constexpr std::string_view kProductVersion = "1.0.1";
inline constexpr std::string_view kProductDescription = "Workspace pessoal de estudos";
// Names the data folder and keys the single-instance lock.
inline constexpr std::string_view kApplicationId = "app.ivra.workspace";
// The program name the system and WebKitWebDriver (its browserName) know the program by.
inline constexpr std::string_view kProgramName = "ivra";

}  // namespace ivra
