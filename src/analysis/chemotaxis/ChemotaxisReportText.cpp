/*
 * Turns numbers and the run's timestamp into report text in the system's form.
 */
#include "analysis/chemotaxis/ChemotaxisReportText.h"

#include "core/NumberText.h"

QString chemotaxisNumber(double value, const QString& pattern, QChar decimalSeparator, const QString& divider)
{
    QString text = formatNumber(value, pattern);
    // The point becomes the system's separator unless that separator equals the divider: with a
    // "," divider and a "," separator, 2.5 stays "2.5".
    if (divider != QString(decimalSeparator))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString chemotaxisDateText(const QDateTime& when, const QLocale& locale)
{
    QString datePattern = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year widens to four digits.
    if (!datePattern.contains(QLatin1String("yyyy")))
        datePattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QString timePattern = locale.timeFormat(QLocale::LongFormat);
    // Time zone marks are dropped from the time pattern.
    timePattern.remove(QLatin1Char('t'));
    QString text = locale.toString(when.date(), datePattern) + QLatin1Char(' ') +
                   locale.toString(when.time(), timePattern.trimmed());
    // Report files take a plain space: no narrow or no-break spaces.
    text.replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text;
}
