#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <string>

#include "core/calculation.h"

namespace gui {

// The calculator's one-line display. Its text is the entry; the calculation
// rules decide what each label does to it.
class Display : public QLineEdit {
    Q_OBJECT

  public:
    Display();

    [[nodiscard]] const core::Calculation& calculation() const { return calculation_; }

  public slots:
    void update_display(const QString& text);
    // Removes the last character, whatever the cursor and selection.
    void backspace();

  protected:
    // A read-only line edit swallows Backspace; the window maps it to backspace().
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void show_entry(const std::string& entry);

    core::Calculation calculation_;
};

}  // namespace gui
