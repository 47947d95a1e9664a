// The capped line log.
#include "engine/store/CappedLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr mode_t kFileMode = 0644;
constexpr const char* kOlderSuffix = ".1";
}  // namespace

CappedLog::CappedLog(std::string path, std::string tag, size_t cap)
    : path_(std::move(path)), tag_(std::move(tag)), cap_(cap) {
    // A failure here is not final, as append() tries to open the file again for each line.
    if (!open(false)) fail(std::string("cannot open it: ") + std::strerror(errno));
}

CappedLog::~CappedLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool CappedLog::open(bool fresh) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0), kFileMode);
    if (fd_ < 0) return false;
    struct stat st;
    // Lines from earlier runs count towards the cap too.
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    return true;
}

bool CappedLog::fail(const std::string& why) {
    if (!failureSaid_)
        Log::warn(tag_, "cannot write to " + path_ + " (" + why + "); its lines are lost until it can be written again");
    failureSaid_ = true;
    return false;
}

void CappedLog::rotate() {
    ::close(fd_);
    // Should the reopening fail, append() sees from this that there is no file.
    fd_ = -1;
    // When the older file cannot be replaced, the newest lines still go on in a fresh file.
    ::rename(path_.c_str(), (path_ + kOlderSuffix).c_str());
    // Truncating matters when the rename failed: the full file is still at path_ and would
    // otherwise grow past the cap.
    open(true);
}

bool CappedLog::append(const std::string& line) {
    if (line.size() > cap_) return fail("a line is longer than the file may be");
    if (fd_ < 0 && !open(false)) return fail(std::string("cannot open it: ") + std::strerror(errno));
    // With a cap of 100 and 90 bytes in the file, a line of 10 still fits and one of 11 starts a
    // new file.
    if (size_ + line.size() > cap_) {
        rotate();
        if (fd_ < 0) return fail(std::string("cannot start it afresh: ") + std::strerror(errno));
    }
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported for it. The code is
            // saved here because ftruncate may change errno.
            const int err = n < 0 ? errno : ENOSPC;
            // No half line stays behind to spoil the next one.
            if (done > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) size_ += done;
            return fail(std::strerror(err));
        }
        done += static_cast<size_t>(n);
    }
    size_ += done;
    // The next failure after a written line is logged again.
    failureSaid_ = false;
    return true;
}

}  // namespace engine
