#pragma once

#include "output/ExcelScriptRecord.h"

#include <QString>

// Carries out recorded workbook steps the way the spreadsheet program carries out the script
// made from them, and saves the result as an .xlsx file.
//
// The workbook starts with three sheets "Sheet1" to "Sheet3", the first one active. A step the
// spreadsheet would refuse (an unknown sheet number, a sheet name it does not allow, deleting
// the last sheet) is skipped, as the script skips a failing statement. A value that reads as a
// number ("1,234", "12.5", "-3", "45%", "$12") is stored as that number, shown as written.
class CXlsxWorkbook
{
public:
    // Raises "Could not save to " and the path, with the reason, when the file cannot be written.
    static void Write(const CExcelScriptRecord &record, const QString &path);

    // Whether the text reads as a number; the value and the number format that shows it as
    // written (empty for a plain number).
    static bool ParseNumber(const QString &text, double *value, QString *format);
};
