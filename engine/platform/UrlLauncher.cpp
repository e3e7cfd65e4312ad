/*
 * Logs each requested address and keeps the latest in one process-wide string for LastOpened to
 * return.
 */
#include "engine/platform/UrlLauncher.h"

#include "engine/log/Log.h"

namespace rb {

namespace {
std::string lastOpened;
} // namespace

void UrlLauncher::Open(std::string_view url) {
    lastOpened = url;
    Log::Info("open url: {}", url);
}

const std::string& UrlLauncher::LastOpened() { return lastOpened; }

} // namespace rb
