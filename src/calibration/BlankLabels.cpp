#include "calibration/BlankLabels.h"

namespace {

// Whether the name begins "yyyymmdd_hhmmss", the start time of a blank run's folder.
bool holdsRunStartTime(const QString& name)
{
    constexpr qsizetype kStampLength = 15;
    constexpr qsizetype kSeparatorAt = 8;
    if (name.size() < kStampLength)
        return false;
    for (qsizetype i = 0; i < kStampLength; ++i) {
        const QChar c = name.at(i);
        if (i == kSeparatorAt ? c != QLatin1Char('_') : (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return true;
}

} // namespace

BlankLabels ShowBlankLabels(const QString& blankName)
{
    if (blankName.isEmpty() || blankName == QStringLiteral("none"))
        return {QStringLiteral("none"), QString()};
    // The factory blank's date text (in quotes) is no run name: cut at a run
    // name's places it showed a torn date and a lone quote. It is shown as it
    // stands, as loading it shows it.
    if (!holdsRunStartTime(blankName))
        return {blankName, QString()};
    const QString time = blankName.mid(0, 4) + QLatin1Char('.') + blankName.mid(4, 2) + QLatin1Char('.') +
                         blankName.mid(6, 2) + QLatin1Char(' ') + blankName.mid(9, 2) + QLatin1Char(':') +
                         blankName.mid(11, 2) + QLatin1Char('h');
    QString name = blankName.mid(15);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return {time, name};
}
