/*
 * Reads a cut file at the first request for its name and answers the held object at later ones.
 */
#include "framework/ImageCutCache.h"

namespace vlt {

ImageCut* ImageCutCache::get(const std::string& fileName) {
    if (!mCuts.contains(fileName))
        add(fileName);
    return mCuts.at(fileName);
}

void ImageCutCache::add(const std::string& fileName) {
    if (mCuts.contains(fileName))
        return;
    if (ImageCut* cut = ImageCut::create(fileName))
        mCuts.insert(fileName, cut);
}

}  // namespace vlt
