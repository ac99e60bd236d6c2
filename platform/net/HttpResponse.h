// What one HTTP GET (or file read) came back with, as the game sees it. A plain value: no curl
// type, no headers.
#pragma once

#include <string>

namespace net {

struct HttpResponse {
    // No usable answer: bad address, refused, unreadable file, or past a limit (too large, too
    // slow, too many redirects); errorText names which.
    bool networkError = false;
    bool httpError = false; // an answer with a 4xx or 5xx status
    long status = 0;        // the HTTP status; 0 for a file address or without an answer
    std::string errorText;  // set with either error
    std::string body;       // as received, also for an HTTP error

    bool Failed() const { return networkError || httpError; }
};

} // namespace net
