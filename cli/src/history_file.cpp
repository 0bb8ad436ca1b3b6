// SPDX-License-Identifier: MIT
#include "history_file.h"
#include "large_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace cli {
namespace {

// The first line, as libedit writes it, so that files of earlier versions
// still load.
constexpr std::string_view cookie = "_HiStOrY_V2_";

// Another session holds the lock only while it writes a line; one that holds
// it longer is stuck, and is not waited for.
constexpr auto lock_wait = std::chrono::seconds(5);
// How often a taken lock, or a file still replaced, is looked at again.
constexpr auto poll_interval = std::chrono::milliseconds(10);

class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);  // also releases the lock
        }
        fd_ = fd;
    }
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// Lines are written as libedit writes them: blanks, control characters and
// backslashes escaped, so that a line is one line of the file.
std::string encoded(std::string_view line) {
    std::string out;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte <= 0x20 || byte == 0x7F) {
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    return out;
}

bool is_octal(char c) {
    return c >= '0' && c <= '7';
}

// The escapes libedit writes: \\, \ooo, \^X, \M-X and \M^X; any other
// backslash stands for itself.
std::string decoded(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    const auto control = [](char c) { return static_cast<char>(c == '?' ? 0x7F : c & 0x1F); };
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest[0] != '\\' || rest.size() == 1) {
            out += rest[0];
            i += 1;
        } else if (rest[1] == '\\') {
            out += '\\';
            i += 2;
        } else if (is_octal(rest[1])) {
            int value = 0;
            std::size_t length = 1;
            while (length < 4 && length < rest.size() && is_octal(rest[length])) {
                value = value * 8 + (rest[length] - '0');
                ++length;
            }
            out += static_cast<char>(value);
            i += length;
        } else if (rest[1] == '^' && rest.size() >= 3) {
            out += control(rest[2]);
            i += 3;
        } else if (rest.starts_with("\\M-") && rest.size() >= 4) {
            out += static_cast<char>(rest[3] | 0x80);
            i += 4;
        } else if (rest.starts_with("\\M^") && rest.size() >= 4) {
            out += static_cast<char>(control(rest[3]) | 0x80);
            i += 4;
        } else {
            out += '\\';
            i += 1;
        }
    }
    return out;
}

enum class Found { nothing, file, refused, failed };

// The text of an errno, for a message.
std::string cause_of(int error) {
    return std::system_category().message(error);
}

// What open_locked found, and why it failed when it did.
struct Opened {
    Found found;
    std::string cause;
};

Opened failed(std::string cause) {
    return {Found::failed, std::move(cause)};
}

// What the path names, without opening it: opening a FIFO or a device could
// wait, or do something to it.
Found look_at(const std::string& path, struct stat& status) {
    if (::lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Found::nothing : Found::failed;
    }
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() ? Found::file : Found::refused;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the lock could not be taken by `end`; empty once it is.
std::string lock(int fd, std::chrono::steady_clock::time_point end) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return cause_of(errno);
        }
        if (std::chrono::steady_clock::now() >= end) {
            return "locked by another session";
        }
        std::this_thread::sleep_for(poll_interval);
    }
    return {};
}

// Opens the file at `path` and locks it, once the path has been checked to
// name a regular file of the user and is known to name the file locked: a
// session that compacted the file meanwhile has put a new one in its place,
// and the new one is tried. Sessions that start together replace it one after
// another, each within moments, so only the lock's wait bounds the tries.
Opened open_locked(const std::string& path, int flags, Descriptor& descriptor) {
    const auto end = std::chrono::steady_clock::now() + lock_wait;
    do {
        struct stat status = {};
        const Found found = look_at(path, status);
        if (found != Found::file && (found != Found::nothing || (flags & O_CREAT) == 0)) {
            return {found, found == Found::failed ? cause_of(errno) : std::string()};
        }
        descriptor.reset(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (descriptor.get() < 0) {
            return errno == ELOOP ? Opened{Found::refused, {}} : failed(cause_of(errno));
        }
        if (::fstat(descriptor.get(), &status) != 0) {
            return failed(cause_of(errno));
        }
        if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
            return {Found::refused, {}};
        }
        if (std::string cause = lock(descriptor.get(), end); !cause.empty()) {
            return failed(std::move(cause));
        }
        struct stat now = {};
        if (::lstat(path.c_str(), &now) == 0 && same_file(now, status)) {
            return {Found::file, {}};
        }
        std::this_thread::sleep_for(poll_interval);
    } while (std::chrono::steady_clock::now() < end);
    return failed("replaced by other sessions meanwhile");
}

// Why the text could not be written whole; empty once it is.
std::string write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return cause_of(errno);
        }
        if (count == 0) {
            return "nothing was written";
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

// The lines of a file as it is read, without holding more than the longest
// line kept: a longer line is only counted.
class LineSplitter {
  public:
    // An escaped byte takes at most four.
    static constexpr std::size_t max_encoded = 4 * HistoryFile::max_line_length;

    template <typename OnLine>
    void add(std::string_view chunk, OnLine&& on_line) {
        while (!chunk.empty()) {
            const std::size_t newline = chunk.find('\n');
            const std::string_view part = chunk.substr(0, newline);
            if (line_.size() + part.size() > max_encoded) {
                too_long_ = true;  // what it holds is dropped by finish()
            } else if (!too_long_) {
                line_ += part;
            }
            if (newline == std::string_view::npos) {
                return;
            }
            finish(on_line);
            chunk.remove_prefix(newline + 1);
        }
    }

    template <typename OnLine>
    void finish(OnLine&& on_line) {
        on_line(too_long_ ? std::nullopt : std::optional<std::string_view>(line_));
        line_.clear();
        too_long_ = false;
    }

    [[nodiscard]] bool pending() const { return !line_.empty() || too_long_; }

  private:
    std::string line_;
    bool too_long_ = false;
};

// Folders for state are the user's alone: made with mode 0700, as the XDG
// base directories ask. Why the innermost one could not be made; empty once
// it is there. A folder that is there, made long ago or by another session
// a moment ago, is taken as it is; the folders above are made only when one
// of them is missing.
std::string make_folders(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return {};  // the working folder
    }
    const auto make = [&folder] {
        return ::mkdir(folder.c_str(), S_IRWXU) == 0 || errno == EEXIST ? 0 : errno;
    };
    int error = make();
    if (error == ENOENT) {
        if (std::string cause = make_folders(folder.parent_path()); !cause.empty()) {
            return cause;
        }
        error = make();
    }
    return error == 0 ? std::string() : cause_of(error);
}

// Removes what a compaction killed before its rename left: files of the
// user named as mkostemp names the history's temporary files, in its folder.
// Called with the history locked, so that no compaction is under way.
void remove_temporaries(const std::string& path) {
    const std::filesystem::path history(path);
    const std::string prefix = history.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(history.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const std::string_view suffix =
            std::string_view(name).substr(name.starts_with(prefix) ? prefix.size() : name.size());
        const bool temporary =
            suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
        struct stat status = {};
        if (temporary && ::lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid()) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

// Each warning is the last word on the file: the path is cleared with it.
void HistoryFile::warn(const std::string& what) {
    std::fprintf(stderr, "calculator-cli: %s\n", what.c_str());
}

void HistoryFile::refuse() {
    warn("the history " + path_ + " is no regular file of yours; no history is kept");
    path_.clear();
}

void HistoryFile::give_up(std::string_view doing, const std::string& cause) {
    warn("cannot " + std::string(doing) + " the history " + path_ + ": " + cause);
    path_.clear();  // neither overwritten nor written to by halves
}

std::vector<std::string> HistoryFile::load() {
    if (path_.empty()) {
        // The empty path then names no file (ENOENT), as on a first run.
        warn("no home folder for the history");
    }
    Descriptor descriptor;
    const Opened opened = open_locked(path_, O_RDONLY, descriptor);
    if (opened.found == Found::nothing) {
        return {};  // the first run
    }
    if (opened.found == Found::refused) {
        refuse();
        return {};
    }
    const auto unreadable = [this](const std::string& cause) {
        give_up("read", cause);
        return std::vector<std::string>{};
    };
    if (opened.found == Found::failed) {
        return unreadable(opened.cause);
    }
    remove_temporaries(path_);

    std::deque<std::string> kept;  // as written in the file
    std::size_t lines = 0;
    bool understood = true;
    const auto on_line = [&](std::optional<std::string_view> line) {
        if (lines++ == 0) {
            understood = line == cookie;
        } else if (line && decoded(*line).size() <= max_line_length) {
            kept.emplace_back(*line);
            if (kept.size() > max_lines) {
                kept.pop_front();
            }
        }
    };
    LineSplitter splitter;
    // On the heap: the program runs with a small stack too.
    std::vector<char> buffer(64 * 1024);
    while (true) {
        const ssize_t count = ::read(descriptor.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return unreadable(cause_of(errno));
        }
        if (count == 0) {
            break;
        }
        splitter.add(std::string_view(buffer.data(), static_cast<std::size_t>(count)), on_line);
    }
    if (splitter.pending()) {
        splitter.finish(on_line);
    }
    if (!understood) {
        return unreadable("not a history of calculator-cli");
    }

    if (lines > kept.size() + 1) {
        // A new file takes the place of the old one at once, so that a
        // failure half-way leaves the old one whole.
        std::string text(cookie);
        text += '\n';
        for (const auto& line : kept) {
            text += line;
            text += '\n';
        }
        std::string temporary = path_ + ".XXXXXX";
        const Descriptor compacted(::mkostemp(temporary.data(), O_CLOEXEC));
        std::string cause;
        if (compacted.get() < 0) {
            cause = cause_of(errno);
        } else if (cause = write_all(compacted.get(), text); cause.empty()) {
            if (::fsync(compacted.get()) != 0 || ::rename(temporary.c_str(), path_.c_str()) != 0) {
                cause = cause_of(errno);
            }
        }
        if (!cause.empty()) {
            if (compacted.get() >= 0) {
                ::unlink(temporary.c_str());
            }
            give_up("write", cause);
        }
    }

    std::vector<std::string> result;
    result.reserve(kept.size());
    for (const auto& line : kept) {
        result.push_back(decoded(line));
    }
    return result;
}

void HistoryFile::append(std::string_view line) {
    if (path_.empty() || line.size() > max_line_length) {
        return;
    }
    if (const std::string cause = make_folders(std::filesystem::path(path_).parent_path());
        !cause.empty()) {
        give_up("write", cause);
        return;
    }
    Descriptor descriptor;
    const Opened opened = open_locked(path_, O_WRONLY | O_APPEND | O_CREAT, descriptor);
    if (opened.found == Found::refused) {
        refuse();
        return;
    }
    std::string cause = opened.cause;
    struct stat status = {};
    if (cause.empty() && ::fstat(descriptor.get(), &status) != 0) {
        cause = cause_of(errno);
    }
    if (cause.empty()) {
        std::string text;
        if (status.st_size == 0) {
            text = cookie;
            text += '\n';
        }
        text += encoded(line);
        text += '\n';
        // One write, so that even a reader without the lock sees whole lines.
        // A part written, as on a full disk, is taken back: the next line
        // would be appended to it.
        cause = write_all(descriptor.get(), text);
        if (!cause.empty() && ::ftruncate(descriptor.get(), status.st_size) != 0) {
            cause += "; a part of the line stays in it";
        }
    }
    if (!cause.empty()) {
        give_up("write", cause);
    }
}

}  // namespace cli
