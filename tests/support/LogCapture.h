#pragma once

#include <QString>
#include <QStringList>

// While it lives: the program's trace switched on by the rules given (as
// QT_LOGGING_RULES would), and every message of a "veldo." category kept as
// "category: text" instead of printed, and as the message pattern in force
// would print it. One at a time.
class LogCapture {
public:
    explicit LogCapture(const QString& rules = QStringLiteral("veldo.*=true"));
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return lines_; }
    // The same messages as the message pattern in force prints them (its time first, in the program's).
    const QStringList& printed() const { return printed_; }
    // The lines that contain `text`.
    QStringList containing(const QString& text) const { return lines_.filter(text); }

private:
    QStringList lines_;
    QStringList printed_;
};
