// The built program run with arguments where its output cannot be written:
// a full disk, and a reader that has gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace wwl {
namespace {

// The output cannot be written: one line on standard error, exit status 1.
TEST(CliOutput, FullDiskEndsTheRunWithAMessage) {
    char dir[] = "/tmp/wwlocator_cli_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string err = std::string(dir) + "/err";
    const std::string input = std::string(dir) + "/in";
    {
        std::ofstream lines(input);
        for (int i = 0; i < 50000; ++i) lines << "FN31pr\n";
    }
    for (const std::string& args : {std::string("FN31pr"), "- <" + input}) {
        const std::string command =
            "'" WWLOCATOR_BINARY "' " + args + " >/dev/full 2>'" + err + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 1) << args;
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "wwlocator: cannot write the output: No space left on device\n")
            << args;
    }
    unlink(err.c_str());
    unlink(input.c_str());
    rmdir(dir);
}

// The reader has gone: the batch ends as SIGPIPE ends it, exit status 141.
TEST(CliOutput, ReaderGoneEndsTheBatchAsSigpipe) {
    int out[2];
    int in[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(in), 0);
    close(out[0]);  // nobody reads the answers
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[1]);
        execl(WWLOCATOR_BINARY, WWLOCATOR_BINARY, "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    const std::string line = "FN31pr\n";
    // The program ends at its first answer; the pipe may be gone by then.
    signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < 1000 && write(in[1], line.data(), line.size()) > 0; ++i) {
    }
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
}

}  // namespace
}  // namespace wwl
