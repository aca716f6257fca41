cmake_minimum_required(VERSION 3.25)
# A number read from a stored file obeys the rules a typed one does: it goes
# through core's checked readers (StoredFile, strictNumberValue and the
# readers built on them), where "x", "nan" or nothing at all damage the file.
# The lenient value of typed box text (textValue: "x" is 0), Qt's and C's own
# conversions and the readers of whole lines that take a cut last line as a
# record are allowed only on the lines named below, each for typed or
# program-made text, with its reason. Any other line that reaches one fails
# here, named by file and line; so does a named line that is gone, so the list
# never allows more than the sources hold.
set(lenient
  "textValue\\(|\\.to(Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)\\(|(^|[^A-Za-z_])ato[ifl]\\(|strto[dfl]l?\\(|std::sto[ildfu]|sscanf|from_chars|readTextFile\\(|readTextRecords\\(")

# Each entry: the file under src/, a text its allowed line holds, and why.
set(allowed
  # The conversions themselves and what they build on.
  "core/NumberText.h|double textValue(|declares the lenient value of typed box text"
  "core/NumberText.cpp|double textValue(|defines the lenient value of typed box text"
  "core/NumberText.cpp|return num.toDouble()|the digits textValue has picked out, its own text"
  "core/NumberText.cpp|d.exponent = s.mid(e + 1).toInt()|the exponent of the program's own printf text"
  "core/NumberText.cpp|std::from_chars(text.data()|strictNumberValue, once the text is a plain number"
  "core/NumberText.cpp|QString::number(value * 100, 'g', 15).toDouble()|the program's own rendering of a value"
  "core/DecimalDigits.h|correctly rounded as from_chars|a comment"
  "core/DecimalDigits.h|std::from_chars(text.data()|digits its callers checked as a plain number first"
  "core/TextFile.h|readTextFile(const QString& path)|declares the whole-file reader"
  "core/TextFile.h|readTextRecords(const QString& path)|declares the whole-file reader"
  "core/TextFile.cpp|std::optional<QStringList> readTextFile(const QString& path)|defines it"
  "core/TextFile.cpp|std::optional<QStringList> readTextRecords(const QString& path)|defines it"
  "core/TextFile.cpp|lines = readTextFile(path)|readTextRecords on it"
  "plate/files/InstallUnitFolder.cpp|readTextFile(source)|installs a missing unit file line by line: it replaces none, and the copy is checked where it is read"
  "reporting/ReportText.cpp|std::atoi(std::strchr(v, 'e') + 1)|the exponent of the program's own printf text"
  "reporting/ReportText.cpp|std::atoi(std::strchr(h, 'e') + 1)|the exponent of the program's own printf text"
  "link/port/PortMapping.cpp|m.captured(1).toInt()|the digits a pattern matched in a device's name"
  "core/FoldedTrace.cpp|const double value = numbers|the numbers of the program's own status texts it folds"
  "ui/ProgramAccessibility.cpp|slider()->setValue(value.toInt())|a value a screen reader sets on the scan bar, never a file's"
  "link/port/SerialSettings.cpp|value.toInt(&ok)|the port settings the program gives, refused unless whole"
  # Typed box text, read as the description reads a box.
  "reporting/MinuteBins.cpp|textValue(binText)|the typed bin size"
  "projects/ProjectSetup.cpp|number ? *number : textValue(text)|the typed lapse or set-point, and pjsetup.dat, which stores them as typed"
  "reporting/MinuteBins.cpp|textValue(bins.binText)|the typed bin size"
  "reporting/ReportGenerator.cpp|textValue(chosenBin) < bins.width|the typed bin size, named in the no-bin message"
  "reporting/ReportGenerator.cpp|minutesText(textValue(chosenBin))|the typed bin size, named in the no-bin message"
  "reporting/ReportGenerator.cpp|const double chosen = textValue(chosenBin)|the typed bin size, named when bins were narrowed"
  "reporting/JointRebin.cpp|textValue(binText)|the typed joining time"
  "reporting/JointRebin.cpp|textValue(text)|the typed joining time, as jointBinText left it"
  "acquisition/panels/Frm_acquire_wellcal.cpp|txt_lines.toDouble()|the typed line count of the well calibration"
  "acquisition/panels/Frm_acquire_wellcal.cpp|txt_pix.toDouble()|the typed pixel count of the well calibration"
  "acquisition/temperature/BoxNumbers.h|text.trimmed().toDouble(&ok)|a typed temperature box, refused unless a number"
  "acquisition/temperature/TemperatureControl.cpp|textValue(view.setPointText)|the typed set-point"
  "acquisition/temperature/CalibrationReading.h|textValue(withDecimalPoint(control.view.sensorText))|the sensor box as the window shows it"
  "acquisition/run/RunLoop.cpp|textValue(b.txt_xfin)|the camera window boxes"
  "acquisition/run/RunSettings.h|textValue(lapseText)|the typed acquisition minutes, read once at PLAY"
  "acquisition/run/CameraRunSetup.cpp|textValue(txtlapse)|the typed acquisition minutes"
  "acquisition/run/RunStart.cpp|textValue(lapseText) > 1|the typed acquisition minutes"
  "acquisition/run/RunStart.cpp|textValue(text) < 5|the typed acquisition minutes"
  "acquisition/run/RunStart.cpp|textValue(text) > 32000|the typed acquisition minutes"
  "acquisition/run/RunStart.cpp|textValue(lapseText) > 32000|the typed acquisition minutes"
  "projects/RecordedRun.cpp|textValue(answer)|the minutes typed into the input box"
  "projects/WellSelection.cpp|textValue(combogrupText.left(3))|the group list's chosen entry, which the program wrote"
  "projects/GroupCombo.cpp|textValue(list.entries.at(i).left(3))|the group list's entries, which the program wrote"
  "projects/GroupEditing.cpp|textValue(text)|a menu caption's digits"
  "link/commands/CameraValues.cpp|textValue(text)|a typed camera box"
  "link/commands/UnframedCommands.cpp|textValue(txt_cam)|the typed camera number"
  "calibration/InPlateLedCalibration.cpp|textValue(r.boxes.txt_cam)|the typed camera number"
  "calibration/WellBoundaries.cpp|textValue(typed)|a typed well boundary"
  "calibration/WellPositionCalibration.cpp|textValue(text)|a typed well-position box"
  "calibration/WellPositionCalibration.cpp|textValue(frames_.boxes.txt_lines)|the typed line count"
  "calibration/LedPositionMapping.cpp|textValue(text)|a typed camera window box"
  "calibration/LightCalibrationCommands.cpp|textValue(r.boxes.txt_gain)|the typed gain"
  "calibration/LightCalibrationCommands.cpp|textValue(r.boxes.txt_exposure)|the typed exposure"
  "calibration/BlankMeasurementStart.cpp|textValue(packed)|the typed blank minutes"
  "calibration/LedBasalPower.cpp|textValue(r.boxes.txt_cam)|the typed camera number"
  "calibration/TemperatureCalibration.cpp|textValue(withDecimalPoint(text))|a typed temperature box"
  "calibration/TemperatureCalibration.cpp|textValue(view.temp1Text)|the typed first temperature"
  "calibration/TemperatureCalibration.cpp|textValue(view.temp2Text)|the typed second temperature"
  "calibration/LightingRound.cpp|textValue(b.txt_xfin)|the camera window boxes"
  "calibration/LightingRound.cpp|textValue(b.txt_yfin)|the camera window boxes"
  "analysis/panels/Frm_bmpexport.cpp|textValue(box->text())|a typed frame box"
  "analysis/panels/Frrm_offline_heatmap.cpp|item->text().left(3).toInt()|the group list's entry, which the program wrote"
  "analysis/barplot/GroupBarPlot.cpp|entry.left(3).toInt()|the group list's entries, which the program wrote"
  "advanced/AdvancedLedPower.cpp|textValue(txt_led)|the typed LED number"
  "advanced/AdvancedStageControls.cpp|textValue(boxes.txt_fanpwm)|the typed fan level"
  "advanced/AdvancedIdentityCommands.cpp|textValue(txt_blue)|the typed light level"
  "advanced/AdvancedConnect.cpp|textValue(text)|the typed port number"
  "advanced/AdvancedLedControls.cpp|textValue(txt_led)|the typed LED number"
)

include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)

# The allowed texts of each file, and which of them a line was found for.
set(index 0)
foreach(entry IN LISTS allowed)
  string(REPLACE "|" ";" parts "${entry}")
  list(LENGTH parts count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "an allowed entry needs a file, a text and a reason: ${entry}")
  endif()
  list(GET parts 0 file_${index})
  list(GET parts 1 text_${index})
  set(used_${index} FALSE)
  math(EXPR index "${index} + 1")
endforeach()
set(entries ${index})

find_forbidden_lines("${lenient}" "" lines sources)
set(found)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([^|]*)\\|.*$" "\\1" name "${line}")
  set(ok FALSE)
  set(index 0)
  while(index LESS entries)
    if(file_${index} STREQUAL name)
      string(FIND "${line}" "${text_${index}}" at)
      if(NOT at EQUAL -1)
        set(ok TRUE)
        set(used_${index} TRUE)
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  if(NOT ok)
    string(REGEX REPLACE "^([^|]*)\\|([^|]*)\\|(.*)$" "src/\\1:\\2: \\3" line "${line}")
    list(APPEND found "${line}")
  endif()
endforeach()

set(stale)
set(index 0)
while(index LESS entries)
  if(NOT used_${index})
    list(APPEND stale "src/${file_${index}}: ${text_${index}}")
  endif()
  math(EXPR index "${index} + 1")
endwhile()

if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "numbers read leniently outside the typed text named in CheckNumbersReadStrictly.cmake; "
                      "read a stored file's numbers through core/StoredFile (number, whole16) or strictNumberValue:\n"
                      "${report}")
endif()
if(stale)
  list(JOIN stale "\n" report)
  message(FATAL_ERROR "allowed lenient readings no source holds any more; take them off the list:\n${report}")
endif()
message(STATUS "${sources} source files read stored numbers strictly; ${entries} typed or program-made texts are read leniently")
