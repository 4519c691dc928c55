#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class IUserNotifier;

// One survey a distribution offers: its description as the wizard shows it, the file field
// (the name, without extension, shared by the survey's files), whether it belongs to the
// sibling cross-tabulation product, and the number of the disc that holds its files.
class CSurveyRecord
{
public:
    CSurveyRecord() = default;
    CSurveyRecord(const QString &description, const QString &fileName, bool sibling, int cdNumber)
        : m_description(description), m_fileName(fileName), m_sibling(sibling), m_cdNumber(cdNumber) {}

    const QString &GetDescription() const { return m_description; }
    const QString &GetFileName() const { return m_fileName; }
    // True for a survey of the sibling product ("Quadrell"), false for ours ("Kelvo").
    bool IsSiblingSurvey() const { return m_sibling; }
    int GetCdNumber() const { return m_cdNumber; }

    bool operator==(const CSurveyRecord &) const = default;

private:
    QString m_description;
    QString m_fileName;
    bool m_sibling = false;
    int m_cdNumber = 0;
};

// The record of one line of the survey index, "disc|file field|description": the line is cut
// at every run of "|"; the disc is a positive decimal number, the file field is kept
// lower-cased without blanks around it, and the description upper-cased; fields after the third are ignored. A survey
// whose file field does not hold our product tag "kelvo" (in any case) belongs to the sibling
// product.
//
// No record comes from a line of fewer than three fields (a blank line among them), nor from
// one whose disc field is not a number, nor from one whose file field could reach outside the
// distribution or the installation folder or widen a file pattern: a "/", "\", "..", "*", "?"
// or control character in it, or a market code that is not three letters or digits.
std::optional<CSurveyRecord> ParseSurveyIndexLine(const QString &line);

// The surveys of a distribution's index, in the order of its lines.
class CSurveyRecordArray : public QList<CSurveyRecord>
{
public:
    using QList<CSurveyRecord>::QList;

    // Appends the record of every usable line of the index file, read as UTF-8 when it is
    // valid UTF-8 and as Latin-1 otherwise; a file field listed again is kept once, as first
    // given. When the file cannot be read, tells the user the reader's text with the system's
    // reason, followed by the notice that the installation will be aborted, and returns
    // false; the installer then ends with kExitBadSurveyIndex.
    bool ReadSurveyIndex(const QString &path, IUserNotifier &notifier);

    // The lines of the last index read that gave no record; blank lines are not counted.
    int GetSkippedLines() const { return m_skippedLines; }

private:
    int m_skippedLines = 0;
};

// The exit code of the installer after a survey index that cannot be read.
inline constexpr int kExitBadSurveyIndex = 3;

// A survey's file field taken apart.
class CSurveyFileInfo
{
public:
    explicit CSurveyFileInfo(const QString &fileField) : m_fileField(fileField) {}

    // The first three characters (all when fewer) of the file title of the field's first
    // blank-separated word, upper-cased: "xyz0401 extra" gives "XYZ".
    QString MarketCode() const;

private:
    QString m_fileField;
};

// Market codes already handled, compared without regard to letter case.
class CMarketCodeSet
{
public:
    bool Contains(const QString &code) const;
    void Add(const QString &code);

private:
    QSet<QString> m_codes; // lower-cased
};
