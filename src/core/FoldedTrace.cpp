#include "core/FoldedTrace.h"

void FoldedTrace::line(const QString& text)
{
    // Switched off, nothing is traced, so nothing is folded either.
    if (!category_().isDebugEnabled()) {
        last_.clear();
        count_ = 0;
        return;
    }
    if (count_ > 0 && text == last_) {
        ++count_;
        return;
    }
    endRepeats();
    last_ = text;
    count_ = 1;
    trace(text);
}

void FoldedTrace::endRepeats()
{
    if (count_ > 1)
        trace(last_ + QStringLiteral(" (x") + QString::number(count_) + QLatin1Char(')'));
    last_.clear();
    count_ = 0;
}

void FoldedTrace::trace(const QString& text) const
{
    qCDebug(category_).noquote() << text;
}
