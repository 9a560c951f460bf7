#pragma once
// A program run as a child process whose standard output the test reads; killed when it goes.
#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class ChildProcess {
  public:
    // withStderr: the program's standard error joins the output that ReadLine reads.
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 bool withStderr = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // One line of standard output, waiting at most timeoutMs.
    std::string ReadLine(int timeoutMs);
    // The exit status (128 + signal after a signal), or -1 when it did not end within timeoutMs.
    int WaitForExit(int timeoutMs);
    int StopWith(int signal, int timeoutMs);

    // This process's environment without the variables whose "NAME=" starts one of the prefixes.
    static std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> prefixes);

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace test
