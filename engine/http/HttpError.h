#pragma once

namespace rb {

// Why a request brought no reply. A reply with an HTTP error status is not one of these: it arrives
// with its status, and HttpReply::IsOk tells it apart.
enum class HttpError {
    None,
    Offline,            // forced offline (Reachability), so nothing was sent
    BadRequest,         // a host or path the client refuses to send (control bytes, spaces, no leading '/')
    Network,            // no connection, or it broke off
    TimedOut,           // the whole request took longer than its time-out
    CertificateRefused, // the server's certificate did not verify or was not made out to the host
    TooLarge,           // the reply body went past the request's cap
};

// "timed out" and so on, for logs.
const char* HttpErrorName(HttpError error);

} // namespace rb
