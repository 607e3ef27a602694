// The Linux voice's SSIP exchange with a speech-dispatcher of the test's own: a listener on a
// Unix socket that SPEECHD_ADDRESS names, answering as the server does and keeping each line.
#include "platform/host/speech.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"

namespace {

// A server: every line it hears is kept ("SPEAK", the text, ".", ...).
class SsipListener {
 public:
  explicit SsipListener(const std::string& path) {
    listening_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listening_, 1), 0);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SsipListener() {
    shutdown(listening_, SHUT_RDWR);
    shutdown(client_.load(), SHUT_RDWR);
    close(listening_);
    thread_.join();
  }

  // Waits until `count` lines have come (or a generous while has passed, so a fault fails the
  // test instead of hanging it); returns the lines heard so far.
  std::vector<std::string> WaitForLines(size_t count) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait_for(guard, std::chrono::seconds(20), [&] { return lines_.size() >= count; });
    return lines_;
  }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }

 private:
  // Takes one connection after another, as the server does (a client may look before it
  // connects for good), until the listener is shut.
  void Serve() {
    for (;;) {
      const int client = accept(listening_, nullptr, nullptr);
      if (client < 0) return;
      client_.store(client);
      Converse(client);
    }
  }

  void Converse(int client) {
    std::string buffer;
    bool inText = false;
    char chunk[512];
    for (;;) {
      const ssize_t got = read(client, chunk, sizeof chunk);
      if (got <= 0) break;
      buffer.append(chunk, static_cast<size_t>(got));
      size_t end;
      while ((end = buffer.find("\r\n")) != std::string::npos) {
        const std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 2);
        std::string reply;
        if (inText) {
          if (line == ".") {
            inText = false;
            reply = "225-" + std::to_string(++messages_) + "\r\n225 OK MESSAGE QUEUED\r\n";
          }
        } else if (line == "SPEAK" || line == "speak") {
          inText = true;
          reply = "230 OK RECEIVING DATA\r\n";
        } else if (line.rfind("CANCEL", 0) == 0) {
          reply = "210 OK CANCELED\r\n";
        } else if (line == "QUIT" || line == "quit") {
          reply = "231 HAPPY HACKING\r\n";
        } else {
          reply = "200 OK\r\n";
        }
        {
          std::lock_guard<std::mutex> guard(lock_);
          lines_.push_back(line);
        }
        changed_.notify_all();
        if (!reply.empty() && write(client, reply.data(), reply.size()) < 0) break;
      }
    }
    close(client);
  }

  int listening_ = -1;
  std::atomic<int> client_{-1};
  int messages_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

// The lines of the spoken texts and the cancels, in order, without the settings around them.
std::vector<std::string> Spoken(const std::vector<std::string>& lines) {
  std::vector<std::string> spoken;
  bool inText = false;
  for (const std::string& line : lines) {
    const bool speak = line == "SPEAK" || line == "speak";
    if (inText && line != ".") spoken.push_back(line);
    if (line.rfind("CANCEL", 0) == 0) spoken.push_back("CANCEL");
    inText = speak || (inText && line != ".");
  }
  return spoken;
}

class SpeechDispatcherTest : public ::testing::Test {
 protected:
  SpeechDispatcherTest() { setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket_).c_str(), 1); }
  ~SpeechDispatcherTest() override {
    platform::speech::StopSpeaking();
    unsetenv("SPEECHD_ADDRESS");
  }

  test_support::TempFolder folder_{"dravik-ssip"};
  std::string socket_ = folder_.String() + "/speechd.sock";
};

TEST_F(SpeechDispatcherTest, TheTextsArriveAndEachNewOneCancelsTheLast) {
  SsipListener server(socket_);
  platform::speech::Speak(u"E5, red ball", true);
  std::vector<std::string> lines = server.WaitForLines(1);
  // The client names itself first, as every SSIP client does.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("CLIENT_NAME"), std::string::npos) << lines.front();
  auto heard = [&server](size_t count) {
    for (int round = 0; round < 200; ++round) {
      const std::vector<std::string> spoken = Spoken(server.WaitForLines(0));
      if (spoken.size() >= count) return spoken;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Spoken(server.Lines());
  };
  EXPECT_EQ(heard(2), (std::vector<std::string>{"CANCEL", "E5, red ball"}));
  platform::speech::Speak(u"F5, empty", true);
  EXPECT_EQ(heard(4), (std::vector<std::string>{"CANCEL", "E5, red ball", "CANCEL", "F5, empty"}));
  // A text that follows cancels nothing.
  platform::speech::Speak(u"New pieces: blue ball at B2", false);
  EXPECT_EQ(heard(5), (std::vector<std::string>{"CANCEL", "E5, red ball", "CANCEL", "F5, empty",
                                                "New pieces: blue ball at B2"}));
}

TEST_F(SpeechDispatcherTest, ACursorHeldDownEndsOnItsLastCellWithNothingQueuedBehindIt) {
  SsipListener server(socket_);
  const std::u16string cells[] = {u"A5, empty", u"B5, empty", u"C5, empty", u"D5, empty",
                                  u"E5, wild ball"};
  for (const std::u16string& cell : cells) platform::speech::Speak(cell, true);
  std::vector<std::string> spoken;
  for (int round = 0; round < 200; ++round) {
    spoken = Spoken(server.WaitForLines(0));
    if (!spoken.empty() && spoken.back() == "E5, wild ball") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(spoken.size(), 2u);
  EXPECT_EQ(spoken.back(), "E5, wild ball");
  EXPECT_EQ(spoken[spoken.size() - 2], "CANCEL");  // whatever was said before is cut off
  // Every text spoken was cancelled by the next: none waits in a queue.
  for (size_t i = 0; i + 1 < spoken.size(); i += 2) EXPECT_EQ(spoken[i], "CANCEL");
}

TEST_F(SpeechDispatcherTest, WithoutAServerOneLineSaysSoAndNothingFails) {
  testing::internal::CaptureStderr();
  platform::speech::Speak(u"E5, red ball", true);
  platform::speech::Speak(u"F5, empty", true);
  platform::speech::StopSpeaking();  // waits for the speaking thread to give up
  const std::string said = testing::internal::GetCapturedStderr();
  const size_t first = said.find("no speech-dispatcher");
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("no speech-dispatcher", first + 1), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
