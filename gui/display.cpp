#include "display.h"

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
        const std::string entry =
            calculation_.update_display(text.toStdString(), this->text().toStdString());
        setText(QString::fromStdString(entry));
    } catch (const std::exception&) {
        // Out of memory at worst; the program must keep running.
        setText(QStringLiteral("Error"));
    }
}

void Display::backspace() {
    setText(QString::fromStdString(Calculation::backspace(text().toStdString())));
}

void Display::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) {
        event->ignore();  // on to the window's key map
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace gui
