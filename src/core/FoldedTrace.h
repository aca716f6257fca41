#pragma once

#include <QLoggingCategory>
#include <QString>

// Trace lines of one category in which a line repeated at once is folded: it
// is traced the first time as it happens, and when its run of repeats ends
// (another line, endRepeats(), or this trace going) it is traced once more
// with the count of the whole run, "(x38)". A silent instrument then leaves
// two lines, not one per unanswered read.
class FoldedTrace {
public:
    using Category = const QLoggingCategory& (*)();

    explicit FoldedTrace(Category category) : category_(category) {}
    ~FoldedTrace() { endRepeats(); }
    FoldedTrace(const FoldedTrace&) = delete;
    FoldedTrace& operator=(const FoldedTrace&) = delete;

    void line(const QString& text);
    // What came next went well: the run of repeats, if any, is counted now.
    void endRepeats();

private:
    void trace(const QString& text) const;

    Category category_;
    QString last_;
    int count_ = 0; // how often last_ came in a row
};
