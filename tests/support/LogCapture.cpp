/*
 * Routes Qt messages whose category starts with "veldo." into the lists of the one live LogCapture
 * and passes all others to the handler installed before it. The file-scope pointers link the
 * handler to that capture; its constructor sets them and its destructor clears them.
 */
#include "support/LogCapture.h"

#include <QLoggingCategory>
#include <QtGlobal>

#include <stdexcept>

namespace {

// Null while no capture lives, so the constructor can refuse a second capture.
QStringList* capturedLines = nullptr;
QStringList* printedLines = nullptr;
QtMessageHandler previousHandler = nullptr;

void keepVeldoMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A message without a category counts as empty text, so it never matches "veldo.".
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (capturedLines && category.startsWith(QLatin1String("veldo."))) {
        capturedLines->append(category + QStringLiteral(": ") + text);
        printedLines->append(qFormatLogMessage(type, context, text));
        return;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

LogCapture::LogCapture(const QString& rules)
{
    if (capturedLines)
        throw std::logic_error("one log capture at a time");
    capturedLines = &lines_;
    printedLines = &printed_;
    previousHandler = qInstallMessageHandler(keepVeldoMessages);
    QLoggingCategory::setFilterRules(rules);
}

LogCapture::~LogCapture()
{
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    capturedLines = nullptr;
    printedLines = nullptr;
}
