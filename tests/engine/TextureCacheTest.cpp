/*
 * Checks image size reading from raw header bytes, and the texture cache that loads pictures by
 * name. The header tests build small PNG and JPEG beginnings in memory, with no pixel data, and
 * feed them to the reader. The cache tests cover direct loads, placeholders and asynchronous
 * loads, where frames have to be run before an answer for a picture not yet held arrives.
 */
#include "engine/Director.h"
#include "engine/ImageHeader.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Texture2D;
using engine::TextureCache;

namespace {

// Builds the first 29 bytes of a PNG: an 8-byte signature, the 4-byte chunk length, the IHDR tag,
// then 13 bytes of chunk data. The checksum and pixels are left out. Explicit lengths are needed
// where the literals contain zero bytes, which would otherwise end the string early.
std::string pngHeader(unsigned int width, unsigned int height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width goes first, then height, each as four bytes with the highest first: 1280 becomes 00 00
    // 05 00.
    for (unsigned int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// A JPEG start: SOI, an APP0 segment of 16 bytes, then the given segments.
std::string jpegWith(const std::string& segments) {
    // The segment length 0x0010 counts its own two bytes but not the marker, so 2 bytes of SOI, 2
    // of marker and 16 of segment make the 20 given here.
    return std::string("\xff\xd8\xff\xe0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20) + segments;
}

// A start-of-frame segment with that marker, height and width.
std::string startOfFrame(unsigned char marker, int height, int width) {
    std::string bytes("\xff", 1);
    bytes += static_cast<char>(marker);
    // Length 0x0011 is 17: two bytes for itself, one for the sample precision of 8, four for the
    // sizes and the ten zeros added at the end.
    bytes += std::string("\x00\x11\x08", 3);
    // JPEG stores height before width, the reverse of PNG, in two bytes each: 800 becomes 03 20.
    // Values above 65535 would lose their upper bits.
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xff);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xff);
    bytes += std::string(10, '\0');
    return bytes;
}

// One input for the size reader. The width and height are compared only when readable is true.
struct HeaderCase {
    const char* name;
    std::string bytes;
    bool readable;
    int width;
    int height;
};

}  // namespace

TEST(ImageHeaderTest, ReadsSizesFromPngAndJpegHeaders) {
    // Marker 0xc4 lies among the start-of-frame numbers but introduces a table, so the reader has
    // to step over it by its length of 4 instead of taking a size from it.
    const std::string huffmanTable = std::string("\xff\xc4\x00\x04\x00\x00", 6);
    // Sides are unequal in the readable rows, so swapped width and height would show. The PNG cut
    // to 20 bytes ends right after the width, leaving no height to read.
    const std::vector<HeaderCase> cases = {
        {"png", pngHeader(720, 1280), true, 720, 1280},
        {"baseline jpeg", jpegWith(startOfFrame(0xc0, 30, 40)), true, 40, 30},
        {"progressive jpeg", jpegWith(startOfFrame(0xc2, 600, 800)), true, 800, 600},
        {"jpeg with a table before the frame", jpegWith(huffmanTable + startOfFrame(0xc0, 5, 7)),
         true, 7, 5},
        {"png cut short", pngHeader(10, 10).substr(0, 20), false, 0, 0},
        {"jpeg without a frame", jpegWith(std::string("\xff\xd9", 2)), false, 0, 0},
        {"png of zero width", pngHeader(0, 10), false, 0, 0},
        {"text", "not a picture at all", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = engine::readImageSize(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        // Fatal, since an empty optional must not be dereferenced below. A mismatch therefore ends
        // the test and skips the remaining rows.
        ASSERT_EQ(size.has_value(), c.readable);
        if (!c.readable) continue;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

class TextureCacheTest : public testing_support::DrawingTest {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, AddImageReadsTheSizeOnceAndRemoveForgetsIt) {
    Texture2D* texture = cache()->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 128);
    EXPECT_EQ(texture->getPixelsHigh(), 64);
    EXPECT_FALSE(texture->isPlaceholder());
    // The same pointer shows that the second call returned the held texture instead of making
    // another.
    EXPECT_EQ(cache()->addImage("sheet.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey("sheet.png"), texture);

    cache()->removeTextureForKey("sheet.png");
    EXPECT_EQ(cache()->getTextureForKey("sheet.png"), nullptr);
    // Also requires that the cache held nothing else when the test began.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingPictureIsNullUnlessPlaceholdersAreOn) {
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->addImage("ss_animation_lengths.tsv"), nullptr);

    TextureCache::setPlaceholdersForMissingArt(true);
    Texture2D* placeholder = cache()->addImage("missing.png");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isPlaceholder());
    EXPECT_EQ(placeholder->getContentSize(),
              engine::Size(engine::PLACEHOLDER_PICTURE_SIZE, engine::PLACEHOLDER_PICTURE_SIZE));
}

TEST_F(TextureCacheTest, AsyncLoadAnswersInALaterFrameOnce) {
    std::vector<Texture2D*> answers;
    cache()->addImageAsync("sheet.png", [&](Texture2D* texture) { answers.push_back(texture); });
    // The callback must not run inside the call when the texture is not held yet; it waits for a
    // later frame.
    EXPECT_TRUE(answers.empty());

    runFrames(3);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->getPixelsWide(), 128);
    // The answer is the very texture the cache now holds under that name.
    EXPECT_EQ(cache()->getTextureForKey("sheet.png"), answers[0]);
}

TEST_F(TextureCacheTest, AsyncLoadNeverAnswersInsideTheFrameOfTheRequest) {
    std::vector<unsigned int> answerFrames;
    // Asked from a frame's posted functions, where an answer posted at once would still fit.
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->performFunctionInMainThread([&] {
        const unsigned int requestFrame = director->getTotalFrames();
        // The frame number is captured by value because the enclosing function has returned by the
        // time the answer comes. The vector and director outlive the frames run below, so
        // references do for them.
        cache()->addImageAsync("picture.png", [&, requestFrame](Texture2D*) {
            answerFrames.push_back(director->getTotalFrames() - requestFrame);
        });
    });
    runFrames(4);
    ASSERT_EQ(answerFrames.size(), 1u);
    // A difference of zero would mean the answer came in the frame that asked.
    EXPECT_GT(answerFrames[0], 0u);
}

// A held texture is the exception to the waiting rule: the callback runs before addImageAsync
// returns, so no frames are run here.
TEST_F(TextureCacheTest, AsyncLoadOfAHeldTextureAnswersAtOnce) {
    Texture2D* held = cache()->addImage("picture.png");
    Texture2D* answer = nullptr;
    cache()->addImageAsync("picture.png", [&](Texture2D* texture) { answer = texture; });
    EXPECT_EQ(answer, held);
}

TEST_F(TextureCacheTest, AsyncLoadOfAMissingFileAnswersNull) {
    int calls = 0;
    // A non-null marker that is never dereferenced; it lets the last check tell an answer of null
    // from no answer at all.
    Texture2D* answer = reinterpret_cast<Texture2D*>(1);
    cache()->addImageAsync("missing.png", [&](Texture2D* texture) {
        ++calls;
        answer = texture;
    });
    EXPECT_EQ(calls, 0);
    runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, nullptr);
}
