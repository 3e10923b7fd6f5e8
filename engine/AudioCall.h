#pragma once

#include <ostream>
#include <string>

namespace engine {

// One call made to an audio engine of the stand-in, as tests read it back. Fields a call does
// not use keep their defaults.
struct AudioCall {
    std::string operation;  // the method's name, e.g. "play2d", "setVolume", "preloadEffect"
    int id = -1;            // the audio ID the call took or returned
    std::string file;
    bool loop = false;
    float value = 0.0f;     // volume or seconds

    bool operator==(const AudioCall& other) const {
        return operation == other.operation && id == other.id && file == other.file &&
               loop == other.loop && value == other.value;
    }
    bool operator!=(const AudioCall& other) const { return !(*this == other); }

    friend std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
        return out << call.operation << "(id=" << call.id << ", file=\"" << call.file
                   << "\", loop=" << call.loop << ", value=" << call.value << ")";
    }
};

}  // namespace engine
