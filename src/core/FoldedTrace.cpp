#include "core/FoldedTrace.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// What stands for a number in a shape: no text the program traces holds it.
constexpr QChar kNumberMark(0xE000);

// The line's numbers ("25", "0.5") in order, and the line with each taken out.
QString shapeOf(const QString& text, QStringList& numbers)
{
    static const QRegularExpression number(QStringLiteral(R"(\d+(?:\.\d+)?)"));
    QString shape;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : number.globalMatch(text)) {
        shape += QStringView(text).mid(from, m.capturedStart() - from);
        shape += kNumberMark;
        numbers << m.captured();
        from = m.capturedEnd();
    }
    shape += QStringView(text).mid(from);
    return shape;
}

} // namespace

void FoldedTrace::line(const QString& text, const QString& alike)
{
    // Switched off, nothing is traced, so nothing is folded either.
    if (!category_().isDebugEnabled()) {
        recent_.clear();
        turns_ = 0;
        return;
    }
    QStringList numbers;
    const QString shape = fold_ == Fold::Shape ? shapeOf(alike, numbers) : alike;
    // A line alike to one of the last kinds traced folds into it, in
    // whatever order they take turns; the kinds stay in the order their last
    // lines came, so the one due next, having come longest ago, is first.
    for (auto run = recent_.begin(); run != recent_.end(); ++run) {
        if (!sameRun(*run, alike, shape, numbers))
            continue;
        addLine(*run, text, numbers);
        std::rotate(run, run + 1, recent_.end());
        turns_ = static_cast<int>(recent_.size());
        return;
    }
    // Another kind of line ends the run; before one, it only takes the oldest kind's place.
    if (turns_ > 0)
        endRepeats();
    Run run;
    run.alike = alike;
    run.shape = shape;
    addLine(run, text, numbers);
    recent_.push_back(std::move(run));
    if (static_cast<int>(recent_.size()) > period_)
        recent_.erase(recent_.begin());
    trace(text);
}

bool FoldedTrace::sameRun(const Run& run, const QString& alike, const QString& shape, const QStringList& numbers) const
{
    if (fold_ == Fold::Repeats)
        return alike == run.alike;
    return shape == run.shape && static_cast<size_t>(numbers.size()) == run.ranges.size();
}

void FoldedTrace::addLine(Run& run, const QString& text, const QStringList& numbers)
{
    ++run.count;
    run.last = text;
    widenRanges(run, numbers);
}

void FoldedTrace::widenRanges(Run& run, const QStringList& numbers)
{
    std::vector<NumberRange>& ranges = run.ranges;
    const bool first = ranges.empty();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const double value = numbers[i].toDouble();
        if (first) {
            ranges.push_back({value, value, numbers[i], numbers[i]});
            continue;
        }
        NumberRange& range = ranges[static_cast<size_t>(i)];
        if (value < range.low) {
            range.low = value;
            range.lowText = numbers[i];
        }
        if (value > range.high) {
            range.high = value;
            range.highText = numbers[i];
        }
    }
}

void FoldedTrace::endRepeats()
{
    // Each kind closed in the order its last line came.
    for (const Run& run : recent_)
        close(run);
    recent_.clear();
    turns_ = 0;
}

void FoldedTrace::close(const Run& run) const
{
    if (run.count <= 1)
        return; // traced as it came, and nothing since
    QStringList spans;
    for (const NumberRange& range : run.ranges) {
        if (range.low != range.high)
            spans << range.lowText + QStringLiteral("..") + range.highText;
    }
    const QString count = QStringLiteral(" (x") + QString::number(run.count);
    trace(spans.isEmpty() ? run.last + count + QLatin1Char(')')
                          : run.last + count + QStringLiteral(" of this shape, ") + spans.join(QStringLiteral(", "))
                                + QLatin1Char(')'));
}

void FoldedTrace::trace(const QString& text) const
{
    qCDebug(category_).noquote() << text;
}
