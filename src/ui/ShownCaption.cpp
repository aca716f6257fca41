/*
 * Drops each ampersand that has a character after it, keeping that character.
 */
#include "ui/ShownCaption.h"

QString withoutMnemonic(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A trailing lone "&" is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
