#pragma once

#include "engine/http/HttpError.h"

#include <string>

namespace rb {

// What came back for a request: an error, or the status and the body (at most the request's cap).
struct HttpReply {
    HttpError error = HttpError::None;
    int status = 0;
    std::string body;

    // Arrived in full with status 200.
    bool IsOk() const { return error == HttpError::None && status == 200; }
};

} // namespace rb
