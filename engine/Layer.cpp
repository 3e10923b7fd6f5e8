/*
 * Creates a node whose content size is read from the director's window size once, at init.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return finishCreate(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
