#include "Engine/Backends/Sqlite/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

SaveFileLock::SaveFileLock(const std::string& savePath) {
    // Close-on-exec, so a program the game starts never keeps the lock alive after the game ends.
    _fd = open((savePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) _fd = open(savePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) return;
    // A whole-file lock of the open file itself (not of the process), so a second store of the same
    // process is kept out as well.
    int rc;
    do {
        rc = flock(_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        _state = State::Held;
        return;
    }
    _state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
    close(_fd);
    _fd = -1;
}

SaveFileLock::~SaveFileLock() {
    if (_fd >= 0) close(_fd);
}

}  // namespace eng
