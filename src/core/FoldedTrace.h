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
// With a period above 1, lines that come in turn ("Setting Temp = 22[...]",
// then "heat_an:220", once a second) repeat as a run too: each of them is
// traced once, and when the run ends each is closed with its own count.
class FoldedTrace {
public:
    using Category = const QLoggingCategory& (*)();
    enum class Fold { Repeats, Shape };

    explicit FoldedTrace(Category category, Fold fold = Fold::Repeats, int period = 1)
        : category_(category), fold_(fold), period_(period < 1 ? 1 : period)
    {
    }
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
    // A line traced, with the lines alike to it folded into it since.
    struct Run {
        QString last;  // the last line of it, as traced
        QString alike; // what its lines are alike by
        QString shape; // alike with its numbers taken out
        std::vector<NumberRange> ranges;
        int count = 0; // how many lines of it came
    };
    void trace(const QString& text) const;
    bool sameRun(const Run& run, const QString& alike, const QString& shape, const QStringList& numbers) const;
    static void widenRanges(Run& run, const QStringList& numbers);
    static void addLine(Run& run, const QString& text, const QStringList& numbers);
    void close(const Run& run) const;

    Category category_;
    Fold fold_;
    int period_; // how many lines may take turns in a run
    // The kinds of line traced since the last run ended, the last `period_`
    // of them, the one whose last line came longest ago first.
    std::vector<Run> recent_;
    int turns_ = 0; // while folding: how many kinds take turns; 0 while not
};
