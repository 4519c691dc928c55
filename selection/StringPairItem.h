#pragma once

#include <QList>
#include <QString>

// A media category offered by the media selection: a label, a name pattern and a media type
// code. Without a pattern the category lists the media of its type; with one, the media whose
// names contain the pattern.
class CStringPairItem
{
public:
    CStringPairItem() = default;
    CStringPairItem(const QString &label, int code) : m_label(label), m_code(code) {}
    CStringPairItem(const QString &label, const QString &pattern, int code)
        : m_label(label), m_pattern(pattern), m_code(code) {}

    QString GetLabel() const { return m_label; }
    int GetCode() const { return m_code; }
    QString GetPattern() const { return m_pattern; }
    // True only for an empty pattern; a pattern of blanks counts as a pattern.
    bool HasNoPattern() const { return m_pattern.isEmpty(); }

private:
    QString m_label;
    QString m_pattern;
    int m_code = 0;
};

class CStringPairArray : public QList<CStringPairItem>
{
public:
    // Appends a copy and returns its index.
    int Add(const CStringPairItem &item)
    {
        append(item);
        return static_cast<int>(size()) - 1;
    }
};
