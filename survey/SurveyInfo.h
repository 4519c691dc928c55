#pragma once

#include <QByteArray>
#include <QString>

// "MALE name" for gender 0, "FEMALE name" for 1, the name alone otherwise; with escape set
// every "&" is doubled for display in a control's text.
QString SurveyGenderName(const QString &name, int gender, bool escape);

// The information header of a survey of the sibling format (".hdm"): the first 268 bytes of
// the file hold two 16-bit numbers, the survey name and four description lines, each text in
// a fixed-size field ending with a zero byte. A companion ".ovf" file of exactly one line may
// override the name. Only the header is read; the survey itself is the sibling program's.
class CSurveyInfo
{
public:
    static constexpr int HeaderSize = 268;

    CSurveyInfo() = default;
    // Reads the header of the file (Open with keepOpen false).
    explicit CSurveyInfo(const QString &path);
    virtual ~CSurveyInfo() = default;

    // The file's path up to its last "." (the whole path without one) followed by ".ovf".
    virtual QString CompanionPath() const;
    virtual QString GenderName(int gender, bool escape) const;
    virtual bool IsValid() const { return m_valid; }
    virtual int SecondNumber() const { return m_second; }
    virtual int FirstNumber() const { return m_first; }
    // Reads the header. A file that cannot be opened, or that ends before the header does,
    // leaves the object invalid with empty texts. keepOpen is accepted for callers that read
    // on; nothing here reads past the header, so the file is always closed again.
    virtual bool Open(const QString &path, bool keepOpen = false);
    // The name the survey is shown under: the companion file's only line, trimmed, when that
    // file exists and holds exactly one line; otherwise the header's survey name.
    virtual QString DisplayName(const QString &companionPath) const;
    virtual void TrimFields();
    virtual void SetValid(bool valid) { m_valid = valid; }

    QString GetInfoLine1() const { return m_lines[0]; }
    QString GetInfoLine2() const { return m_lines[1]; }
    // 0 for line 3, 1 for line 4.
    QString GetInfoLine3or4(int which) const { return m_lines[which == 0 ? 2 : 3]; }
    QString SurveyName() const { return m_name; }
    QString GetDisplayName() const { return m_displayName; }
    QString Path() const { return m_path; }

    // Reads a header from bytes (the first HeaderSize of a file); false when too short.
    bool ReadHeader(const QByteArray &bytes);

private:
    void Clear();

    bool m_valid = false;
    int m_first = 0;
    int m_second = 0;
    QString m_name;
    QString m_lines[4];
    QString m_displayName;
    QString m_path;
};
