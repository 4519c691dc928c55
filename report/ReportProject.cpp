// The project operations of the report base: the buying reports price their chosen media with
// a spot rate and a rating each, keep them per survey in the parameters file, and save the
// whole choice (media, targets, rates, ratings and respondent base) as a named project.

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/NumericHelpers.h"
#include "common/SettingsLineStream.h"
#include "common/TextHelpers.h"
#include "report/ReportBase.h"
#include "survey/Survey.h"
#include "survey/SurveyBase.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Written first in every project file. LoadProject compares the file's first value to it with !=
// and rejects any other value as an invalid project.
const double kProjectVersion = 1.1;
// The one message shown for every project that fails after its file was read, whatever the
// underlying error.
const char kInvalidProject[] = "Invalid project.";

// The list resized to n entries, new ones 0.
QList<double> Sized(const QList<double> &values, qsizetype n)
{
    // mid drops extra entries and resize pads with 0. For example, {5, 7, 9} with n = 2 gives {5,
    // 7}, and {5} with n = 3 gives {5, 0, 0}.
    QList<double> sized = values.mid(0, n);
    sized.resize(n, 0.0);
    return sized;
}

// What a project file holds, read in file order before anything is applied.
struct CProjectContents
{
    CItemList media;
    CItemList targets;
    // One name per medium, checked by FitsSurvey; ApplyProject hands them to the parameters.
    QStringList names;
    QList<double> rates;
    QList<double> ratings;
    QStringList baseNames;
    // Parallel to matched: entry i of matched belongs to respondent i. For zip-code bases it holds
    // a zip number rather than an item code.
    QList<uint> respondents;
    QList<uint> matched;
    // Stored as 0 or 1 ints; any nonzero value reads as set.
    int notFlag = 0;
    int andFlag = 0;
    int kind = 0;

    // Must read in the same order as SaveProject writes after the version. A CKelvoError from the
    // stream leaves here, and ApplyProject turns it into the invalid-project error.
    void Read(CSettingsLineStream &stream)
    {
        stream.GetItemList(media);
        stream.GetItemList(targets);
        stream.GetStringArray(names);
        stream.GetDoubleArray(rates);
        stream.GetDoubleArray(ratings);
        stream.GetStringArray(baseNames);
        stream.GetUIntArray(respondents);
        stream.GetUIntArray(matched);
        notFlag = stream.GetInt();
        andFlag = stream.GetInt();
        kind = stream.GetInt();
    }

    // Whether the contents fit the survey: every item code is one of its items, every
    // respondent one of its respondents, one name, rate and rating per medium and one matched
    // item per respondent.
    bool FitsSurvey(const CSurveyBase &survey) const
    {
        // Equal lengths are required because ApplyProject indexes matched for every respondent and
        // hands rates and ratings to the parameters per medium name.
        const qsizetype n = media.GetCount();
        if (names.size() != n || rates.size() != n || ratings.size() != n || matched.size() != respondents.size())
            return false;

        CItemList items;
        survey.AllItems(items, 0);
        // All the survey's item codes in a set, so each code is looked up once. An empty list
        // passes known, because all_of holds for no elements.
        const QSet<uint> codes(items.Codes().cbegin(), items.Codes().cend());
        const auto known = [&codes](const QList<uint> &list) {
            return std::all_of(list.cbegin(), list.cend(), [&codes](uint code) { return codes.contains(code); });
        };
        if (!known(media.Codes()) || !known(targets.Codes()))
            return false;
        // Zip-code bases record the zip number of each respondent, not an item.
        if (kind != CBaseLabelDisplay::KindZipCodes && !known(matched))
            return false;

        // Respondent numbers count from 0, so each one must be below the limit.
        const uint limit = RespondentLimit(survey);
        return std::all_of(respondents.cbegin(), respondents.cend(), [limit](uint r) { return r < limit; });
    }

    // For a loaded CSurvey this is its respondent count. Otherwise it is one more than the largest
    // adult respondent number, so adults {0, 4, 7} give 8 and no adults give 0.
    static uint RespondentLimit(const CSurveyBase &survey)
    {
        if (const auto *loaded = dynamic_cast<const CSurvey *>(&survey))
            return static_cast<uint>(loaded->RespondentCount());
        CRespondentSet adults;
        survey.AllAdults(adults);
        uint limit = 0;
        for (uint r : adults.Respondents())
            limit = std::max(limit, r + 1);
        return limit;
    }
};

} // namespace

void CReportBase::LoadProjectList()
{
    // Points the parameters at the survey's folder and lists the project files found there.
    m_cells.SetSortColumn(2);
    const QString folder = SurveyFolder();
    m_params.SetFolder(folder);
    m_projects.ListProjects(folder, KConst::ZarnProjectExtension);
}

void CReportBase::SaveProjectParams()
{
    // An unset path is first given the survey's folder, so that Save has somewhere to write.
    if (m_params.GetPath().isEmpty())
        m_params.SetFolder(SurveyFolder());
    QString error;
    // A failed save is reported through the host rather than thrown, so callers carry on.
    if (!m_params.Save(m_media.Names(), m_rates, m_ratings, &error))
        GetHost().ShowMessage(error);
}

void CReportBase::StoreProjectParams()
{
    SaveProjectParams();
    // Unlike SaveProjectParams alone, this also marks the project list modified.
    m_projects.SetModified(true);
}

void CReportBase::SaveProject()
{
    QString answer;
    if (!GetHost().PromptText(QStringLiteral("Enter Project Name"), answer))
        return;
    // The answer is normalised before use, so a blank answer becomes empty and is refused below.
    const QString name = UpperTrim(answer);
    if (name.isEmpty()) {
        GetHost().ShowMessage(QStringLiteral("Please Enter a Project Name."));
        return;
    }
    // The name becomes a file name in the survey's folder: it may not lead anywhere else.
    if (!CProjectList::IsValidName(name)) {
        GetHost().ShowMessage(QStringLiteral("\"") + name
                              + QStringLiteral("\" cannot be a project name.  Please enter a name without "
                                               "\\ / : * ? \" < > | that is not \".\" or \"..\"."));
        return;
    }
    // An empty folder means the list was never read; it is listed now so ProjectPath can form the
    // file's path.
    if (m_projects.GetFolder().isEmpty())
        m_projects.ListProjects(SurveyFolder(), KConst::ZarnProjectExtension);
    const QString path = m_projects.ProjectPath(name);
    // An existing file is replaced only after the user answers Yes.
    if (QFileInfo::exists(path)
        && !GetHost().AskYesNo(QStringLiteral("The project ") + name
                               + QStringLiteral(" already exists.  Do you want to replace it?")))
        return;

    // Rates and ratings are cut or padded to one per medium, since FitsSurvey rejects a project
    // whose counts differ from the media count.
    const qsizetype n = m_media.GetCount();
    CSettingsLineStream stream;
    // The order of the writes below is the order CProjectContents::Read expects after this
    // version.
    stream.PutDouble(kProjectVersion);
    stream.PutItemList(m_media);
    stream.PutItemList(m_targets);
    stream.PutStringArray(m_media.Names());
    stream.PutDoubleArray(Sized(m_rates, n));
    stream.PutDoubleArray(Sized(m_ratings, n));
    QStringList baseNames;
    m_bases.AppendLines(baseNames, false);
    stream.PutStringArray(baseNames);
    stream.PutUIntArray(m_base.Respondents());
    stream.PutUIntArray(m_base.Codes());
    // The flags are written as 0 or 1.
    stream.PutInt(m_bases.IsNot() ? 1 : 0);
    stream.PutInt(m_bases.IsAnd() ? 1 : 0);
    stream.PutInt(m_bases.GetKind());
    // Raises "Could not save to" with the path; the list and flags then stay as they were.
    stream.WriteLines(path);

    // Reached only when the write did not throw, so the name, the flag and the list change only
    // for a saved file.
    m_projectName = name;
    m_projects.SetModified(false);
    m_projects.AddName(name);
    GetHost().ShowMessage(QStringLiteral("The project ") + name + QStringLiteral(" was saved as ") + path);
}

bool CReportBase::IsProjectItemType(int type, const QString &)
{
    // Only these five type values count as project media; the name is not consulted.
    return type == 1 || type == 9 || type == 3 || type == 4 || type == -8;
}

void CReportBase::ListProjectMedia(CItemList &out)
{
    CItemList media;
    // out is emptied, then receives, in survey order, the media whose type passes
    // IsProjectItemType.
    m_survey->ItemsOfKind(11, media);
    out.RemoveAll();
    for (int i = 0; i < media.GetCount(); ++i) {
        if (IsProjectItemType(m_survey->MediaType(static_cast<int>(media.GetCode(i))), media.GetName(i)))
            out.AddFrom(media, i);
    }
}

void CReportBase::ResetProjectParams()
{
    QList<double> rates, ratings;
    // The rates and ratings are replaced wholesale by the parameters' defaults for the current
    // media names.
    m_params.SetDefaults(m_media.Names(), rates, ratings);
    m_rates.clear();
    m_rates.append(rates);
    m_ratings.clear();
    m_ratings.append(ratings);
}

bool CReportBase::ChooseProject()
{
    ListProjectMedia(m_mediaCandidates);
    QString fileName;
    MediaSelectionFileName(fileName);
    CSelectionRequest request;
    request.mode = CSelectionRequest::Media;
    request.candidates = &m_mediaCandidates;
    request.useGivenMediaList = true;
    request.arity = GetMediaArity();
    // "Load Project" is offered only when some project exists.
    request.showLoadProject = !m_projects.isEmpty();

    CSelectionReply reply;
    const bool accepted = RunRememberedSelection(request, fileName, reply);
    // Checked before accepted: the reply can ask to load a project even when the selection itself
    // was not confirmed. A loaded project's rates and ratings are then written to the parameters
    // file.
    if (reply.loadProjectChosen) {
        if (!LoadProject())
            return false;
        SaveProjectParams();
        return true;
    }
    if (!accepted)
        return false;
    // A confirmed choice replaces the media, and the rates and ratings go back to their defaults.
    m_media = reply.chosen;
    ResetProjectParams();
    return true;
}

bool CReportBase::LoadProject()
{
    const QString name = m_projects.ChooseProject(GetHost());
    // An empty name means no project was chosen.
    if (name.isEmpty())
        return false;
    CSettingsLineStream stream;
    try {
        // A file that cannot be read shows the stream's own message and leaves the project name as
        // it was.
        stream.ReadLines(m_projects.ProjectPath(name), CTextList::KeepCase, true);
    } catch (const CKelvoError &error) {
        GetHost().ShowMessage(error.text());
        return false;
    }
    // Kept so that a project failing in ApplyProject leaves m_projectName as it was before the
    // load.
    const QString previousName = m_projectName;
    try {
        if (stream.GetDouble() != kProjectVersion)
            throw CKelvoError(QLatin1String(kInvalidProject));
        m_projectName = name;
        ApplyProject(name, stream);
    } catch (const CKelvoError &) {
        m_projectName = previousName;
        // Every failure shows the same invalid-project text, not the underlying error's text.
        GetHost().ShowMessage(QLatin1String(kInvalidProject));
        return false;
    }
    // Marked loaded only when the whole project was applied.
    m_projects.SetLoaded(true);
    return true;
}

void CReportBase::ApplyProject(const QString &, CSettingsLineStream &stream)
{
    // Everything is read and checked before the report changes, so that a damaged project or
    // one of another survey leaves the selections as they were.
    CProjectContents project;
    try {
        // Any stream error becomes the invalid-project error.
        project.Read(stream);
    } catch (const CKelvoError &) {
        throw CKelvoError(QLatin1String(kInvalidProject));
    }
    // The fit check runs before any member changes, which keeps the report untouched on failure.
    if (!project.FitsSurvey(*m_survey))
        throw CKelvoError(QLatin1String(kInvalidProject));

    m_media = project.media;
    m_targets = project.targets;
    m_rates.clear();
    m_rates.append(project.rates);
    m_ratings.clear();
    m_ratings.append(project.ratings);
    m_params.SetData(project.names, project.rates, project.ratings);

    m_base.Clear();
    // FitsSurvey guaranteed matched has as many entries as respondents, so at(i) stays in range.
    for (qsizetype i = 0; i < project.respondents.size(); ++i)
        m_base.Add(project.respondents.at(i), project.matched.at(i));
    m_bases.SetNames(project.baseNames);
    // The project names its bases; a saved set's name of the previous base no longer applies.
    m_bases.SetCustomCaption(QString());
    m_bases.SetNot(project.notFlag != 0);
    m_bases.SetAnd(project.andFlag != 0);
    m_bases.SetKind(project.kind);
    RebuildBaseDescription(1);
}

void CReportBase::ComputeProjectRow(const CRespondentSet &set, const QList<uint> &codes, double rate,
                                    double rating, CProjectRow &row)
{
    // The target's share of the base, 0 when the base is empty. For example, 200000 target persons
    // over 800000 base persons give 0.25.
    const double targetShare = m_basePersons != 0.0 ? m_targetPersons / m_basePersons : 0.0;
    // The rating percent of target persons, in thousands. For example, rating 5 and 200000 target
    // persons give 0.05 × 200 = 10.
    const double ratedThousands = (rating * 0.01) * (m_targetPersons * 0.001);

    // Fills one block from respondents of set reached by any of the codes. The persons and target
    // percent come from GetItemAudience; the composition comes from the same codes within m_base.
    const auto computeBlock = [&](const QList<uint> &mediaCodes, CProjectBlock &block) {
        CRespondentSet audience;
        m_survey->SelectAny(mediaCodes, false, set, audience);
        GetItemAudience(audience, &block.persons, &block.targetPercent);

        CRespondentSet inBase;
        m_survey->SelectAny(mediaCodes, false, m_base, inBase);
        const int basePersons = static_cast<int>(m_survey->WeightedCount(inBase));
        // For example, 300 persons over 1200 base persons give 25. An empty base gives 0.
        block.composition = basePersons != 0 ? static_cast<double>(block.persons) / basePersons * 100.0 : 0.0;
        block.index = WholeIndex(block.composition / 100.0, targetShare);
        // For example, target percent 10 and index 120 give 12.
        block.weightedRating = block.targetPercent * 0.01 * block.index;
        // For example, rate 500 over 10 rated thousands gives 50; zero rated thousands gives 0.
        block.costPerThousand = ratedThousands != 0.0 ? rate / ratedThousands : 0.0;
        const double ratingPoints = block.weightedRating * 0.01;
        // For example, 50 over 0.12 rating points gives about 416.7; zero rating points gives 0.
        block.efficiency = ratingPoints != 0.0 ? block.costPerThousand / ratingPoints : 0.0;
    };

    computeBlock(codes, row.cume);
    // A copy, so ToMstIndexes converts it without changing codes, which the cume block has already
    // used.
    QList<uint> mostOften = codes;
    m_survey->ToMstIndexes(mostOften);
    computeBlock(mostOften, row.mostOften);
}
