#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ivra::platform {

// The file name a download offered by the page is saved under: the last part of the name the
// page suggested, with control characters replaced; "download" when nothing usable is left (an
// empty name, "." or "..", or one that would be hidden).
std::string safe_download_name(std::string_view suggested);

// `folder / name`, or, when that is taken, the same name with " (2)", " (3)", ... before its
// extension; an empty path when even " (999)" is taken.
std::filesystem::path unused_path(const std::filesystem::path& folder, const std::string& name);

}  // namespace ivra::platform
