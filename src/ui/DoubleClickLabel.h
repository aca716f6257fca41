#pragma once

#include <QLabel>

// A label that opens something on a double-click (the blank's date opens the
// stored blanks). It is a tab stop, and Return, Enter or Space on it open the
// same, so the keyboard reaches what the mouse does.
class DoubleClickLabel : public QLabel {
    Q_OBJECT
public:
    DoubleClickLabel(const char* name, const QString& text, QWidget* parent);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
