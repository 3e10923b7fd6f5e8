#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace game_server {

// A connection's socket whose reads end at the request's deadline and whose every wait ends at
// the idle limit. Reads take what the socket holds, up to a buffer at a time, and hand it out as
// the library asks (a byte at a time for the request line and headers); no call blocks but the
// wait.
class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;
    // The most one read takes from the socket.
    static constexpr size_t kBufferBytes = 4096;

    DeadlineStream(int fd, Clock::time_point deadline, std::chrono::milliseconds idle)
        : mFd(fd), mDeadline(deadline), mIdle(idle) {}

    // Waits until the socket is ready for the poll events, for at most the time; false when it
    // is not.
    static bool waitFor(int fd, short events, std::chrono::milliseconds wait);
    // The time from now to the moment, in whole milliseconds.
    static std::chrono::milliseconds until(Clock::time_point end);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return mFd; }

private:
    // Waits until the socket is ready (reading: within the deadline too), then makes the call,
    // which does not block; waits again when it finds nothing to take or no room after all.
    template <class Call>
    ssize_t transfer(short events, Call call) const;

    int mFd;
    Clock::time_point mDeadline;
    std::chrono::milliseconds mIdle;
    char mBuffer[kBufferBytes];
    size_t mBufferStart = 0;
    size_t mBufferEnd = 0;
};

}  // namespace game_server
