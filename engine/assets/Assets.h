#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Read-only game content under the content folder (scenes, prefabs, images, strings).
// Paths are relative to it and use "/"; they may not climb out of it.
class Assets {
public:
    // RIDDLEBOX_CONTENT in the environment, else the folder the build was made from.
    static const std::filesystem::path& ContentRoot();
    static void SetContentRoot(std::filesystem::path root);

    // The file for a content path, or empty when the path is absolute or climbs out with "..".
    static std::filesystem::path Resolve(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    static bool ReadText(std::string_view relativePath, std::string& out, std::string& error);
    static bool ReadBytes(std::string_view relativePath, std::vector<uint8_t>& out, std::string& error);
    // File stems (relative, without extension) of every file with this extension below a folder.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // Dropping unused assets: everything here is loaded on demand and freed with its users.
    static void UnloadUnusedAssets() {}
};

} // namespace rb
