#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tools/game-server/DeadlineStream.h"

namespace {

using game_server::DeadlineStream;
using namespace std::chrono_literals;

// A connected pair of sockets: the client's end, and the server's, which the stream reads.
class DeadlineStreamTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
    void TearDown() override {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(ends[0], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The bytes the client sent that the server's socket still holds, unread.
    int unread() const {
        int held = -1;
        ::ioctl(ends[1], FIONREAD, &held);
        return held;
    }

    int ends[2] = {-1, -1};
};

// The library reads the request line and the headers a byte at a time: the stream takes what
// the socket holds a buffer at a time, so that a request costs a few calls, not one per byte.
TEST_F(DeadlineStreamTest, ReadsTheSocketABufferAtATime) {
    DeadlineStream stream(ends[1], DeadlineStream::Clock::now() + 10s, 2000ms);
    const std::string request =
        "POST /debug/api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5000\r\n\r\n" +
        std::string(5000, 'a');
    send(request);

    char byte = 0;
    ASSERT_EQ(stream.read(&byte, 1), 1);
    EXPECT_EQ(byte, 'P');
    EXPECT_EQ(unread(), static_cast<int>(request.size() - DeadlineStream::kBufferBytes))
        << "one read takes a whole buffer from the socket";
    // What the buffer holds is handed out without the socket, and a larger read takes the rest
    // of it at once.
    std::string received(1, byte);
    char chunk[2 * DeadlineStream::kBufferBytes];
    const ssize_t rest = stream.read(chunk, sizeof chunk);
    ASSERT_EQ(rest, static_cast<ssize_t>(DeadlineStream::kBufferBytes - 1));
    received.append(chunk, static_cast<size_t>(rest));
    while (received.size() < request.size()) {
        const ssize_t got = stream.read(chunk, sizeof chunk);
        ASSERT_GT(got, 0);
        received.append(chunk, static_cast<size_t>(got));
    }
    EXPECT_EQ(received, request);
    EXPECT_EQ(unread(), 0);
}

}  // namespace
