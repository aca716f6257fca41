#pragma once

#include "core/ProgramFolder.h"
#include "core/TextFile.h"
#include "plate/geometry/CameraLayout.h"

#include <QString>
#include <array>

class Prompts;

// Whether each camera 0 to 5 takes part in runs.
using CameraFlags = std::array<bool, kCameraCount>;

// "camconf.dat" in the unit folder ("config" when there is no serial number).
QString camConfPath(const ProgramFolder& folder, int serialNumber);

// The cameras in use as the file gives them, and what was told of it.
struct CamConfRead {
    CameraFlags enabled{};
    // What the user was told of the file, once; empty when it holds flags as
    // a save writes them, or is missing.
    QString told;
};

// The flags from the file's first line, read once: a camera is disabled only
// where its character is "0"; another character, a short line or a missing
// file enables it. The first line reads the same with or without its line
// end. A damaged file (empty, a folder in its place, a first line longer than
// flags) enables every camera; a first
// line with a character other than "0" or "1" among its first six is no
// set of flags a save writes, and is read as ever. Either is told once, and
// traced with the same cause.
CamConfRead ReadCamConf(const QString& path, Prompts& prompts);

// Replaces the file with one line, camera 0 first: "1" enabled, "0" disabled.
// Creates no folder; says which file could not be written and why.
FileWriteResult WriteCamConf(const QString& path, const CameraFlags& cameraEnabled);
