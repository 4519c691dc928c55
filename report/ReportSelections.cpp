/*
 * Runs the report's media and target choices through the host and remembers each confirmed choice
 * in a file in the survey's folder, named after the choice's arity. RunSelectionDialog and the
 * specialised Choose and Run methods fill a CSelectionRequest. RunRememberedSelection then loads
 * the remembered positions, maps them by item code between the file's list and the candidates,
 * asks the host, and saves the accepted positions back. m_combos and m_chosenCombos are shared
 * state: RefreshCombos reloads the combos from their file unless the report added its own, and
 * moves the chosen positions with them. The file also edits the respondent base, rebuilds its
 * description and writes the chosen combos as label rows.
 */
#include "report/ReportSelections.h"

#include "common/Numbers.h"
#include "common/SavedIndexList.h"
#include "report/ReportBase.h"
#include "selection/CaptionArea.h"
#include "selection/SurveyDataFolder.h"
#include "common/ItemList.h"
#include "survey/SurveyBase.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

// ---- Last-choice file names ----

CDataFileNameSet::CDataFileNameSet(const QString &extension, int count)
{
    // count + 1 numbered names, from 0 to count. For example, count 3 gives "0.", "1.", "2." and
    // "3." names with the extension.
    for (int i = 0; i <= count; ++i)
        m_numbered.append(QString::number(i) + QLatin1Char('.') + extension);
    m_anyName = QStringLiteral("u.") + extension;
    m_manyName = QStringLiteral("m.") + extension;
}

QString CDataFileNameSet::GetName(int index) const
{
    // -1 selects the "u." name. Any other index outside 0..count, such as -2 or count + 1, selects
    // the "m." name.
    if (index == -1)
        return m_anyName;
    if (index >= 0 && index < m_numbered.size())
        return m_numbered.at(index);
    return m_manyName;
}

QList<uint> LoadRememberedChoice(const CSurveyBase &survey, const QString &fileName, int candidateCount,
                                 CSavedIndexList &list)
{
    // The survey's folder as it exists on disk (its name may differ in letter case).
    QString subfolder = survey.FileTitle();
    // With no file title the subfolder stays empty. Otherwise the data folder's last character is
    // dropped before its final name is taken.
    if (!subfolder.isEmpty())
        subfolder = QFileInfo(SurveyDataFolder(survey.FileTitle()).chopped(1)).fileName();
    list.Load(subfolder, fileName);
    // A remembered position that the candidates do not hold (another survey's file, a file
    // written for a different list) is dropped rather than offered.
    QList<uint> positions;
    // A negative count is treated as 0, so nothing is kept.
    std::vector<bool> taken(static_cast<size_t>(std::max(candidateCount, 0)));
    // Order is kept, and repeats and out-of-range positions are dropped. For example, {2, 2, 7}
    // with 5 candidates gives {2}.
    for (uint position : std::as_const(list)) {
        if (position < static_cast<uint>(candidateCount) && !taken[position]) {
            taken[position] = true;
            positions.append(position);
        }
    }
    return positions;
}

QList<uint> MapPositionsByCode(const QList<uint> &positions, const CItemList &from, const CItemList &to)
{
    // Each code's first position in the target list, found once for all the positions.
    const QList<uint> &codes = to.Codes();
    QHash<uint, uint> first;
    first.reserve(codes.size());
    // Walking backwards lets each earlier index replace a later one for the same code. For
    // example, codes {4, 9, 4} end as 4 → 0 and 9 → 1.
    for (qsizetype i = codes.size() - 1; i >= 0; --i)
        first.insert(codes[i], static_cast<uint>(i));
    QList<uint> mapped;
    std::vector<bool> taken(static_cast<size_t>(codes.size()));
    // Positions outside from are skipped, codes absent from to are dropped, and two positions
    // reaching the same target position keep only the first.
    for (uint position : positions) {
        if (position >= static_cast<uint>(from.GetCount()))
            continue;
        const auto found = first.constFind(from.GetCode(static_cast<int>(position)));
        if (found != first.constEnd() && !taken[*found]) {
            taken[*found] = true;
            mapped.append(*found);
        }
    }
    return mapped;
}

// ---- Media helpers ----

bool IsSelectableMediaType(int type)
{
    return type == 9 || (type < 5 && type != -10);
}

void GetSelectableMedia(const CSurveyBase &survey, CItemList &list, QList<int> &types)
{
    CItemList media;
    survey.ItemsOfKind(11, media);
    // types is not cleared: it gains one entry per item added to list, in the same order.
    list.RemoveAll();
    for (int i = 0; i < media.GetCount(); ++i) {
        const int type = survey.MediaType(static_cast<int>(media.GetCode(i)));
        if (!IsSelectableMediaType(type))
            continue;
        list.AddFrom(media, i);
        types.append(type);
    }
}

bool IsBandSuffixed(const QString &name)
{
    // A slash anywhere but the last character rules the name out. Then the text after the first
    // dash must start with "AM" or "FM", so "ABCD-FM" passes and "ABCD-F" does not.
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash >= 0 && slash < name.size() - 1)
        return false;
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return false;
    const QString band = name.mid(dash + 1);
    return band.size() >= 2 && (band.startsWith(QLatin1String("AM")) || band.startsWith(QLatin1String("FM")));
}

// ---- The report's selections ----

namespace {

// Ends the host's progress window however the count ends.
class CProgressScope
{
public:
    // Pairs BeginProgress with EndProgress even when the count is left by an exception.
    CProgressScope(IReportHost &host, const QString &text, int steps) : m_host(host)
    {
        m_host.BeginProgress(text, steps);
    }
    ~CProgressScope() { m_host.EndProgress(); }
    CProgressScope(const CProgressScope &) = delete;
    CProgressScope &operator=(const CProgressScope &) = delete;

private:
    IReportHost &m_host;
};

} // namespace

QString CReportBase::SurveyFolder() const
{
    return SurveyDataFolder(m_survey->FileTitle());
}

bool CReportBase::RunRememberedSelection(CSelectionRequest &request, const QString &fileName,
                                         CSelectionReply &reply, const CItemList *fileItems)
{
    // Loaded from the remembered file, and saved again only when the host confirms.
    CSavedIndexList last;
    // A remembered position that the candidates do not hold (another survey's file, a file
    // written for a different list) is dropped rather than offered.
    const CItemList none;
    // Without candidates an empty list stands in, so every position in the reply is dropped.
    const CItemList &candidates = request.candidates ? *request.candidates : none;
    // With fileItems, the file holds positions in that list and they are mapped by code into the
    // candidates. For example, file list codes {10, 20, 30}, candidates with codes {30, 10} and
    // stored {0, 2} give preselected {1, 0}.
    const QList<uint> stored =
        LoadRememberedChoice(*m_survey, fileName, (fileItems ? *fileItems : candidates).GetCount(), last);
    request.preselected = fileItems ? MapPositionsByCode(stored, *fileItems, candidates) : stored;
    request.survey = m_survey;
    request.base = &m_base;

    // Reset first, because callers read fields of the reply even when the host returns false.
    reply = CSelectionReply();
    if (!GetHost().RunSelection(request, reply))
        return false;
    QList<uint> positions;
    // Positions outside the candidates are not saved; the chosen list itself is passed on as the
    // host gave it.
    for (uint position : std::as_const(reply.positions)) {
        if (position < static_cast<uint>(candidates.GetCount()))
            positions.append(position);
    }
    // Mapped back to the file's list, so the next call can map them into whichever candidates it
    // offers.
    last.CopyAndSave(fileItems ? MapPositionsByCode(positions, candidates, *fileItems) : positions);
    return true;
}

bool CReportBase::RunSelectionDialog(int mode, const CStringPairArray &categories, int arity,
                                     const QString &fileName, const CItemList &candidates, CItemList &result,
                                     bool offerCombos, const QString &caption, const QString &note,
                                     const CFlagArray *flags, CSelectionOutcome *outcome)
{
    CSelectionRequest request;
    // Mode 1 means media; any other value means targets.
    request.mode = mode == 1 ? CSelectionRequest::Media : CSelectionRequest::Targets;
    request.caption = caption;
    request.candidates = &candidates;
    request.categories = categories;
    request.arity = arity;
    if (offerCombos) {
        // Refreshed just before offering, so the chosen positions match the combos now in
        // m_combos.
        RefreshCombos();
        request.combos = &m_combos;
        request.chosenCombos = m_chosenCombos;
    }
    if (flags) {
        request.lowBaseNote = note;
        request.lowBaseFlags = flags;
        // Option value 2 holds the minimum number of respondents.
        request.minimumRespondents = m_options.GetValue(2);
    }

    // The media files keep positions in the survey's media, whichever of them the choice
    // offers, as the choice of one type's media does.
    CItemList allMedia;
    if (mode == 1)
        m_survey->ItemsOfKind(11, allMedia);
    CSelectionReply reply;
    const bool accepted = RunRememberedSelection(request, fileName, reply, mode == 1 ? &allMedia : nullptr);
    // Filled even when not accepted, because a changed minimum closes the dialog without OK;
    // ChooseTargetsWithSampleCheck relies on it.
    if (outcome) {
        outcome->minimumChanged = reply.minimumChanged;
        outcome->newMinimum = reply.newMinimum;
    }
    if (!accepted)
        return false;
    result = reply.chosen;
    if (offerCombos) {
        // The chosen combos are replaced, and positions beyond the current combos are dropped.
        m_chosenCombos.clear();
        for (uint position : std::as_const(reply.chosenCombos)) {
            if (position < static_cast<uint>(m_combos.GetCount()))
                m_chosenCombos.append(position);
        }
    }
    return true;
}

CComboMoves CReportBase::RefreshCombos()
{
    // The report's own combos are never reloaded, and an unchanged file leaves every position
    // where it is.
    if (m_ownCombos || !m_combosRead.Changed(m_survey))
        return UnmovedCombos(m_combos.GetCount());
    const CComboMoves moves = ReloadCombos(m_combos, m_survey);
    // Stamped after reading: a read that rewrites the file is not taken for a change.
    m_combosRead.Take(m_survey);
    // Moves the chosen positions so that they still name the same combos after the reload.
    m_chosenCombos = MoveComboPositions(m_chosenCombos, moves);
    return moves;
}

void CReportBase::AddOwnCombo(const QString &name, const CItemList &members)
{
    // The first own combo discards the combos read from the file; after that, RefreshCombos no
    // longer reloads.
    if (!m_ownCombos) {
        m_combos.RemoveAll();
        m_ownCombos = true;
    }
    m_combos.Add(name, members);
}

bool CReportBase::ChooseMedia()
{
    QString fileName;
    MediaSelectionFileName(fileName);
    return RunSelectionDialog(1, m_categories, GetMediaArity(), fileName, m_mediaCandidates, m_media,
                              m_options.HasFlag(CReportOptions::OfferCombos), QString(), QString(), nullptr,
                              nullptr);
}

bool CReportBase::ChooseTargets()
{
    QString fileName;
    TargetSelectionFileName(fileName);
    return RunSelectionDialog(0, CStringPairArray(), GetTargetArity(), fileName, m_targetCandidates, m_targets,
                              false, QString(), QString(), nullptr, nullptr);
}

void CReportBase::CountLowSampleCandidates(int minimum)
{
    const int count = m_targetCandidates.GetCount();
    // One flag per target candidate. For example, with minimum 50, a candidate with 49 respondents
    // in the base gets 0 and is greyed.
    m_lowSampleFlags = CFlagArray(count, 0);
    // The scope ends the progress window even if a survey call throws.
    CProgressScope progress(GetHost(), QStringLiteral("Computing..."), count);
    CRespondentSet having;
    for (int i = 0; i < count; ++i) {
        m_survey->SelectOne(static_cast<int>(m_targetCandidates.GetCode(i)), false, m_base, having);
        m_lowSampleFlags[i] = m_survey->Count(having) >= minimum ? 1 : 0;
        GetHost().StepProgress();
    }
}

bool CReportBase::ChooseTargetsWithSampleCheck()
{
    QString fileName;
    TargetSelectionFileName(fileName);
    // Each time the user changes the minimum, it is stored and the flags are counted again before
    // the dialog reopens. The loop ends when the dialog closes without a change, returning whether
    // it was confirmed.
    for (;;) {
        const int minimum = m_options.GetValue(2);
        CountLowSampleCandidates(minimum);
        const QString note = KNum::Format("Gray Rows Have Less than %d Respondents", minimum);
        CSelectionOutcome outcome;
        const bool accepted = RunSelectionDialog(0, CStringPairArray(), GetTargetArity(), fileName,
                                                 m_targetCandidates, m_targets, false, QString(), note,
                                                 &m_lowSampleFlags, &outcome);
        if (!outcome.minimumChanged)
            return accepted;
        m_options.SetValue(2, outcome.newMinimum);
    }
}

void CReportBase::TargetSelectionFileName(QString &out)
{
    // The arity picks the file: -1 the "u." name, 0 up to the set's count a numbered name,
    // anything else the "m." name.
    out = CDataFileNameSet::Targets().GetName(GetTargetArity());
}

void CReportBase::MediaSelectionFileName(QString &out)
{
    out = CDataFileNameSet::Media().GetName(GetMediaArity());
}

void CReportBase::GetPrimarySelection(bool apply, QList<uint> &codes, QString &name)
{
    // When nothing is applied, codes and name are left untouched.
    if (!apply)
        return;
    if (m_media.GetCount() > 0) {
        // Chosen media give all their codes and the first medium's name.
        codes = m_media.Codes();
        name = m_media.GetName(0);
        return;
    }
    // No media: the first chosen combo, or nothing when none was chosen.
    codes.clear();
    name.clear();
    if (m_chosenCombos.isEmpty())
        return;
    const int combo = static_cast<int>(m_chosenCombos.first());
    // A chosen position beyond the current combos gives empty codes and name.
    if (combo >= m_combos.GetCount())
        return;
    codes = m_combos.MemberCodes(combo);
    name = m_combos.GetName(combo);
}

bool CReportBase::RunNamedSelection(int arity, QList<uint> &codes, QString &name)
{
    // Target candidates are offered here, but the choice is stored into m_media under the caption
    // in option text 2.
    const bool accepted = RunSelectionDialog(0, CStringPairArray(), arity, CDataFileNameSet::Targets().GetName(arity),
                                             m_targetCandidates, m_media, false, m_options.GetText(2), QString(),
                                             nullptr, nullptr);
    GetPrimarySelection(accepted, codes, name);
    return accepted;
}

bool CReportBase::RunPrimarySelection(int arity, const QString &caption, CItemList &result)
{
    return RunPrimarySelection(arity, caption, result, CDataFileNameSet::Targets().GetName(arity));
}

bool CReportBase::RunPrimarySelection(int arity, const QString &caption, CItemList &result,
                                      const QString &fileName)
{
    CSelectionRequest request;
    request.mode = CSelectionRequest::Targets;
    // A Primary request offers no combos or categories, and the file keeps positions in the target
    // candidates themselves.
    request.role = CSelectionRequest::Primary;
    request.caption = caption;
    request.candidates = &m_targetCandidates;
    request.arity = arity;
    CSelectionReply reply;
    if (!RunRememberedSelection(request, fileName, reply))
        return false;
    result = reply.chosen;
    return true;
}

bool CReportBase::ChooseMediaOfType(int type, QString *name, QList<uint> *codes)
{
    CItemList media;
    m_survey->ItemsOfKind(11, media);
    // The candidates are replaced by the media of exactly this type, in survey order.
    m_mediaCandidates.RemoveAll();
    for (int i = 0; i < media.GetCount(); ++i) {
        if (m_survey->MediaType(static_cast<int>(media.GetCode(i))) == type)
            m_mediaCandidates.AddFrom(media, i);
    }

    QString fileName;
    MediaSelectionFileName(fileName);
    CSelectionRequest request;
    request.mode = CSelectionRequest::Media;
    request.candidates = &m_mediaCandidates;
    request.useGivenMediaList = true;
    request.arity = GetMediaArity();
    CSelectionReply reply;
    // The file keeps positions in the survey's media, as the plain media choice does.
    if (!RunRememberedSelection(request, fileName, reply, &media))
        return false;
    m_media = reply.chosen;
    // The first chosen medium's name, or empty when the choice holds none.
    if (name)
        *name = m_media.GetCount() > 0 ? m_media.GetName(0) : QString();
    if (codes)
        *codes = m_media.Codes();
    return true;
}

bool CReportBase::EditRespondentBases()
{
    // When the host reports no change, the base, the gender and the description stay as they were.
    if (!GetHost().EditRespondentBase(*m_survey, m_base, m_bases, m_allowZipBases))
        return false;
    // A changed base becomes the full base, the gender goes back to 0 and the description is
    // rebuilt without keeping the full caption.
    m_fullBase.Copy(m_base);
    m_gender.SetGender(0);
    RebuildBaseDescription(0);
    return true;
}

void CReportBase::RebuildBaseDescription(int keepFullCaption)
{
    // Without a window every caption fits: the description names the bases in full.
    static const CMeasuredCaptionArea unlimited([](const QString &) { return 0; }, 1);
    const ICaptionArea *area = GetHost().GetCaptionArea();
    m_bases.Build(area ? area : &unlimited, keepFullCaption);
}

void CReportBase::GetNameVariants(QStringList &out, const QString &name, int mode)
{
    out.clear();
    out.append(name);
    // Only mode 1 adds a second variant.
    if (mode != 1)
        return;
    const bool amSuffix = name.endsWith(QLatin1String("-AM"));
    const bool shortPlain = !name.contains(QLatin1Char('-')) && name.size() < 5;
    if (!amSuffix && !shortPlain)
        return;
    // For example, "ABCD-AM" gives "ABCD" and "ABCD" gives "ABCD-AM".
    out.append(name.size() > 4 ? name.left(name.size() - 3) : name + QStringLiteral("-AM"));
}

void CReportBase::GetRowItemKinds(QList<int> &out)
{
    out.clear();
    // One type per chosen medium, in the media's order.
    for (int i = 0; i < m_media.GetCount(); ++i)
        out.append(m_survey->MediaType(static_cast<int>(m_media.GetCode(i))));
}

void CReportBase::AddComboRows(int firstRow, int column)
{
    int counter = firstRow;
    // Each combo adds a blank row, a "name =" row and one indented row per member, so a combo of
    // two members adds four rows.
    for (uint position : std::as_const(m_chosenCombos)) {
        const int combo = static_cast<int>(position);
        if (combo >= m_combos.GetCount())
            continue;
        m_cells.AddLabelRow(counter, column, QString());
        m_cells.AddLabelRow(counter, column, m_combos.GetName(combo) + QStringLiteral(" ="));
        for (const QString &member : m_combos.MemberNames(combo))
            m_cells.AddLabelRow(counter, column, QStringLiteral("   ") + member);
    }
    // The rows from counter up to the report's row count are then blanked.
    for (int row = counter; row < GetRowCount(); ++row)
        m_cells.SetBlankRow(row);
}
