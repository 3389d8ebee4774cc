// The process layer on pipes: a message is one whole line, and a break ends
// a wait for input however it falls against the wait.
#include "process/streams.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "process/message.hpp"

namespace wwl {
namespace {

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) {
            read_end = fds[0];
            write_end = fds[1];
        }
    }
    ~Pipe() {
        close(read_end);
        close(write_end);
    }
};

TEST(ErrorMessage, IsOneLineAfterThePrefix) {
    Pipe p;
    ASSERT_GE(p.read_end, 0);
    write_error_message(p.write_end, {"cannot read ", "log.adi", ": ", "No such file"});
    close(p.write_end);
    p.write_end = -1;
    std::string got;
    char buffer[256];
    for (IoResult r = read_stream(p.read_end, buffer, sizeof buffer); r.status == IoStatus::done;
         r = read_stream(p.read_end, buffer, sizeof buffer))
        got.append(buffer, r.bytes);
    EXPECT_EQ(got, "wwlocator: cannot read log.adi: No such file\n");
}

class BreakWhileReading : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GE(pipe_.read_end, 0);
        // Nothing comes: a read of it waits until the break.
        fcntl(pipe_.read_end, F_SETFL, fcntl(pipe_.read_end, F_GETFL) | O_NONBLOCK);
        catch_break_signal();
    }
    void TearDown() override {
        take_break_signal();
        release_break_signal();
    }
    Pipe pipe_;
    char buffer_[16];
};

// The break came before the wait began: the wait does not begin.
TEST_F(BreakWhileReading, BeforeTheWaitEndsItAtOnce) {
    raise(SIGINT);
    EXPECT_TRUE(break_signalled());
    EXPECT_EQ(read_stream(pipe_.read_end, buffer_, sizeof buffer_).status, IoStatus::interrupted);
    EXPECT_TRUE(take_break_signal());
    EXPECT_FALSE(break_signalled());
}

TEST_F(BreakWhileReading, DuringTheWaitEndsIt) {
    const pthread_t reader = pthread_self();
    std::atomic<bool> read_over{false};
    // Sent again until the read is over: the first may come before the wait.
    std::thread breaker([&] {
        while (!read_over) {
            pthread_kill(reader, SIGINT);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const IoResult r = read_stream(pipe_.read_end, buffer_, sizeof buffer_);
    read_over = true;
    breaker.join();
    EXPECT_EQ(r.status, IoStatus::interrupted);
    EXPECT_TRUE(take_break_signal());
}

}  // namespace
}  // namespace wwl
