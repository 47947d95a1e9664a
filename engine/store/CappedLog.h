// An append-only file of lines kept under a size: when a line would take it past the cap, the
// file becomes "<file>.1" (replacing the one before) and a new file starts, so the newest
// lines are kept and the two together stay under twice the cap. A line that cannot be written
// (a full disk) leaves no part of it in the file and is said once in the log, until a line is
// written again.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class CappedLog {
public:
    static constexpr size_t kDefaultCap = 1 << 20;  // bytes
    // Opens (or creates) the file at path for appending; tag names it in the log.
    CappedLog(std::string path, std::string tag, size_t cap = kDefaultCap);
    ~CappedLog();
    CappedLog(const CappedLog&) = delete;
    CappedLog& operator=(const CappedLog&) = delete;

    // Appends one line (its '\n' included); false when it could not be written.
    bool append(const std::string& line);
    const std::string& path() const { return path_; }

private:
    bool open(bool fresh);
    bool fail(const std::string& why);
    void rotate();

    std::string path_, tag_;
    size_t cap_;
    int fd_ = -1;
    size_t size_ = 0;           // bytes in the file
    bool failureSaid_ = false;  // a lost line was said (until one is written)
};

}  // namespace engine
