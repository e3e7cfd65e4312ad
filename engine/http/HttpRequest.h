#pragma once

#include <cstddef>
#include <string>

namespace rb {

// An HTTPS GET. Only HTTPS is spoken, redirects are not followed, and the server's certificate and
// host name are always verified.
struct HttpRequest {
    std::string host; // "counters.example.com"; the certificate must be made out to this name
    int port = 443;
    // Path and query, already escaped ("/counters?id=a,b"); see Http::EscapeQueryValue.
    std::string path = "/";
    // For the whole request, from the call to the last byte of the reply.
    float timeout = 5;
    size_t maxReplyBytes = 16 * 1024;
};

} // namespace rb
