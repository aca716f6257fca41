#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAction;

// What the user chose, left in the trace ("veldo.core") where the program is
// composed, so no handler needs a trace call of its own: each button clicked
// (PLAY, STOP, a page's Close; a tick with what it became), each menu item
// chosen with its menu's path, and each window asked to close. Captions and
// names only: nothing typed is traced. It follows every button and menu item
// of the application while it lives; one at a time.
class ChoiceTrace final : public QObject {
public:
    ChoiceTrace();
    ~ChoiceTrace() override;
    ChoiceTrace(const ChoiceTrace&) = delete;
    ChoiceTrace& operator=(const ChoiceTrace&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click is traced as the button is released into it, before the
    // button's own handlers run: what PLAY starts comes after it in the
    // trace, and STOP is still captioned STOP.
    void buttonReleased();
    void itemTriggered(bool checked);

    // The button the mouse moves over with its button held: one released
    // then was dragged off, and no click follows.
    QPointer<QAbstractButton> dragged_;
};
