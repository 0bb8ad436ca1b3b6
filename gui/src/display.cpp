#include "gui/display.h"

#include <QFont>

#include <exception>

namespace gui {

Display::Display() {
    setReadOnly(true);
    setAlignment(Qt::AlignRight);
    setFont(QFont(QStringLiteral("Arial"), 32));
    setStyleSheet(
        QStringLiteral("QLineEdit {"
                       " background-color: #f0f0f0;"
                       " border: none;"
                       " padding: 20px;"
                       " color: black;"
                       " }"));
    setAccessibleName(tr("Display"));
    setAccessibleDescription(tr("The number being entered, the last result, or Error"));
}

void Display::update_display(const QString& text) {
    try {
        show_entry(calculation_.press(text.toStdString(), this->text().toStdString()));
    } catch (const std::exception&) {
        // Out of memory at worst; the program must keep running.
        setText(QStringLiteral("Error"));
    }
}

void Display::backspace() {
    show_entry(core::Calculation::backspace(text().toStdString()));
}

void Display::show_entry(const std::string& entry) {
    QString shown = QString::fromStdString(entry);
    // Setting the same text again would drop the selection and lay it out anew.
    if (shown != text()) {
        setText(shown);
    }
}

void Display::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) {
        event->ignore();  // on to the window's key map
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace gui
