#include "plate/files/ConfigurationError.h"

#include <QDir>

QString configurationErrorText(const QString& damagedFile)
{
    const QString words = QStringLiteral("Configuration error");
    if (damagedFile.isEmpty())
        return words;
    return words + QLatin1Char('\n') + QDir::toNativeSeparators(damagedFile) + QStringLiteral(" is damaged.");
}
