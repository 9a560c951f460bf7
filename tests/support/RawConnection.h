#pragma once
// A plain TCP connection to a loopback server, for requests no HTTP client would send: a body
// trickled or bombed, headers sent one line at a time, a chosen source address (127.0.0.2 is another
// client to the server).
#include <string>
#include <string_view>

namespace test {

class RawConnection {
  public:
    explicit RawConnection(int port, const char* sourceAddress = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // Whether the server sent something (or closed) within timeoutMs.
    bool Readable(int timeoutMs) const;
    // The reply's status line and what follows, read until the server closes or timeoutMs passes.
    std::string ReadAll(int timeoutMs);
    // The status of a reply text ("HTTP/1.1 415 ..." gives 415); 0 when there is none.
    static int Status(std::string_view reply);
    // Whether the server closed the connection within timeoutMs (what it sent first is dropped).
    bool ClosedByServer(int timeoutMs);

  private:
    int fd_ = -1;
};

}  // namespace test
