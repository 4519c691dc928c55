#pragma once

#include "common/ColorRef.h"

#include <QList>
#include <QString>

// The "Report on a Media" highlight: the name of one medium or combo, whether the highlight
// is set, and the colour in which report grids draw its rows.
class CMediaRef
{
public:
    // A non-empty name sets the highlight; an empty one leaves it cleared. The colour starts red.
    explicit CMediaRef(const QString &name = QString());

    // True when set and the name, trimmed on both sides, equals the own name ignoring case.
    bool Matches(const QString &name) const;

    // The own colour when Matches(name), else the default colour.
    KColorRef ColorFor(const QString &name, KColorRef defaultColor) const;

    KColorRef GetColor() const { return m_color; }
    void SetColor(KColorRef color) { m_color = color; }

    // Copies name, set flag and colour.
    void Copy(const CMediaRef &other) { *this = other; }

    // Stores the name trimmed on both sides and marks the highlight set.
    void SetName(const QString &name);

    // Marks the highlight not set; name and colour stay.
    void Clear() { m_set = false; }

    QString GetName() const { return m_name; }
    bool IsSet() const { return m_set; }

    bool operator==(const CMediaRef &other) const = default;

private:
    QString m_name;
    bool m_set = false;
    KColorRef m_color = MakeColorRef(255, 0, 0);
};
