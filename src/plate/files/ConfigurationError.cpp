/*
 * Builds the configuration error message, alone or followed by a damaged file's text.
 */
#include "plate/files/ConfigurationError.h"

QString configurationErrorText() { return QStringLiteral("Configuration error"); }

QString configurationErrorText(const FileReadResult& damaged)
{
    return configurationErrorText() + QLatin1Char('\n') + damaged.damageText();
}
