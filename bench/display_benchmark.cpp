// SPDX-License-Identifier: MIT
// A key on a long entry, against what Qt's own line edit costs for the same
// text: the display should add no more than copies of the entry.

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "gui/display.h"

namespace {

// One press on an entry of 32766 characters, then back, so that every
// iteration changes the text (a full entry would change nothing).
void display_digit_on_long_entry(benchmark::State& state) {
    gui::Display display;
    display.setText(QString(32765, u'9'));
    for (auto _ : state) {
        display.update_display(QStringLiteral("7"));
        display.backspace();
    }
}
BENCHMARK(display_digit_on_long_entry)->Unit(benchmark::kMicrosecond);

// A full entry: the key changes nothing, so nothing is laid out.
void display_digit_on_full_entry(benchmark::State& state) {
    gui::Display display;
    display.setText(QString(32767, u'9'));
    for (auto _ : state) {
        display.update_display(QStringLiteral("7"));
    }
}
BENCHMARK(display_digit_on_full_entry)->Unit(benchmark::kMicrosecond);

// Qt's floor: the same two text changes set straight into the line edit,
// with the display's own font and style sheet.
void line_edit_set_text(benchmark::State& state) {
    gui::Display display;
    QLineEdit& edit = display;
    const QString longer = QString(32765, u'9') + u'7';
    const QString shorter(32765, u'9');
    for (auto _ : state) {
        edit.setText(longer);
        edit.setText(shorter);
    }
}
BENCHMARK(line_edit_set_text)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
