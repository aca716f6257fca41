#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The damage every reader of a stored file is held to, made from a sound file
// of that reader: a number field that is no number, a line short of its last
// field, a last line without its line end, an empty file, a folder in the
// file's place and a file far longer than its records.
enum class Damage { Nan, Infinity, Word, Overflow, ShortLine, CutLastLine, Empty, Folder, FarTooLong };

inline constexpr Damage kEveryDamage[] = {Damage::Nan,         Damage::Infinity, Damage::Word,
                                          Damage::Overflow,    Damage::ShortLine, Damage::CutLastLine,
                                          Damage::Empty,       Damage::Folder,    Damage::FarTooLong};

const char* damageName(Damage damage);
// Names a parameterised test's case by its damage.
inline std::string damageTestName(const testing::TestParamInfo<Damage>& info) { return damageName(info.param); }
inline std::ostream& operator<<(std::ostream& out, Damage damage) { return out << damageName(damage); }

// A sound file of a reader and where its damage goes.
struct SoundFile {
    QByteArray bytes{}; // whole lines ended by CR LF
    QByteArray number{}; // a number of it, replaced where it first stands whole
    int shortLine = -1; // the line (from 0) whose last field (or value after "=") is cut off; -1: the last
    QByteArray shortFile{}; // or, for a record of one field, the whole file with that record short
};

// Writes the sound file at `path`, damaged as said, creating its folder.
bool writeDamaged(const QString& path, const SoundFile& sound, Damage damage);

// The text a damaged field holds for each kind of no number.
QByteArray noNumberText(Damage damage);
