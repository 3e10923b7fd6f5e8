#pragma once

#include "engine/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (where the stencil's alpha is above the
// threshold), or only where it does not when inverted. The stencil is held, not a child: it is in
// the clipping node's space, enters and leaves the running scene with it and is not in the draw
// list of the children.
class ClippingNode : public Node {
public:
    ~ClippingNode() override;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return mStencil; }
    virtual void setStencil(Node* stencil);
    // 1 (the default) keeps every drawn pixel of the stencil.
    float getAlphaThreshold() const { return mAlphaThreshold; }
    void setAlphaThreshold(float alphaThreshold) { mAlphaThreshold = alphaThreshold; }
    bool isInverted() const { return mInverted; }
    void setInverted(bool inverted) { mInverted = inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    Node* mStencil = nullptr;
    float mAlphaThreshold = 1;
    bool mInverted = false;
};

}  // namespace engine
