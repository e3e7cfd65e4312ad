#pragma once

#include "engine/http/HttpReply.h"
#include "engine/http/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rb {

class Component;

// The HTTPS client. Requests run one after another on a worker thread; each reply is handed to its
// callback on the main thread, in a frame after the one that asked, and only while the component that
// asked still exists. Everything here is called from the main thread.
class Http {
public:
    // The engine's instance: replies are delivered at the start of each frame (before Start), and
    // Engine::Reset drops every request.
    static Http& Instance();

    Http();
    ~Http(); // stops the request in flight and joins the worker
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Certificates to trust, as a PEM file; empty (the default) trusts the system's store.
    void SetCaFile(std::string path);

    // Sends a GET. `done` gets the reply unless `owner` has been destroyed by then. While forced
    // offline (Reachability::SetForcedOffline) nothing is sent and `done` gets HttpError::Offline.
    void Get(HttpRequest request, Component& owner, std::function<void(const HttpReply&)> done);
    // Calls back every request that has ended, and times out the ones past their time-out.
    void DeliverReplies();
    // Forgets every request: none of them calls back.
    void CancelAll();
    // Requests asked for whose callback has not run yet.
    int PendingCount() const;

    // Percent-escapes everything but letters, digits and "-._~", for a value in a query.
    static std::string EscapeQueryValue(std::string_view value);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace rb
