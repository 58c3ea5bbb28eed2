// The built program as a user starts it, in a program folder of its own and fed a GPS over TCP:
// an alarm sounds, the program is ended through its exit by a termination signal, and it must
// end cleanly after its main returns too, where the statics go (under the sanitizers of the
// test build: with no report).

#include "StartedProgram.h"

#include "CheckoutPaths.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Course, speed and the position at the machine's present time, as a receiver sends them each
// second: a fix that sets no clock.
std::string FixNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char time[16];
    std::strftime(time, sizeof time, "%H%M%S", &utc);
    return Nmea("$GPVTG,90.0,T,,M,5.0,N,9.3,K") +
           Nmea(std::string("$GPGGA,") + time + ",3229.100,S,06054.900,E,1,08,1.0,5.0,M,,M,,");
}

// A listening TCP socket on the loopback, the server the program's TCP client connects to.
class FeedServer {
public:
    FeedServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(address.sin_port);
    }
    ~FeedServer()
    {
        if (client_ >= 0)
            ::close(client_);
        ::close(listener_);
    }
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    int port() const { return port_; }

    // Whether the program connected within the time.
    bool accept(std::chrono::milliseconds within)
    {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, int(within.count())) != 1)
            return false;
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }

    bool send(const std::string& text) const
    {
        return ::send(client_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
};

// The program started in the current folder, its output in a file of it.
class RunningProgram {
public:
    explicit RunningProgram(const std::filesystem::path& folder) : output_(folder / "varnikapp.log")
    {
        const std::filesystem::path runtime = folder / "runtime";
        std::filesystem::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            if (const std::string variable = *entry;
                !variable.starts_with("XDG_RUNTIME_DIR=") && !variable.starts_with("QT_QPA_PLATFORM="))
                environment.push_back(variable);
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());  // a lock of its own
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> variables;
        for (std::string& variable : environment)
            variables.push_back(variable.data());
        variables.push_back(nullptr);

        const std::string program = (checkout::BinaryDir() / "app" / "varnikapp").string();
        std::string noSplash = "/NOSPLASH";
        char* arguments[] = {const_cast<char*>(program.c_str()), noSplash.data(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        started_ = posix_spawn(&pid_, program.c_str(), &files, nullptr, arguments, variables.data()) == 0;
        posix_spawn_file_actions_destroy(&files);
    }
    ~RunningProgram()
    {
        if (started_ && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return started_; }

    // Signals the program and waits for its end: its wait status, none when it did not end in
    // the time.
    std::optional<int> endBy(int signal, std::chrono::seconds within)
    {
        ::kill(pid_, signal);
        const auto deadline = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    std::string output() const
    {
        std::ostringstream text;
        text << std::ifstream(output_).rdbuf();
        return text.str();
    }

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
    bool started_ = false;
    bool ended_ = false;
};

using ProgramEndTest = HarbourProgramTest;

TEST_F(ProgramEndTest, AfterAnAlarmHasSoundedTheExitByATerminationSignalEndsTheProgramCleanly)
{
    LayOutProgramFolder(folder, engine(), "");
    std::filesystem::copy_file(checkout::SourceDir() / "data" / "alarm.wav", folder / "alarm.wav");
    FeedServer feed;
    writeFile("VarnikV3.ini", "[PortActive]\nIP=1\n[TCP/IP]\nPort=" + std::to_string(feed.port()) +
                                  "\nAdr=127.0.0.1\n");
    RunningProgram program(folder);
    ASSERT_TRUE(program.started());
    // The TCP client connects at the end of the start-up.
    ASSERT_TRUE(feed.accept(120s)) << program.output();

    // A datum other than WGS 84 raises the datum alarm, which the 100 ms tick's notice sounds.
    for (int second = 0; second < 3; ++second) {
        ASSERT_TRUE(feed.send(FixNow()));
        std::this_thread::sleep_for(1s);
    }
    ASSERT_TRUE(feed.send(FixNow() + Nmea("$GPDTM,999,,0.0,N,0.0,E,0.0,W84")));
    std::this_thread::sleep_for(2s);

    const std::optional<int> status = program.endBy(SIGTERM, 120s);
    ASSERT_TRUE(status) << "the program hangs at its end\n" << program.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << (WIFSIGNALED(*status) ? "ended by signal " + std::to_string(WTERMSIG(*status))
                                 : "status " + std::to_string(WEXITSTATUS(*status)))
        << "\n"
        << program.output();
    const std::string output = program.output();
    for (const char* report : {"Sanitizer", "runtime error", "malloc"})
        EXPECT_EQ(output.find(report), std::string::npos) << output;
}

}  // namespace
