/*
 * Maps content paths to files below one root folder, then reads or lists them. Exists, ReadBytes
 * and List begin with Resolve, and ReadText goes through ReadBytes, so one path rule covers them
 * all; an empty resolved path means the path was refused. The root is shared by the whole process,
 * chosen on first use and replaceable through SetContentRoot.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rb {

namespace {
std::filesystem::path& Root() {
    // The initialiser runs once, on the first call, so later changes to the environment variable
    // have no effect. A variable set to nothing counts as unset.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("RIDDLEBOX_CONTENT"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(RIDDLEBOX_CONTENT_DIR);
    }();
    return root;
}
} // namespace

const std::filesystem::path& Assets::ContentRoot() { return Root(); }
void Assets::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

std::filesystem::path Assets::Resolve(std::string_view relativePath) {
    std::filesystem::path rel(relativePath);
    if (rel.empty() || rel.is_absolute()) return {};
    // Whole components are compared, so "a/../b" is refused even though it would stay inside,
    // while a file named "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return {};
    return Root() / rel;
}

bool Assets::Exists(std::string_view relativePath) {
    std::filesystem::path p = Resolve(relativePath);
    std::error_code ec;
    // The error_code overload makes a failed query count as false instead of throwing.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

bool Assets::ReadText(std::string_view relativePath, std::string& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadBytes(relativePath, bytes, error)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool Assets::ReadBytes(std::string_view relativePath, std::vector<uint8_t>& out, std::string& error) {
    std::filesystem::path p = Resolve(relativePath);
    if (p.empty()) {
        error = "content path \"" + std::string(relativePath) + "\" is not inside the content folder";
        return false;
    }
    // Binary mode keeps line endings as stored, which holds for ReadText too.
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        error = "cannot open content file \"" + std::string(relativePath) + "\"";
        return false;
    }
    // Stream buffer iterators copy every byte, whereas formatted input would skip whitespace.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    std::filesystem::path base = Resolve(folder);
    std::error_code ec;
    if (base.empty() || !std::filesystem::is_directory(base, ec)) return names;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // extension() includes the dot, so the caller must pass ".json" rather than "json".
        if (!it->is_regular_file() || it->path().extension() != extension) continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), base, ec);
        // Only the last extension goes, and the generic form uses "/" on every platform:
        // "ui/menu.json" is listed as "ui/menu".
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace rb
