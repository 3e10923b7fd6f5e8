#include "framework/ImageCut.h"

#include "engine/FileUtils.h"
#include "framework/ImageCutCache.h"
#include "framework/StringUtils.h"

#include <sstream>

namespace vlt {

namespace {

constexpr int kSkippedLines = 3;

// Field index of a comma-separated line, read like atoi; a missing field reads 0.
float field(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() ? static_cast<float>(StringUtils::toInt(fields[index])) : 0.0f;
}

}  // namespace

ImageCut* ImageCut::create(const std::string& fileName) {
    auto* cut = new ImageCut();
    return engine::finishCreate(cut, cut->init(fileName));
}

ImageCut* ImageCut::createFromCache(const std::string& fileName) {
    return ImageCutCache::getInstance().get(fileName);
}

ImageCut::~ImageCut() = default;

bool ImageCut::init(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    parse(files->getStringFromFile(files->fullPathForFilename(fileName)));
    return true;
}

void ImageCut::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i < kSkippedLines; ++i) {
        if (!std::getline(lines, line))
            return;
    }
    if (!std::getline(lines, line))
        return;
    const int count = StringUtils::toInt(line);
    // The count only bounds the loop: nothing is sized from it, and the text may end first.
    for (int i = 0; i < count && std::getline(lines, line); ++i) {
        const std::vector<std::string> fields = StringUtils::split(line, ',');
        mRects.emplace_back(field(fields, 0), field(fields, 1), field(fields, 2), field(fields, 3));
    }
}

engine::Rect ImageCut::getData(int index) const {
    if (index < 0 || index >= getCount())
        return engine::Rect::ZERO;
    return mRects[static_cast<size_t>(index)];
}

}  // namespace vlt
