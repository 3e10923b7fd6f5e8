/*
 * Keeps a stencil node alive by its own reference and passes the scene lifecycle on to it by hand,
 * since it is not among the children that Node handles.
 */
#include "engine/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return finishCreate(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return finishCreate(node, node->init(stencil));
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() { setStencil(nullptr); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == mStencil) return;
    // Retained before the old stencil is released, in case the old one holds the last other
    // reference to it.
    if (stencil != nullptr) stencil->retain();
    if (mStencil != nullptr) {
        if (mStencil->isRunning()) mStencil->onExit();
        mStencil->release();
    }
    mStencil = stencil;
    // A stencil set while the node is running has missed onEnter(), so it gets it here.
    if (mStencil != nullptr && isRunning() && !mStencil->isRunning()) mStencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (mStencil != nullptr && !mStencil->isRunning()) mStencil->onEnter();
}

void ClippingNode::onExit() {
    if (mStencil != nullptr && mStencil->isRunning()) mStencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (mStencil != nullptr) mStencil->cleanup();
    Node::cleanup();
}

}  // namespace engine
