// SPDX-License-Identifier: MIT
#include "gui/calculator.h"

#include <QVBoxLayout>
#include <QWidget>

#include "core/labels.h"

namespace gui {

namespace {

bool is_entry_text(const QString& text) {
    return text.isEmpty() || (text.size() == 1 && QStringLiteral("0123456789.").contains(text));
}

}  // namespace

Calculator::Calculator() {
    setWindowTitle(QStringLiteral("Calculator"));
    setFixedSize(600, 600);

    auto* const central = new QWidget;
    setCentralWidget(central);
    auto* const box = new QVBoxLayout(central);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);

    display = new Display;
    box->addWidget(display);
    button_grid = new ButtonGrid;
    box->addWidget(button_grid);

    connect(button_grid, &ButtonGrid::button_clicked, display, &Display::update_display);
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const QString text = event->text();
    if (event->matches(QKeySequence::Copy)) {
        display->copy_entry();
    } else if (event->matches(QKeySequence::Paste)) {
        display->paste_number();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        button_grid->equal_button->click();
    } else if (key == Qt::Key_Backspace) {
        display->backspace();
    } else if (key == Qt::Key_Escape) {
        display->clear();  // the entry only; the pending calculation stays
    } else if (is_entry_text(text)) {
        // Keys without text (Shift, arrows, ...) land here and change nothing.
        display->update_display(text);
    } else if (const auto label = core::typed_label(text.toStdString())) {
        const std::string_view label_text = core::text_of(*label);
        display->update_display(
            QString::fromUtf8(label_text.data(), static_cast<qsizetype>(label_text.size())));
    } else {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

}  // namespace gui
