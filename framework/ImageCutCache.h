#pragma once

#include "engine/Map.h"
#include "framework/ImageCut.h"
#include "framework/Singleton.h"

#include <string>

namespace vlt {

// Every image cut read so far, by file name, kept until the process exits: a file is read at
// most once. Main thread only.
class ImageCutCache : public Singleton<ImageCutCache> {
public:
    // The cut of the file, read now when it is not held yet.
    ImageCut* get(const std::string& fileName);
    // Reads the file into the cache unless it is held already.
    void add(const std::string& fileName);

private:
    engine::Map<std::string, ImageCut*> mCuts;
};

}  // namespace vlt
