#pragma once

// The blend factors of the drawing API, under their usual names, for the blend functions that
// sprites and streaks store.
inline constexpr unsigned int GL_ZERO = 0;
inline constexpr unsigned int GL_ONE = 1;
inline constexpr unsigned int GL_SRC_COLOR = 0x0300;
inline constexpr unsigned int GL_ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr unsigned int GL_SRC_ALPHA = 0x0302;
inline constexpr unsigned int GL_ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr unsigned int GL_DST_ALPHA = 0x0304;
inline constexpr unsigned int GL_ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr unsigned int GL_DST_COLOR = 0x0306;
inline constexpr unsigned int GL_ONE_MINUS_DST_COLOR = 0x0307;

namespace engine {

// How a node's colour is combined with what is already drawn: source and destination factors.
struct BlendFunc {
    unsigned int src = GL_ONE;
    unsigned int dst = GL_ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Source alpha, one: what is drawn brightens what lies below.
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};

}  // namespace engine
