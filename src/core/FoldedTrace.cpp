#include "core/FoldedTrace.h"

#include <QRegularExpression>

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
        last_.clear();
        lastAlike_.clear();
        count_ = 0;
        return;
    }
    QStringList numbers;
    const QString shape = fold_ == Fold::Shape ? shapeOf(alike, numbers) : alike;
    if (sameRun(alike, shape, numbers)) {
        ++count_;
        last_ = text;
        widenRanges(numbers);
        return;
    }
    endRepeats();
    last_ = text;
    lastAlike_ = alike;
    shape_ = shape;
    ranges_.clear();
    widenRanges(numbers);
    count_ = 1;
    trace(text);
}

bool FoldedTrace::sameRun(const QString& alike, const QString& shape, const QStringList& numbers) const
{
    if (count_ == 0)
        return false;
    if (fold_ == Fold::Repeats)
        return alike == lastAlike_;
    return shape == shape_ && static_cast<size_t>(numbers.size()) == ranges_.size();
}

void FoldedTrace::widenRanges(const QStringList& numbers)
{
    const bool first = ranges_.empty();
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const double value = numbers[i].toDouble();
        if (first) {
            ranges_.push_back({value, value, numbers[i], numbers[i]});
            continue;
        }
        NumberRange& range = ranges_[static_cast<size_t>(i)];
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
    if (count_ > 1) {
        QStringList spans;
        for (const NumberRange& range : ranges_) {
            if (range.low != range.high)
                spans << range.lowText + QStringLiteral("..") + range.highText;
        }
        const QString count = QStringLiteral(" (x") + QString::number(count_);
        trace(spans.isEmpty() ? last_ + count + QLatin1Char(')')
                              : last_ + count + QStringLiteral(" of this shape, ") + spans.join(QStringLiteral(", "))
                                    + QLatin1Char(')'));
    }
    last_.clear();
    lastAlike_.clear();
    shape_.clear();
    ranges_.clear();
    count_ = 0;
}

void FoldedTrace::trace(const QString& text) const
{
    qCDebug(category_).noquote() << text;
}
