#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

#include <string>
#include <vector>

namespace vlt {

// The rectangles of a character picture, read from its cut file ("ch%07d.imgcut"): three lines
// that are skipped, the number of rectangles, then one "x,y,width,height" line each. Reading
// never fails: a missing file gives no rectangles, a missing number reads 0, and the list ends
// with the text when the file holds fewer lines than it announces.
class ImageCut : public engine::Ref {
public:
    static ImageCut* create(const std::string& fileName);
    // The cached cut of the file, read on first use; the cache keeps it alive.
    static ImageCut* createFromCache(const std::string& fileName);

    ~ImageCut() override;
    virtual bool init(const std::string& fileName);

    int getCount() const { return static_cast<int>(mRects.size()); }
    // The rectangle at index; a zero rectangle for an index outside the list.
    engine::Rect getData(int index) const;

protected:
    ImageCut() = default;

private:
    void parse(const std::string& text);

    std::vector<engine::Rect> mRects;
};

}  // namespace vlt
