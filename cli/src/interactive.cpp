// SPDX-License-Identifier: MIT
#include "interactive.h"

#include <histedit.h>
#include <langinfo.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "history_file.h"
#include "key_reader.h"
#include "locale_text.h"

namespace cli {
namespace {

// The prompt of the line being read, kept where libedit's callback finds it.
std::string* prompt_text(EditLine* editor) {
    void* data = nullptr;
    el_get(editor, EL_CLIENTDATA, &data);
    return static_cast<std::string*>(data);
}

extern "C" char* prompt(EditLine* editor) {
    return prompt_text(editor)->data();
}

struct EditLineEnd {
    void operator()(EditLine* editor) const { el_end(editor); }
};
struct HistoryEnd {
    void operator()(History* history) const { history_end(history); }
};

// The user's home in the password database, as the shell's ~ finds it
// without HOME; empty when there is none. The program has one thread, and
// the entry is copied before anything else looks one up, so the C library's
// own buffer, sized to the entry, serves.
std::string password_home() {
    const passwd* const found = ::getpwuid(::geteuid());
    return found != nullptr ? found->pw_dir : "";
}

// libedit's own command line, on Esc x and Esc X in emacs's keys and on ":"
// in vi's commands, reaches a parser that crashes on an unmatched quote, and
// commands (bind, history, settc) that are no calculator's. Unbound after the
// user's editrc, which may have set either key map afresh; its own bindings
// of other keys stay. (M-x and M-X as one character, 0370 and 0330, are
// bound to it only where the locale has no printable character there, and
// there no key typed is read as one.) Wide, so that libedit converts
// nothing.
void unbind_command_keys(EditLine* editor) {
    el_wset(editor, EL_BIND, L"-r", L"\\ex", nullptr);
    el_wset(editor, EL_BIND, L"-r", L"\\eX", nullptr);
    el_wset(editor, EL_BIND, L"-a", L":", L"ed-unassigned", nullptr);
}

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

int edit_lines(const std::function<std::string(bool unicode)>& prompt_of_state,
               const std::function<void(std::optional<std::string_view> line)>& on_line,
               std::size_t max_length) {
    // Line editing counts characters, not bytes, by the terminal's encoding.
    // A locale that names none (C, POSIX) is taken for UTF-8, the labels'
    // encoding: a typed "√" would be dropped otherwise. In a locale of
    // another encoding, lines are converted from it.
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) == "ANSI_X3.4-1968") {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    const auto to_terminal = [utf8](const std::string& text) {
        return utf8 ? std::optional<std::string>(text) : locale_from_utf8(text);
    };

    const std::unique_ptr<History, HistoryEnd> history(history_init());
    if (!history) {
        throw std::bad_alloc();
    }
    HistEvent event;
    ::history(history.get(), &event, H_SETSIZE, static_cast<int>(HistoryFile::max_lines));
    ::history(history.get(), &event, H_SETUNIQUE, 1);
    const char* home = std::getenv("HOME");
    const std::string database_home = home == nullptr ? password_home() : std::string();
    HistoryFile file(history_path(std::getenv("XDG_STATE_HOME"),
                                  home != nullptr ? home : database_home.c_str()));
    std::string last;
    for (auto& line : file.load()) {
        if (const auto shown = to_terminal(line)) {
            ::history(history.get(), &event, H_ENTER, shown->c_str());
        }
        last = std::move(line);
    }

    const std::unique_ptr<EditLine, EditLineEnd> editor(
        el_init("calculator-cli", stdin, stdout, stderr));
    if (!editor) {
        throw std::bad_alloc();
    }
    std::string prompt_shown;
    el_set(editor.get(), EL_CLIENTDATA, &prompt_shown);
    // Wide, as libedit keeps it: a narrow name is converted in a buffer whose
    // failed allocation libedit hands on as a null string.
    el_wset(editor.get(), EL_EDITOR, L"emacs");
    el_set(editor.get(), EL_PROMPT, prompt);
    el_set(editor.get(), EL_HIST, ::history, history.get());
    // Signals are handled by EditingSignals, not by libedit, which would send
    // them on to the whole process group.
    read_keys_of(editor.get(), max_length);
    el_source(editor.get(), nullptr);
    unbind_command_keys(editor.get());

    while (true) {
        prompt_shown = prompt_of_state(utf8);
        int count = 0;
        const char* typed = nullptr;
        {
            const EditingSignals signals;
            errno = 0;
            typed = el_gets(editor.get(), &count);
        }
        // A Ctrl-C that broke a read drops the line, also where libedit took
        // that read for the end of the input (vi's f and t waiting for their
        // character). One that came after the last read leaves the line as
        // libedit ended it: a Ctrl-D read before still ends the session.
        if (count <= 0 && EditingSignals::interrupted()) {
            std::fputc('\n', stdout);
            std::fflush(stdout);
            continue;
        }
        // A Ctrl-C before the read began was handled by the terminal, which
        // dropped what had been typed; the line read since is a new one.
        if (count < 0) {
            return errno != 0 ? errno : EIO;
        }
        // libedit converts the line it has read in a buffer of its own; when
        // that fails, it gives no line with the line's count.
        if (typed == nullptr && count > 0) {
            throw std::bad_alloc();
        }
        if (count == 0) {
            std::fputc('\n', stdout);
            return 0;
        }
        if (EditingSignals::too_long()) {
            on_line(std::nullopt);
            continue;
        }
        std::string_view shown(typed, static_cast<std::size_t>(count));
        if (shown.ends_with('\n')) {
            shown.remove_suffix(1);
        }
        const std::string line = utf8 ? std::string(shown) : utf8_from_locale(shown);
        const bool kept = line.find_first_not_of(" \t\r") != std::string::npos &&
                          line.size() <= HistoryFile::max_line_length;
        if (kept) {
            ::history(history.get(), &event, H_ENTER, std::string(shown).c_str());
        }
        // The answer first: the history may have to wait for another session.
        on_line(line);
        if (kept && line != last) {
            file.append(line);
            last = line;
        }
    }
}

}  // namespace cli
