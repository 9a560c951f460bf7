#pragma once
// Values shared by the HTTP client and server.
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    int status = 0;        // the HTTP status; 0 when no reply came
    std::string text;      // the reply body
    bool isError = false;  // an HTTP error status (400 and above) or a transport failure
    std::string error;     // what went wrong; empty unless isError
};

}  // namespace engine
