// Markup texts of labels and windows ("<br>", "<color=r,g,b>" runs), which come from the text
// table and from server notices.
#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "framework/MultiLineLabel.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::scratchFolder();
    vlt::MultiLineLabel* label = vlt::MultiLineLabel::create(
        fuzzing::text(data, size), "scmarugo.ttf", 20, 30, engine::TextHAlignment::CENTER);
    if (label != nullptr) {
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        label->getContentSize();
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
