/*
 * Sets up colour, opacity and size for a plain coloured layer. The shorter forms funnel into the
 * initWithColor that takes an explicit size; leaving out the size means the window size, and
 * leaving out the colour means fully transparent black.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call stays on the base version; a virtual init() would come back to
    // LayerColor::init() and recurse without end. It also sets the window size, so setContentSize
    // has to come later.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

}  // namespace engine
