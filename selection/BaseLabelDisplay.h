#pragma once

#include <QString>
#include <QStringList>

class ICaptionArea;

// The text side of a respondent base: what the user chose (kind, base names, AND or OR, NOT,
// or a saved set's name) and the texts built from it: the caption shown in a window, the short
// label of report headings, and the base lines printed on an extra last page when the caption
// had to point there instead of naming the bases. The respondents themselves are kept beside
// it by the owner. Copied by value.
class CBaseLabelDisplay
{
public:
    // Base kinds: the survey item kind of the chosen bases.
    enum { KindGeneral = 0, KindZipCodes = 8, KindCities = 9, KindAreas = 10 };

    // Builds caption, short label and lines for the area the caption is shown in. Without an
    // area the description becomes uninitialised and nothing else changes. keepFullCaption 1
    // keeps the joined caption whatever its width.
    void Build(const ICaptionArea *area, int keepFullCaption);

    void SetAnd(bool value) { m_and = value; }
    void SetKind(int kind) { m_kind = kind; }
    void SetNot(bool value) { m_not = value; }
    void SetNames(const QStringList &names) { m_names = names; }
    void SetCustomCaption(const QString &caption) { m_customCaption = caption; }
    void SetShortLabel(const QString &label) { m_shortLabel = label; }
    void Copy(const CBaseLabelDisplay &other);

    QString GetCaption() const;    // raises when not initialised
    QString GetShortLabel() const; // no initialisation check
    void GetLines(QStringList &out) const; // raises when not initialised; replaces out
    int GetBaseCount() const { return int(m_names.size()); }
    bool IsCombination() const { return m_kind == KindGeneral && m_names.size() > 1; }
    bool IsNot() const { return m_not; }
    // Appends one entry per base name, prefixed by NotText() when withNot is true.
    void AppendLines(QStringList &out, bool withNot) const;
    bool IsAnd() const { return m_and; }
    int GetKind() const { return m_kind; }
    bool IsInitialised() const { return m_initialised; }
    void CheckInitialised() const;
    QString NotText() const;

    static const char *const kNotText;
    static const char *const kAndJoiner;
    static const char *const kOrJoiner;
    static const char *const kListJoiner;
    static const char *const kZipPrefix;
    static const char *const kSeeLinesCaption;
    static const char *const kSeeLinesShortLabel;

private:
    bool m_initialised = false;
    bool m_and = false;
    int m_kind = KindGeneral;
    QString m_customCaption;
    QStringList m_names;
    bool m_not = false;
    QStringList m_lines;
    QString m_caption;
    QString m_shortLabel;
};
