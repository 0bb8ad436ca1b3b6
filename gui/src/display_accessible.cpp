// SPDX-License-Identifier: MIT
#include "display_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <mutex>

#include "gui/display.h"

namespace gui {

namespace {

// Gives what Qt's line edit interface gives, except for the attribute runs.
// The display's text has no attributes, so it is one run from end to end.
class AccessibleDisplay : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleDisplay(Display* display)
        : QAccessibleWidget(display, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return display()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Qt's states, and editable as well as read-only: screen readers
        // speak text that changes in an editable field, such as a result
        // that Return puts there.
        state.readOnly = display()->isReadOnly();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && display()->hasSelectedText()) {
            *start = display()->selectionStart();
            *end = *start + display()->selectionLength();
        }
    }
    int selectionCount() const override { return display()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            display()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            display()->setSelection(start, end - start);
        }
    }

    int cursorPosition() const override { return display()->cursorPosition(); }
    void setCursorPosition(int position) override { display()->setCursorPosition(position); }

    QString text(int start, int end) const override {
        return start > end ? QString() : display()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(display()->text().size()); }

    QRect characterRect(int offset) const override { return display()->character_rect(offset); }
    int offsetAtPoint(const QPoint& point) const override {
        return display()->cursorPositionAt(display()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        // The line edit scrolls to its caret only when it paints. Painting
        // with the caret at the end and then moving it to the start shows the
        // whole stretch where it fits, and its start where it does not.
        display()->setCursorPosition(end);
        display()->repaint();
        display()->setCursorPosition(start);
    }

  private:
    [[nodiscard]] Display* display() const { return static_cast<Display*>(widget()); }
};

// Qt asks the factory for each class of the object in turn, starting with
// the object's own, so the display's class comes first.
QAccessibleInterface* display_interface(const QString&, QObject* object) {
    auto* const display = qobject_cast<Display*>(object);
    return display != nullptr ? new AccessibleDisplay(display) : nullptr;
}

}  // namespace

void install_display_accessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(display_interface); });
}

}  // namespace gui
