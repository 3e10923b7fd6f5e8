#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the layer's opacity. Full-screen unless
// given a size.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

protected:
    LayerColor() = default;
};

}  // namespace engine
