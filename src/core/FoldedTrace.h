#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <vector>

// Trace lines of one category in which a run of lines alike is folded: the
// first is traced as it happens, and when the run ends (another line,
// endRepeats(), or this trace going) the last is traced once more with the
// count of the whole run, "(x38)". A silent instrument then leaves two lines,
// not one per unanswered read.
// Folded by shape, lines alike are those that differ in their numbers only
// ("setting led=1", "setting led=2"): the closing line then also gives the
// range each number that changed ran over, "(x416 of this shape, 1..416)",
// so a progress text leaves its count, its range and its last value.
class FoldedTrace {
public:
    using Category = const QLoggingCategory& (*)();
    enum class Fold { Repeats, Shape };

    explicit FoldedTrace(Category category, Fold fold = Fold::Repeats) : category_(category), fold_(fold) {}
    ~FoldedTrace() { endRepeats(); }
    FoldedTrace(const FoldedTrace&) = delete;
    FoldedTrace& operator=(const FoldedTrace&) = delete;

    void line(const QString& text) { line(text, text); }
    // A line whose own part (its time) does not count in the fold: lines
    // are alike by `alike`, and each traced, the closing one too, as `text`.
    void line(const QString& text, const QString& alike);
    // What came next went well: the run of repeats, if any, is counted now.
    void endRepeats();

private:
    // One number of a shape: the lowest and highest it took, as written.
    struct NumberRange {
        double low = 0;
        double high = 0;
        QString lowText;
        QString highText;
    };
    void trace(const QString& text) const;
    bool sameRun(const QString& alike, const QString& shape, const QStringList& numbers) const;
    void widenRanges(const QStringList& numbers);

    Category category_;
    Fold fold_;
    QString last_;
    QString lastAlike_; // what the run's lines are alike by
    QString shape_;     // lastAlike_ with its numbers taken out
    std::vector<NumberRange> ranges_;
    int count_ = 0; // how many lines of the run came
};
