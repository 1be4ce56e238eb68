#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>

// Makes a named pipe at `path`; true on success.
inline bool MakePipe(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool IsPipe(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Keeps a test from hanging on named pipes: should the code under test still
// wait on one of `pipes` (opening it for reading without a writer, or for
// writing without a reader) after a generous while, the watch opens and
// closes the other end of every pipe, and again each second. That ends the wait: a reader finds
// the end of the pipe, a writer an error (SIGPIPE is ignored while the watch
// lives). released() then tells the test that something waited.
class PipeWatch {
public:
    explicit PipeWatch(QStringList pipes, std::chrono::seconds patience = std::chrono::seconds(30))
        : pipes_(std::move(pipes)) {
        oldPipeHandler_ = std::signal(SIGPIPE, SIG_IGN);
        thread_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            auto wait = patience;
            // Released again and again: the code may wait on a pipe more than once.
            while (!done_.wait_for(lock, wait, [this] { return stopped_; })) {
                released_ = true;
                for (const QString& pipe : pipes_) {
                    const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
                wait = std::chrono::seconds(1);
            }
        });
    }
    ~PipeWatch() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        done_.notify_all();
        thread_.join();
        std::signal(SIGPIPE, oldPipeHandler_);
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool released() const { return released_; }

private:
    QStringList pipes_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stopped_ = false;
    std::atomic<bool> released_{false};
    void (*oldPipeHandler_)(int) = nullptr;
    std::thread thread_;
};
