// SPDX-License-Identifier: MIT
#include "interactive.h"

#include <histedit.h>
#include <langinfo.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace cli {
namespace {

constexpr int history_size = 1000;

volatile std::sig_atomic_t interrupted = 0;

extern "C" void on_interrupt(int) {
    interrupted = 1;
}

extern "C" char* prompt(EditLine*) {
    static char text[] = "> ";
    return text;
}

// Ctrl-C while a line is typed interrupts the read instead of the program;
// at any other moment it ends the program as usual.
class InterruptibleRead {
  public:
    InterruptibleRead() {
        struct sigaction action = {};
        action.sa_handler = on_interrupt;  // no SA_RESTART: the read returns
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptibleRead() { sigaction(SIGINT, &previous_, nullptr); }
    InterruptibleRead(const InterruptibleRead&) = delete;
    InterruptibleRead& operator=(const InterruptibleRead&) = delete;

  private:
    struct sigaction previous_ = {};
};

// Folders for state are the user's alone: made with mode 0700, as the XDG
// base directories ask. A failure shows when the file is written.
void make_folders(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::exists(folder, error)) {
        return;
    }
    make_folders(folder.parent_path());
    ::mkdir(folder.c_str(), S_IRWXU);
}

// The history file, loaded at the start and saved after each line; a file
// that cannot be read or written is worth one warning, never a failure.
class HistoryFile {
  public:
    HistoryFile(History* history, std::string path) : history_(history), path_(std::move(path)) {
        if (path_.empty()) {
            warn("no home folder for the history");
            return;
        }
        std::error_code error;
        if (!std::filesystem::exists(path_, error) ||
            (std::filesystem::is_regular_file(path_, error) &&
             std::filesystem::file_size(path_, error) == 0)) {
            return;  // the first run, or nothing kept yet
        }
        HistEvent event;
        if (::history(history_, &event, H_LOAD, path_.c_str()) < 0) {
            warn("cannot read the history " + path_);
            path_.clear();  // a file not understood is not overwritten either
        }
    }

    void save() {
        if (path_.empty()) {
            return;
        }
        make_folders(std::filesystem::path(path_).parent_path());
        HistEvent event;
        if (::history(history_, &event, H_SAVE, path_.c_str()) < 0) {
            warn("cannot write the history " + path_);
        }
    }

  private:
    void warn(const std::string& what) {
        if (!warned_) {
            std::fprintf(stderr, "calculator-cli: %s\n", what.c_str());
            warned_ = true;
        }
    }

    History* history_;
    std::string path_;
    bool warned_ = false;
};

struct EditLineEnd {
    void operator()(EditLine* editor) const { el_end(editor); }
};
struct HistoryEnd {
    void operator()(History* history) const { history_end(history); }
};

}  // namespace

std::string history_path(const char* state_home, const char* home) {
    const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
    if (absolute(state_home)) {
        return std::string(state_home) + "/calculator/history";
    }
    if (absolute(home)) {
        return std::string(home) + "/.local/state/calculator/history";
    }
    return {};
}

int edit_lines(const std::function<void(std::string_view line)>& on_line) {
    // Line editing counts characters, not bytes, by the terminal's encoding.
    // The labels are UTF-8 whatever the locale says: without a UTF-8 locale
    // a typed "√" would be dropped.
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    const std::unique_ptr<History, HistoryEnd> history(history_init());
    HistEvent event;
    ::history(history.get(), &event, H_SETSIZE, history_size);
    ::history(history.get(), &event, H_SETUNIQUE, 1);
    HistoryFile file(history.get(),
                     history_path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));

    const std::unique_ptr<EditLine, EditLineEnd> editor(
        el_init("calculator-cli", stdin, stdout, stderr));
    el_set(editor.get(), EL_EDITOR, "emacs");
    el_set(editor.get(), EL_PROMPT, prompt);
    el_set(editor.get(), EL_HIST, ::history, history.get());
    // The terminal is put back on Ctrl-Z and redrawn after it and on a resize.
    el_set(editor.get(), EL_SIGNAL, 1);
    el_source(editor.get(), nullptr);

    while (true) {
        int count = 0;
        const char* typed = nullptr;
        {
            const InterruptibleRead read;
            interrupted = 0;
            errno = 0;
            typed = el_gets(editor.get(), &count);
        }
        if (count < 0 && interrupted != 0) {
            std::fputc('\n', stdout);
            continue;
        }
        // A Ctrl-C before the read began was handled by the terminal, which
        // dropped what had been typed; the line read since is a new one.
        if (count < 0) {
            return errno != 0 ? errno : EIO;
        }
        if (typed == nullptr || count == 0) {
            std::fputc('\n', stdout);
            return 0;
        }
        std::string_view line(typed, static_cast<std::size_t>(count));
        if (line.ends_with('\n')) {
            line.remove_suffix(1);
        }
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            const std::string entered(line);
            ::history(history.get(), &event, H_ENTER, entered.c_str());
            file.save();
        }
        on_line(line);
    }
}

}  // namespace cli
