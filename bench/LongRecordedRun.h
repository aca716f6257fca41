/*
 * Writes a synthetic w6 run folder: a subpj.dat setup, then activity and temperature tables with
 * six well rows and six temperature rows per scan, each row 2.2 s after the one before. Rows
 * collect in memory and go to the files when the activity buffer passes 1 MiB after a scan, and
 * once more at the end. The return counts only the rows' bytes, not the headers, and is 0 if any
 * file fails to open.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

// A w6 run as the run loop writes it, into `runFolder`: subpj.dat, and six
// window evaluations a scan, each one activity row (the running total) and
// one temperature row, 2.2 s apart. Returns the bytes of the two tables.
inline qint64 writeLongW6Run(const QString& runFolder, int scans)
{
    QDir().mkpath(runFolder);
    QFile subpj(runFolder + QStringLiteral("/subpj.dat"));
    const QByteArray setup = "long\r\nacq_time=32000\r\nplate_format=w6\r\n";
    // A short write of the setup counts as a failure too.
    if (!subpj.open(QIODevice::WriteOnly) || subpj.write(setup) != setup.size())
        return 0;
    QFile activity(runFolder + QStringLiteral("/current_activity.txt"));
    QFile temperature(runFolder + QStringLiteral("/current_temperature.txt"));
    if (!activity.open(QIODevice::WriteOnly) || !temperature.open(QIODevice::WriteOnly))
        return 0;
    activity.write("\"2024/01/01_00:00:00\" \"<Raw_activity_file_without_internal_factor_correction>\"\r\n"
                   "\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n");
    temperature.write("\"2024/01/01_00:00:00\"\r\n\"Time[m]\" \"Temperature[C]\"\r\n");
    const char* wells[6] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    long long total[6] = {};
    std::string a;
    std::string t;
    char row[96];
    double seconds = 0;
    qint64 bytes = 0;
    for (int scan = 0; scan < scans; ++scan) {
        for (int w = 0; w < 6; ++w) {
            seconds += 2.2;
            // Each well's total only grows: in scan 1, well 2 adds (7 + 26) % 50 = 33.
            total[w] += (scan * 7 + w * 13) % 50;
            // The time is printed with one decimal, so the first row at 2.2 s shows 0.0 min and
            // the sixth at 13.2 s shows 0.2.
            const double minutes = seconds / 60.0;
            a.append(row, static_cast<std::size_t>(
                              std::snprintf(row, sizeof row, "%.1f \"%s\" %lld\r\n", minutes, wells[w], total[w])));
            t.append(row, static_cast<std::size_t>(
                              std::snprintf(row, sizeof row, "%.1f %.1f\r\n", minutes, 25.0 + (scan % 10) * 0.1)));
        }
        if (a.size() > (1 << 20)) {
            activity.write(a.data(), qint64(a.size()));
            temperature.write(t.data(), qint64(t.size()));
            bytes += qint64(a.size() + t.size());
            a.clear();
            t.clear();
        }
    }
    activity.write(a.data(), qint64(a.size()));
    temperature.write(t.data(), qint64(t.size()));
    return bytes + qint64(a.size() + t.size());
}
