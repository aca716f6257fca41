cmake_minimum_required(VERSION 3.25)
# A number read from a stored file obeys the rules a typed one does: it goes
# through core's checked readers (StoredFile, strictNumberValue and the
# readers built on them), where "x", "nan" or nothing at all damage the file.
# The lenient value of typed box text (textValue: "x" is 0), Qt's and C's own
# conversions (to a number by a member, called or taken by its address, with
# or without blanks before its "("; as a QVariant's value<double> or
# qvariant_cast; the strto*, ato* and *scanf families with their _l forms,
# std::sto*, from_chars), streams that read numbers with ">>" or an
# istream_iterator, token pasting (which builds a name unseen), and the readers
# of whole lines that take a cut last line as a record are allowed only on the
# lines named below, each for typed or program-made text, with its reason and
# the number of lines it allows. Any other line that reaches one fails here,
# named by file and line; so does a line beyond its entry's number, and an
# entry the sources hold fewer lines of, so the list never allows more than
# the sources hold.
# ALLOWED_LIST, when given, is a file that sets `allowed` in place of the list
# below (the scan's own proof runs it on a fixture tree so).
set(b "[^A-Za-z0-9_]")
# CMake's expressions hold at most nine groups: the alternatives below keep to them.
set(lenient
  "${b}textValue${b}"
  "|${b}to(Double|Float|Real|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort|Integer)${b}"
  # A QVariant's number: value<double>, qvariant_cast<const int>.
  "|${b}(value|qvariant_cast)[ \t\r\n]*<[ \t\r\n]*[a-z:_ \t]*"
  "(double|float|qreal|long|int|short|unsigned|signed|qlonglong|qulonglong|qsizetype|size_t|u?int[0-9]+_t|qu?int[0-9]+)${b}"
  # C's and the standard library's, with their locale (_l) and checked (_s) forms.
  "|${b}_*(ato[ifl]l?_?l?|strto[a-z_]*|wcsto[a-z_]*|sto[dfilu][dlu]?l?|[a-z0-9_]*scanf[a-z_]*|from_chars)${b}"
  "|${b}(readTextFile|readTextRecords)${b}"
  # Every stream that reads, basic_ and wide ones too, and its iterator.
  "|${b}(basic_w?|w)?(stringstream|istringstream|istrstream|strstream|istream|iostream|ifstream|fstream"
  "|ispanstream|spanstream|istream_iterator|cin)${b}"
  "|${b}(QTextStream|QDataStream)${b}|operator[ \t]*>>"
  # Token pasting builds a name that no pattern here sees whole (to##Double).
  "|##")
string(JOIN "" lenient ${lenient})

# Each entry: the file under SOURCE_DIR, a text its allowed lines hold, how
# many lines hold it, and why.
set(allowed
  # The conversions themselves and what they build on.
  "core/NumberText.h|double textValue(|1|declares the lenient value of typed box text"
  "core/NumberText.cpp|double textValue(|1|defines the lenient value of typed box text"
  "core/NumberText.cpp|return num.toDouble()|1|the digits textValue has picked out, its own text"
  "core/NumberText.cpp|d.exponent = s.mid(e + 1).toInt()|1|the exponent of the program's own printf text"
  "core/NumberText.cpp|std::from_chars(text.data()|1|strictNumberValue, once the text is a plain number"
  "core/NumberText.cpp|QString::number(value * 100, 'g', 15).toDouble()|1|the program's own rendering of a value"
  "core/DecimalDigits.h|correctly rounded as from_chars|1|a comment"
  "core/DecimalDigits.h|std::from_chars(text.data()|1|digits its callers checked as a plain number first"
  "core/TextFile.h|readTextFile(const QString& path)|1|declares the whole-file reader"
  "core/TextFile.h|readTextRecords(const QString& path)|1|declares the whole-file reader"
  "core/TextFile.h|as readTextFile, but|1|a comment"
  "core/TextFile.cpp|std::optional<QStringList> readTextFile(const QString& path)|1|defines it"
  "core/TextFile.cpp|std::optional<QStringList> readTextRecords(const QString& path)|1|defines it"
  "core/TextFile.cpp|lines = readTextFile(path)|1|readTextRecords on it"
  "plate/files/InstallUnitFolder.cpp|readTextFile(source)|1|installs a missing unit file line by line: it replaces none, and the copy is checked where it is read"
  "reporting/ReportText.cpp|std::atoi(std::strchr(v, 'e') + 1)|1|the exponent of the program's own printf text"
  "reporting/ReportText.cpp|std::atoi(std::strchr(h, 'e') + 1)|1|the exponent of the program's own printf text"
  "link/port/PortMapping.cpp|m.captured(1).toInt()|1|the digits a pattern matched in a device's name"
  "core/FoldedTrace.cpp|const double value = numbers|1|the numbers of the program's own status texts it folds"
  "ui/ProgramAccessibility.cpp|slider()->setValue(value.toInt())|1|a value a screen reader sets on the scan bar, never a file's"
  "link/port/SerialSettings.cpp|value.toInt(&ok)|2|the port settings the program gives (baud, data bits), refused unless whole"
  # Typed box text, read as the description reads a box.
  "reporting/MinuteBins.cpp|textValue(binText)|1|the typed bin size"
  "projects/ProjectSetup.cpp|number ? *number : textValue(text)|1|the typed lapse or set-point, and pjsetup.dat, which stores them as typed"
  "projects/ProjectSetup.cpp|textValue(withDecimalPoint(lapseText))|1|the typed acquisition minutes, the box's and pjsetup.dat's alike"
  "reporting/MinuteBins.cpp|textValue(bins.binText)|1|the typed bin size"
  "reporting/ReportGenerator.cpp|textValue(chosenBin) < bins.width|1|the typed bin size, named in the no-bin message"
  "reporting/ReportGenerator.cpp|minutesText(textValue(chosenBin))|1|the typed bin size, named in the no-bin message"
  "reporting/ReportGenerator.cpp|const double chosen = textValue(chosenBin)|1|the typed bin size, named when bins were narrowed"
  "reporting/JointRebin.cpp|textValue(binText)|1|the typed joining time"
  "reporting/JointRebin.cpp|textValue(text)|1|the typed joining time, as jointBinText left it"
  "acquisition/panels/Frm_acquire_wellcal.cpp|txt_lines.toDouble()|1|the typed line count of the well calibration"
  "acquisition/panels/Frm_acquire_wellcal.cpp|txt_pix.toDouble()|1|the typed pixel count of the well calibration"
  "acquisition/temperature/BoxNumbers.h|text.trimmed().toDouble(&ok)|1|a typed temperature box, refused unless a number"
  "acquisition/temperature/TemperatureControl.cpp|textValue(view.setPointText)|1|the typed set-point"
  "acquisition/temperature/CalibrationReading.h|textValue(withDecimalPoint(control.view.sensorText))|1|the sensor box as the window shows it"
  "acquisition/run/RunLoop.cpp|textValue(b.txt_xfin)|1|the camera window boxes"
  "projects/RecordedRun.cpp|textValue(answer)|1|the minutes typed into the input box"
  "projects/WellSelection.cpp|textValue(combogrupText.left(3))|1|the group list's chosen entry, which the program wrote"
  "projects/GroupCombo.cpp|textValue(list.entries.at(i).left(3))|1|the group list's entries, which the program wrote"
  "projects/GroupEditing.cpp|textValue(text)|1|a menu caption's digits"
  "link/commands/CameraValues.cpp|textValue(text)|1|a typed camera box"
  "link/commands/UnframedCommands.cpp|textValue(txt_cam)|2|the typed camera number, checked and then taken"
  "calibration/InPlateLedCalibration.cpp|textValue(r.boxes.txt_cam)|1|the typed camera number"
  "calibration/WellBoundaries.cpp|textValue(typed)|1|a typed well boundary"
  "calibration/WellPositionCalibration.cpp|textValue(text)|1|a typed well-position box"
  "calibration/WellPositionCalibration.cpp|textValue(frames_.boxes.txt_lines)|1|the typed line count"
  "calibration/LedPositionMapping.cpp|textValue(text)|1|a typed camera window box"
  "calibration/LightCalibrationCommands.cpp|textValue(r.boxes.txt_gain)|1|the typed gain"
  "calibration/LightCalibrationCommands.cpp|textValue(r.boxes.txt_exposure)|1|the typed exposure"
  "calibration/BlankMeasurementStart.cpp|textValue(packed)|1|the typed blank minutes"
  "calibration/LedBasalPower.cpp|textValue(r.boxes.txt_cam)|1|the typed camera number"
  "calibration/TemperatureCalibration.cpp|textValue(withDecimalPoint(text))|1|a typed temperature box"
  "calibration/TemperatureCalibration.cpp|textValue(view.temp1Text)|1|the typed first temperature"
  "calibration/TemperatureCalibration.cpp|textValue(view.temp2Text)|1|the typed second temperature"
  "calibration/LightingRound.cpp|textValue(b.txt_xfin)|1|the camera window boxes"
  "calibration/LightingRound.cpp|textValue(b.txt_yfin)|1|the camera window boxes"
  "analysis/panels/Frm_bmpexport.cpp|textValue(box->text())|1|a typed frame box"
  "analysis/panels/Frrm_offline_heatmap.cpp|item->text().left(3).toInt()|1|the group list's entry, which the program wrote"
  "analysis/barplot/GroupBarPlot.cpp|entry.left(3).toInt()|1|the group list's entries, which the program wrote"
  "advanced/AdvancedLedPower.cpp|textValue(txt_led)|1|the typed LED number"
  "advanced/AdvancedStageControls.cpp|textValue(boxes.txt_fanpwm)|1|the typed fan level"
  "advanced/AdvancedIdentityCommands.cpp|textValue(txt_blue)|1|the typed light level"
  "advanced/AdvancedLedControls.cpp|textValue(txt_led)|1|the typed LED number"
)

if(ALLOWED_LIST)
  include("${ALLOWED_LIST}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ForbiddenInSources.cmake)

# The allowed texts of each file, how many lines each allows, and how many it
# was found on.
set(index 0)
foreach(entry IN LISTS allowed)
  string(REPLACE "|" ";" parts "${entry}")
  list(LENGTH parts count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "an allowed entry needs a file, a text, a number of lines and a reason: ${entry}")
  endif()
  list(GET parts 0 file)
  veldo_source_name("${SOURCE_DIR}/${file}" file_${index})
  list(GET parts 1 text_${index})
  list(GET parts 2 allows_${index})
  if(NOT allows_${index} MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "an allowed entry names how many lines it allows, one or more: ${entry}")
  endif()
  set(used_${index} 0)
  math(EXPR index "${index} + 1")
endforeach()
set(entries ${index})
set(allowedLines 0)
foreach(index RANGE 0 ${entries})
  if(index LESS entries)
    math(EXPR allowedLines "${allowedLines} + ${allows_${index}}")
  endif()
endforeach()

# A line goes to the first entry of its file whose text it holds and that
# has lines left; a line that finds none fails.
find_forbidden_lines("${lenient}" "" lines sources)
set(found)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([^|]*)\\|.*$" "\\1" name "${line}")
  set(holder "")
  set(beyond FALSE)
  set(index 0)
  while(index LESS entries)
    if(file_${index} STREQUAL name)
      string(FIND "${line}" "${text_${index}}" at)
      if(NOT at EQUAL -1)
        if(used_${index} LESS allows_${index})
          set(holder ${index})
          break()
        endif()
        set(beyond TRUE)
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  if(holder STREQUAL "")
    if(beyond)
      string(APPEND line " (beyond the lines its entry allows)")
    endif()
    list(APPEND found "${line}")
  else()
    math(EXPR used_${holder} "${used_${holder}} + 1")
  endif()
endforeach()

set(stale)
set(index 0)
while(index LESS entries)
  if(used_${index} LESS allows_${index})
    list(APPEND stale "${file_${index}}: ${text_${index}} (allows ${allows_${index}} lines, found on ${used_${index}})")
  endif()
  math(EXPR index "${index} + 1")
endwhile()

if(found)
  veldo_report("${found}" report)
  message(FATAL_ERROR "numbers read leniently outside the typed text named in CheckNumbersReadStrictly.cmake; "
                      "read a stored file's numbers through core/StoredFile (number, whole16) or strictNumberValue:\n"
                      "${report}")
endif()
if(stale)
  list(JOIN stale "\n" report)
  message(FATAL_ERROR "allowed lenient readings the sources hold fewer lines of; take them off the list or lower their number:\n${report}")
endif()
message(STATUS "${sources} source files read stored numbers strictly; ${allowedLines} lines of ${entries} entries read typed or program-made text leniently")
