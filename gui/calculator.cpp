#include "calculator.h"

#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace gui {

namespace {

// Characters that stand for a label of another spelling, or of their own.
struct KeyLabel {
    QChar key_text;
    const char* label;
};

constexpr std::array<KeyLabel, 7> key_labels{{
    {u'+', "+"},
    {u'-', "-"},
    {u'*', "*"},
    {u'/', "/"},
    {u'%', "%"},
    {u'^', "x^y"},
    {u'!', "x!"},
}};

bool is_entry_text(const QString& text) {
    return text.isEmpty() || (text.size() == 1 && QStringLiteral("0123456789.").contains(text));
}

// The label a typed operator character stands for, or nullptr.
const char* label_for(const QString& text) {
    for (const auto& [key_text, label] : key_labels) {
        if (text == key_text) {
            return label;
        }
    }
    return nullptr;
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
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        button_grid->equal_button->click();
    } else if (key == Qt::Key_Backspace) {
        display->backspace();
    } else if (key == Qt::Key_Escape) {
        display->clear();  // the entry only; the pending calculation stays
    } else if (is_entry_text(text)) {
        // Keys without text (Shift, arrows, ...) land here and change nothing.
        display->update_display(text);
    } else if (const char* label = label_for(text)) {
        display->update_display(QString::fromUtf8(label));
    } else {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

}  // namespace gui
