/*
 * Builds the eight quoted key lines of config.txt from the window's boxes and writes them to the
 * program folder. settingsNotKeptText turns a failed write into the message the user sees.
 */
#include "link/search/ConfigTxt.h"

#include "core/TextFile.h"

QStringList configTxtLines(const ConfigTxtBoxes& boxes, const CameraBoxes& camera)
{
    // The key already ends in '=', so txtcom "3" makes the line "COM=3", wrapped in one pair of
    // double quotes.
    const auto line = [](const char* key, const QString& text) {
        return QLatin1Char('"') + QLatin1String(key) + text + QLatin1Char('"');
    };
    return {
        line("COM=", boxes.txtcom),
        line("TX_TRANSMIT=", camera.txtprogram),
        line("GAIN=", camera.txt_gain),
        line("EXPOSURE=", camera.txt_exposure),
        line("LED=", boxes.txt_led),
        line("ACQLAPSE=", boxes.txtlapse),
        line("WELLFORMAT=", boxes.cmb_well),
        line("SET_TEMP=", boxes.txttemp),
    };
}

FileWriteResult WriteConfigTxt(const ProgramFolder& folder, const ConfigTxtBoxes& boxes, const CameraBoxes& camera)
{
    return writeTextFile(folder.path(QStringLiteral("config.txt")), configTxtLines(boxes, camera));
}

QString settingsNotKeptText(const FileWriteResult& failure)
{
    // The failure's own text comes first, then the cost, separated by the leading space.
    return failure.failureText() + QStringLiteral(" The settings are not remembered for the next start.");
}
