#pragma once

#include <QLabel>

// A path or a name in a label of fixed width: what does not fit is left out at
// one side with an ellipsis, so the end of a path (a run's name) stays in view.
// The label's text stays whole (a screen reader reads all of it) and its tool
// tip shows all of it, above the designed hint when there is one.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent);

    // The designed tool tip, kept under the whole text.
    void setHint(const QString& hint);
    // What the label shows at its width.
    QString shownText() const;
    // What its tool tip shows.
    QString tipText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
    QString hint_;
};
