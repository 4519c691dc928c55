/*
 * Turns the chosen base names and flags into a caption, a short label and extra-page lines. Build
 * chooses among three cases: a saved set's name, a general AND/OR join, or a list join that falls
 * back to a pointer caption when it is too wide. The caption and line getters throw until a Build
 * with an area has run.
 */
#include "selection/BaseLabelDisplay.h"

#include "common/KelvoError.h"
#include "selection/CaptionArea.h"

const char *const CBaseLabelDisplay::kNotText = " *NOT* ";
const char *const CBaseLabelDisplay::kAndJoiner = " *AND* ";
const char *const CBaseLabelDisplay::kOrJoiner = " *OR* ";
const char *const CBaseLabelDisplay::kListJoiner = " ; ";
const char *const CBaseLabelDisplay::kZipPrefix = "Zipcodes: ";
const char *const CBaseLabelDisplay::kSeeLinesCaption = "Click Here for Your Respondent Bases";
const char *const CBaseLabelDisplay::kSeeLinesShortLabel = "See Last Page of Report for Respondent Bases";

void CBaseLabelDisplay::Build(const ICaptionArea *area, int keepFullCaption)
{
    const QString prefix = m_kind == KindZipCodes ? QString::fromLatin1(kZipPrefix) : QString();
    // A null area only marks the description uninitialised; the caption, label and lines keep
    // their earlier values.
    m_initialised = area != nullptr;
    if (!area)
        return;

    const QString notText = NotText();
    m_lines.clear();
    for (const QString &name : m_names)
        m_lines.append(notText + name);

    if (!m_customCaption.isEmpty()) {
        // A saved set: its name stands for the bases, which the extra page lists below it.
        m_caption = m_customCaption;
        m_shortLabel = m_caption;
        m_lines.prepend(m_customCaption);
        return;
    }

    if (m_kind == KindGeneral) {
        // Names A and B with NOT and AND give " *NOT* A *AND* B"; the general kind never uses the
        // extra page.
        m_caption = notText + m_names.join(QLatin1String(m_and ? kAndJoiner : kOrJoiner));
        m_shortLabel = m_caption;
        m_lines.clear();
        return;
    }

    // Zip names 10001 and 10002 without NOT give "Zipcodes: 10001 ; 10002"; cities and areas get
    // no prefix.
    m_caption = prefix + notText + m_names.join(QLatin1String(kListJoiner));
    // A caption exactly as wide as the area counts as not fitting.
    const bool fits = area->TextWidth(m_caption) < area->ClientWidth();
    if (keepFullCaption == 1 || fits) {
        m_shortLabel = m_caption;
        m_lines.clear();
    } else {
        m_caption = QString::fromLatin1(kSeeLinesCaption);
        m_shortLabel = QString::fromLatin1(kSeeLinesShortLabel);
    }
}

void CBaseLabelDisplay::Copy(const CBaseLabelDisplay &other)
{
    *this = other;
    m_shortLabel = other.GetShortLabel();
}

QString CBaseLabelDisplay::GetCaption() const
{
    CheckInitialised();
    return m_caption;
}

QString CBaseLabelDisplay::GetShortLabel() const
{
    return m_shortLabel;
}

void CBaseLabelDisplay::GetLines(QStringList &out) const
{
    CheckInitialised();
    out = m_lines;
}

void CBaseLabelDisplay::AppendLines(QStringList &out, bool withNot) const
{
    const QString prefix = withNot ? NotText() : QString();
    for (const QString &name : m_names)
        out.append(prefix + name);
}

void CBaseLabelDisplay::CheckInitialised() const
{
    if (!m_initialised)
        throw CKelvoError(QStringLiteral("Base Label Display used without initialization"));
}

QString CBaseLabelDisplay::NotText() const
{
    return m_not ? QString::fromLatin1(kNotText) : QString();
}
