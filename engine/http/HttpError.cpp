/*
 * Turns an HttpError into fixed text; the strings are literals, so the returned pointer stays
 * valid.
 */
#include "engine/http/HttpError.h"

namespace rb {

const char* HttpErrorName(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "no error";
    case HttpError::Offline:
        return "offline";
    case HttpError::BadRequest:
        return "bad request";
    case HttpError::Network:
        return "network error";
    case HttpError::TimedOut:
        return "timed out";
    case HttpError::CertificateRefused:
        return "certificate refused";
    case HttpError::TooLarge:
        return "reply too large";
    }
    // Reached only by a value that is no enumerator, such as one cast from a number.
    return "unknown";
}

} // namespace rb
