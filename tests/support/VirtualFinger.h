#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Plays the finger on libfprint's scripted virtual device (FP_VIRTUAL_DEVICE=SOCKET): text
// commands such as "SCAN id", "RETRY n", "ERROR n" and "UNPLUG", one connection each. The
// device listens only while it is open, so a command waits until it can be delivered.
class TVirtualFinger {
public:
    // Delivers one command, waiting up to timeoutMs for the device to listen and then to take
    // it. False when it could not.
    static bool Send(const std::string &socketPath, const std::string &command, int timeoutMs);
    // A connection to a virtual device, waiting up to timeoutMs for it to listen; -1 if none.
    static int Connect(const std::string &socketPath, int timeoutMs);

    // A queue delivered by a thread of its own, for a device run by this process's event loop:
    // each command through Send, or each message through `deliver`.
    explicit TVirtualFinger(std::string socketPath);
    explicit TVirtualFinger(std::function<bool(const std::string &message)> deliver);
    ~TVirtualFinger();
    TVirtualFinger(const TVirtualFinger &) = delete;
    TVirtualFinger &operator=(const TVirtualFinger &) = delete;

    // Queues a command; returns at once.
    void Queue(const std::string &command);
    // Commands that could not be delivered so far.
    int Undelivered();

private:
    void Run();

    std::function<bool(const std::string &)> m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_queue;
    int m_undelivered = 0;
    bool m_stop = false;
    std::thread m_thread;
};
