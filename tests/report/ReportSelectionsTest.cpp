/*
 * Tests the selection helpers and the report's selection flow. The helpers are file names for
 * remembered choices by arity, selectable media types, band suffixes, mapping positions between
 * lists by item code, and collecting a survey's media. The report then runs media and target
 * choices through a scripted host: positions are remembered in per-arity files, combos are offered
 * and kept, target sample counts are redone when the minimum changes, named selections fill the
 * rows, and the primary selection falls back to combos. Further tests cover one-type media lists,
 * base edits against the gender, name variants, row kinds, and combo rows written into the cell
 * grid.
 */
#include "report/ReportSelections.h"
#include "tests/report/SelectionFixture.h"
#include "tests/support/ScriptedReportHost.h"

#include "selection/CaptionArea.h"

#include <gtest/gtest.h>

using KTestSel::CSelectionTestReport;
using KTestSel::Pick;
using KTestSel::SurveyFixture;

namespace {

TEST(ReportSelectionHelpers, LastChoiceFileNamesByArity)
{
    // Arity -1 uses "u", arities 0 to 5 use their number for both kinds, and 6 to 50 keep their
    // number for media but use "m" for targets. Above 50 and below -1, "m" is used for both.
    const struct { int index; const char *media; const char *targets; } cases[] = {
        {-1, "u.med", "u.tgt"}, {0, "0.med", "0.tgt"}, {2, "2.med", "2.tgt"}, {5, "5.med", "5.tgt"},
        {6, "6.med", "m.tgt"},  {50, "50.med", "m.tgt"}, {51, "m.med", "m.tgt"}, {60, "m.med", "m.tgt"},
        {-2, "m.med", "m.tgt"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CDataFileNameSet::Media().GetName(c.index), c.media) << c.index;
        EXPECT_EQ(CDataFileNameSet::Targets().GetName(c.index), c.targets) << c.index;
    }
}

TEST(ReportSelectionHelpers, SelectableTypesAndBandSuffixes)
{
    for (int type : {-8, -7, -5, 0, 1, 2, 3, 4, 9})
        EXPECT_TRUE(IsSelectableMediaType(type)) << type;
    for (int type : {-10, 5, 6, 7, 8, 10})
        EXPECT_FALSE(IsSelectableMediaType(type)) << type;

    // An -FM or -AM suffix, even with a digit after it, counts, and a trailing slash is passed
    // over. A name joined by a slash to a second name does not count, nor do -F and -TV.
    const struct { const char *name; bool suffixed; } names[] = {
        {"WAAA-FM", true}, {"WAAA-AM", true}, {"WAAA-FM2", true}, {"WAAA", false},
        {"WAAA-F", false}, {"WAAA-TV", false}, {"WAAA-FM/WBBB-FM", false}, {"WAAA-FM/", true},
    };
    for (const auto &n : names)
        EXPECT_EQ(IsBandSuffixed(QString::fromLatin1(n.name)), n.suffixed) << n.name;
}

// Positions in one list become the positions of the same codes in another: a code's first
// place, each place once, in the order of the positions; positions past the list and codes
// the other list lacks are left out.
TEST(ReportSelectionHelpers, PositionsMapByCodeToTheFirstPlaceOfEachCode)
{
    // Builds a list whose items are named "item <code>" and carry the given codes.
    const auto listOf = [](const QList<uint> &codes) {
        CItemList list;
        for (uint code : codes)
            list.Add(QStringLiteral("item ") + QString::number(code), code, 0, 0, 11);
        return list;
    };
    // Code 20 sits at both position 1 and position 4 here. For example, in "other order" positions
    // 0 (code 10) and 3 (code 40) map to 3 and 0 in 40, 30, 20, 10. In "same code twice in the
    // positions", 1 and 4 both give code 20, which yields 0 once, and 0 (code 10) then yields 1.
    const CItemList from = listOf({10, 20, 30, 40, 20});
    const struct
    {
        const char *name;
        QList<uint> to;
        QList<uint> positions;
        QList<uint> mapped;
    } cases[] = {
        {"same order", {10, 20, 30, 40}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"other order", {40, 30, 20, 10}, {0, 3}, {3, 0}},
        {"missing code", {10, 30}, {1, 2, 0}, {1, 0}},
        {"past the list", {10, 20}, {5, 1, 99}, {1}},
        {"code twice in the target", {30, 20, 30, 10}, {2, 0}, {0, 3}},
        {"same code twice in the positions", {20, 10}, {1, 4, 0}, {0, 1}},
        {"repeated position", {10, 20}, {0, 0, 1}, {0, 1}},
        {"empty target", {}, {0, 1}, {}},
        {"no positions", {10}, {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapPositionsByCode(c.positions, from, listOf(c.to)), c.mapped) << c.name;
}

TEST(ReportSelectionHelpers, SelectableMediaOfASurvey)
{
    SurveyFixture f;
    CItemList list;
    list.Add(QStringLiteral("stale"), 99, 0, 0, 0);
    QList<int> types{42};
    // The media list is replaced, so "stale" is gone, but the types are appended after the 42
    // already there. Print media are included here.
    GetSelectableMedia(*f.survey, list, types);
    EXPECT_EQ(list.Names(), QStringList({"WAAA", "WBBB", "NEWS", "KTV"}));
    EXPECT_EQ(types, QList<int>({42, 1, 9, 2, 3})); // appended to what was there
}

class ReportSelectionsTest : public ::testing::Test
{
protected:
    SurveyFixture f;
    KTest::CScriptedReportHost host;

    std::unique_ptr<CSelectionTestReport> MakeReport()
    {
        auto report = std::make_unique<CSelectionTestReport>(f);
        report->SetHost(&host);
        return report;
    }
    // Queues one dialog answer, accepted unless told otherwise.
    void Answer(const CSelectionReply &reply, bool accept = true) { host.selections.append({accept, reply}); }
};

TEST_F(ReportSelectionsTest, MediaChoiceIsRememberedPerArity)
{
    auto report = MakeReport();
    const CItemList &candidates = report->MediaCandidates();
    // Among the candidates WAAA, WBBB, NEWS, KTV, NEWS is at position 2 and WAAA at 0, which is
    // what u.med holds afterwards.
    Answer(Pick(candidates, {"NEWS", "WAAA"}));
    ASSERT_TRUE(report->ChooseMedia());
    EXPECT_EQ(report->Media().Names(), QStringList({"NEWS", "WAAA"}));

    ASSERT_EQ(host.selectionRequests.size(), 1);
    const CSelectionRequest &first = host.selectionRequests[0];
    EXPECT_EQ(first.mode, CSelectionRequest::Media);
    EXPECT_EQ(first.arity, -1);
    EXPECT_EQ(first.categories.size(), 6);
    EXPECT_TRUE(first.preselected.isEmpty());
    EXPECT_EQ(first.combos, nullptr); // option flag 0x8000 is not set
    EXPECT_EQ(first.lowBaseFlags, nullptr);
    EXPECT_EQ(first.base, &report->Base());
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "u.med"), "2\n0\n");

    // The next choice offers the last one; Cancel changes neither the media nor the file.
    Answer(Pick(candidates, {"KTV"}), false);
    // The rejected dialog was still offered the remembered positions 2 and 0 as its preselection.
    EXPECT_FALSE(report->ChooseMedia());
    EXPECT_EQ(host.selectionRequests[1].preselected, QList<uint>({2, 0}));
    EXPECT_EQ(report->Media().Names(), QStringList({"NEWS", "WAAA"}));
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "u.med"), "2\n0\n");

    // Another arity keeps its own choice.
    report->mediaArity = 2;
    // Arity 2 reads and writes 2.med, which holds no choice yet, and u.med keeps the earlier one.
    Answer(Pick(candidates, {"WBBB"}));
    ASSERT_TRUE(report->ChooseMedia());
    EXPECT_TRUE(host.selectionRequests[2].preselected.isEmpty());
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "2.med"), "1\n");
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "u.med"), "2\n0\n");
}

TEST_F(ReportSelectionsTest, RememberedPositionsOutsideTheCandidatesAreDropped)
{
    auto report = MakeReport();
    // Written for a longer list (or by hand): 7 and 4 do not exist among four media, -1 reads
    // back as a huge number, 1 is repeated.
    QDir().mkpath(f.DataFolder());
    SurveyFixture::WriteFile(f.DataFolder() + "u.med", "1\n7\n-1\n4\n1\n3\n");
    // Only 1 and 3 are within the four candidates. The repeated 1 is offered once, and the file's
    // order is kept.
    report->ChooseMedia();
    ASSERT_EQ(host.selectionRequests.size(), 1);
    EXPECT_EQ(host.selectionRequests[0].preselected, QList<uint>({1, 3}));
}

TEST_F(ReportSelectionsTest, TargetChoiceIntoTargets)
{
    // Targets use arity 1, no categories and the file 1.tgt, and they leave the media alone.
    auto report = MakeReport();
    Answer(Pick(report->TargetCandidates(), {"AGE 18-34"}));
    ASSERT_TRUE(report->ChooseTargets());
    EXPECT_EQ(report->Targets().Names(), QStringList({"AGE 18-34"}));
    EXPECT_TRUE(report->Media().Names().isEmpty());
    const CSelectionRequest &request = host.selectionRequests.first();
    EXPECT_EQ(request.mode, CSelectionRequest::Targets);
    EXPECT_EQ(request.arity, 1);
    EXPECT_TRUE(request.categories.isEmpty());
    EXPECT_EQ(request.candidates, &report->TargetCandidates());
    const int position = report->TargetCandidates().Names().indexOf("AGE 18-34");
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "1.tgt"), QByteArray::number(position) + "\n");
}

TEST_F(ReportSelectionsTest, CombosAreLoadedAndOfferedWithTheirFlag)
{
    // Two combos saved for the survey.
    CComboStore store;
    CItemList radio;
    radio.Add(QStringLiteral("WAAA"), f.waaa, 0, 0, 0);
    radio.Add(QStringLiteral("WBBB"), f.wbbb, 0, 0, 0);
    CItemList print;
    print.Add(QStringLiteral("NEWS"), f.news, 0, 0, 0);
    store.Add(QStringLiteral("RADIO PAIR"), radio);
    store.Add(QStringLiteral("PRINT"), print);
    // The combos are stored with the survey, where the report later loads them from.
    ASSERT_TRUE(store.Save(f.survey.get()));

    auto report = MakeReport();
    // Only with this option does the request carry the combo list.
    report->Options().SetFlags(CReportOptions::OfferCombos);
    CSelectionReply reply = Pick(report->MediaCandidates(), {"KTV"});
    reply.chosenCombos = {1, 5}; // 5 is not a combo
    Answer(reply);
    ASSERT_TRUE(report->ChooseMedia());
    const CSelectionRequest &request = host.selectionRequests.first();
    ASSERT_NE(request.combos, nullptr);
    EXPECT_EQ(request.combos->Names(), QStringList({"RADIO PAIR", "PRINT"}));
    // The out-of-range 5 is dropped from the kept combo choice.
    EXPECT_EQ(report->ChosenCombos(), QList<uint>({1}));

    // Offered again with the current choice; a cancelled choice keeps it.
    Answer(reply, false);
    // The rejected dialog was offered the current combo choice, and the rejection keeps it.
    report->ChooseMedia();
    EXPECT_EQ(host.selectionRequests[1].chosenCombos, QList<uint>({1}));
    EXPECT_EQ(report->ChosenCombos(), QList<uint>({1}));
}

TEST_F(ReportSelectionsTest, SampleCheckCountsAgainAfterTheMinimumChanges)
{
    auto report = MakeReport();
    // Value slot 2 holds the minimum number of respondents, as the "Less than 3" note below shows.
    report->Options().SetValue(2, 3);
    // In the base of all four: adults 4, MALE 2, FEMALE 2, AGE 18-34 2, OWNS HOME 3.
    const QMap<QString, int> respondents{{"ADULTS AGE 18+", 4}, {"MALE", 2}, {"FEMALE", 2},
                                         {"AGE 18-34", 2}, {"OWNS HOME", 3}};
    const CItemList &candidates = report->TargetCandidates();
    const auto expectedFlags = [&](int minimum) {
        CFlagArray flags;
        for (const QString &name : candidates.Names())
            flags.append(respondents.value(name, -1) >= minimum ? 1 : 0);
        return flags;
    };
    for (const QString &name : candidates.Names())
        ASSERT_TRUE(respondents.contains(name)) << name.toStdString();

    // The first dialog is not accepted but reports a new minimum of 2, so the report stores it,
    // counts every candidate again and reopens the dialog. Each round shows one "Computing..."
    // progress with one step per candidate and one end, which makes two rounds.
    CSelectionReply change;
    change.minimumChanged = true;
    change.newMinimum = 2;
    Answer(change, false); // closed through "Click Here to Change"
    Answer(Pick(candidates, {"OWNS HOME"}));
    ASSERT_TRUE(report->ChooseTargetsWithSampleCheck());
    EXPECT_EQ(report->Targets().Names(), QStringList({"OWNS HOME"}));
    EXPECT_EQ(report->Options().GetValue(2), 2);

    ASSERT_EQ(host.selectionRequests.size(), 2);
    EXPECT_EQ(host.selectionRequests[0].lowBaseNote, "Gray Rows Have Less than 3 Respondents");
    EXPECT_EQ(host.selectionRequests[0].minimumRespondents, 3);
    EXPECT_EQ(host.lowBaseFlags[0], expectedFlags(3));
    EXPECT_EQ(host.selectionRequests[1].lowBaseNote, "Gray Rows Have Less than 2 Respondents");
    EXPECT_EQ(host.lowBaseFlags[1], expectedFlags(2));
    EXPECT_EQ(host.progressTexts, QStringList({"Computing...", "Computing..."}));
    EXPECT_EQ(host.progressSteps, 2 * candidates.GetCount());
    EXPECT_EQ(host.progressEnds, 2);

    // Cancel without a change ends the loop with false.
    Answer(CSelectionReply(), false);
    // A rejected dialog with no minimum change ends the loop with false and keeps the earlier
    // targets.
    EXPECT_FALSE(report->ChooseTargetsWithSampleCheck());
    EXPECT_EQ(host.selectionRequests.size(), 3);
    EXPECT_EQ(report->Targets().Names(), QStringList({"OWNS HOME"}));
}

TEST_F(ReportSelectionsTest, SampleCheckCountsWithinTheGenderBase)
{
    auto report = MakeReport();
    report->Options().SetValue(2, 2);
    report->SetGender(2); // women: r1, r3
    // Gender 2 leaves respondents 1 and 3. With a minimum of 2, only targets holding both of them,
    // ADULTS AGE 18+ and FEMALE, are flagged 1.
    report->ChooseTargetsWithSampleCheck();
    const CItemList &candidates = report->TargetCandidates();
    const CFlagArray &flags = host.lowBaseFlags.first();
    ASSERT_EQ(flags.size(), candidates.GetCount());
    const QMap<QString, int> expected{{"ADULTS AGE 18+", 1}, {"MALE", 0}, {"FEMALE", 1},
                                      {"AGE 18-34", 0}, {"OWNS HOME", 0}};
    for (int i = 0; i < candidates.GetCount(); ++i)
        EXPECT_EQ(flags[i], expected.value(candidates.GetName(i))) << candidates.GetName(i).toStdString();
}

TEST_F(ReportSelectionsTest, NamedSelectionPutsTargetsIntoTheRows)
{
    auto report = MakeReport();
    report->Options().SetText(2, QStringLiteral("Demographics"));
    Answer(Pick(report->TargetCandidates(), {"AGE 18-34", "MALE"}));
    QList<uint> codes{99};
    QString name;
    // The caption comes from text slot 2, and the dialog runs in target mode with arity 3. The
    // chosen targets become the media rows, the codes replace the earlier 99, the name is the
    // first chosen name, and the choice is remembered in 3.tgt.
    ASSERT_TRUE(report->RunNamedSelection(3, codes, name));
    EXPECT_EQ(report->Media().Names(), QStringList({"AGE 18-34", "MALE"}));
    EXPECT_EQ(codes, QList<uint>({uint(f.age), uint(f.male)}));
    EXPECT_EQ(name, "AGE 18-34");
    const CSelectionRequest &request = host.selectionRequests.first();
    EXPECT_EQ(request.caption, "Demographics");
    EXPECT_EQ(request.mode, CSelectionRequest::Targets);
    EXPECT_EQ(request.arity, 3);
    EXPECT_TRUE(QFileInfo::exists(f.DataFolder() + "3.tgt"));

    // Cancel: the outputs are left alone.
    codes = {7};
    name = QStringLiteral("kept");
    EXPECT_FALSE(report->RunNamedSelection(3, codes, name));
    EXPECT_EQ(codes, QList<uint>({7}));
    EXPECT_EQ(name, "kept");
}

TEST_F(ReportSelectionsTest, PrimarySelectionFallsBackToTheFirstCombo)
{
    auto report = MakeReport();
    CItemList first, second;
    first.Add(QStringLiteral("NEWS"), f.news, 0, 0, 0);
    second.Add(QStringLiteral("WAAA"), f.waaa, 0, 0, 0);
    second.Add(QStringLiteral("KTV"), f.ktv, 0, 0, 0);
    report->m_combos.Add(QStringLiteral("FIRST"), first);
    report->m_combos.Add(QStringLiteral("SECOND"), second);

    QList<uint> codes{1};
    QString name = QStringLiteral("x");
    // Asked with false while nothing is chosen, the outputs keep what they held.
    report->GetPrimarySelection(false, codes, name);
    EXPECT_EQ(codes, QList<uint>({1}));
    EXPECT_EQ(name, "x");

    report->m_chosenCombos = {1, 0};
    // With no media chosen, the first chosen combo, index 1 (SECOND), supplies the codes and the
    // name.
    report->GetPrimarySelection(true, codes, name);
    EXPECT_EQ(codes, QList<uint>({uint(f.waaa), uint(f.ktv)}));
    EXPECT_EQ(name, "SECOND");

    // Neither media nor combos chosen: nothing.
    report->m_chosenCombos.clear();
    // With nothing chosen at all, the outputs are emptied.
    report->GetPrimarySelection(true, codes, name);
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_TRUE(name.isEmpty());

    report->m_media.Add(QStringLiteral("WBBB"), f.wbbb, 0, 0, 0);
    report->m_media.Add(QStringLiteral("NEWS"), f.news, 0, 0, 0);
    report->m_chosenCombos = {0};
    // Chosen media come before the combos: their codes, with the first medium's name.
    report->GetPrimarySelection(true, codes, name);
    EXPECT_EQ(codes, QList<uint>({uint(f.wbbb), uint(f.news)}));
    EXPECT_EQ(name, "WBBB");
}

TEST_F(ReportSelectionsTest, MediaOfOneType)
{
    auto report = MakeReport();
    CSelectionReply reply = Pick(report->MediaCandidates(), {"WAAA"});
    reply.positions = {0};
    Answer(reply);
    QString name;
    QList<uint> codes;
    // Only media of type 1 are candidates, reply positions index that shorter list, and the name
    // and codes are filled when pointers are given.
    ASSERT_TRUE(report->ChooseMediaOfType(1, &name, &codes));
    EXPECT_EQ(report->MediaCandidates().Names(), QStringList({"WAAA"})); // radio of type 1 only
    const CSelectionRequest &request = host.selectionRequests.first();
    EXPECT_TRUE(request.useGivenMediaList);
    EXPECT_EQ(request.mode, CSelectionRequest::Media);
    EXPECT_EQ(request.arity, -1);
    EXPECT_EQ(name, "WAAA");
    EXPECT_EQ(codes, QList<uint>({uint(f.waaa)}));
    EXPECT_EQ(report->Media().Names(), QStringList({"WAAA"}));

    // Without outputs; a type nobody has gives no candidates.
    Answer(CSelectionReply());
    // Type 4 has no media, so there are no candidates, and the accepted empty dialog still returns
    // true.
    EXPECT_TRUE(report->ChooseMediaOfType(4, nullptr, nullptr));
    EXPECT_EQ(report->MediaCandidates().GetCount(), 0);
    EXPECT_EQ(host.selectionRequests[1].preselected, QList<uint>()); // position 0 is out of range now
}

// The plain media choice and the choice of one type's media keep one file through the item
// codes, in positions among all the survey's media: EXPOSURE 1, which neither offers, is 0,
// WAAA 1 and WBBB 2.
TEST(ReportSelectionsExposureFirst, PlainAndOneTypeChoicesShareTheFile)
{
    // The second argument puts EXPOSURE 1 first among the survey's media.
    SurveyFixture f(QStringLiteral("ABC105"), true);
    KTest::CScriptedReportHost host;
    CSelectionTestReport report(f);
    report.SetHost(&host);
    host.selections.append({true, Pick(report.MediaCandidates(), {"WBBB"})});
    ASSERT_TRUE(report.ChooseMedia());
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "u.med"), "2\n");
    // No answer is queued, so the type-9 choice returns false, after its request preselected WBBB
    // at position 0 of its own one-item list.
    EXPECT_FALSE(report.ChooseMediaOfType(9, nullptr, nullptr));
    EXPECT_EQ(host.selectionRequests.last().preselected, QList<uint>({0})); // WBBB, the only type 9

    CSelectionReply waaa;
    waaa.positions = {0}; // WAAA, the only type 1
    host.selections.append({true, waaa});
    // The type choice overwrites u.med with WAAA's code position, and a fresh report's plain
    // choice then reads that file.
    ASSERT_TRUE(report.ChooseMediaOfType(1, nullptr, nullptr));
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "u.med"), "1\n");
    CSelectionTestReport fresh(f);
    fresh.SetHost(&host);
    EXPECT_FALSE(fresh.ChooseMedia());
    EXPECT_EQ(host.selectionRequests.last().preselected, QList<uint>({1}));
}

TEST_F(ReportSelectionsTest, BaseEditResetsTheGender)
{
    auto report = MakeReport();
    report->SetGender(1); // men: r0, r2
    // The caption area measures text by its character count against a width of 100 and is handed
    // to the base editor through the host.
    const CMeasuredCaptionArea area([](const QString &text) { return int(text.size()); }, 100);
    host.captionArea = &area;
    // The editor sees the base already narrowed by gender 1 and is asked to show zip codes. It
    // replaces the base with respondents 1 and 3 and returns true.
    host.baseEdits.append([](const CSurveyBase &, CRespondentSet &base, CBaseLabelDisplay &description, bool zips) {
        EXPECT_TRUE(zips);
        EXPECT_EQ(base.Respondents(), QList<uint>({0, 2})); // the base as the gender left it
        base.Clear();
        base.Add(1, 2);
        base.Add(3, 2);
        description.SetNames({QStringLiteral("FEMALE")});
        return true;
    });
    ASSERT_TRUE(report->EditRespondentBases());
    // An accepted edit resets the gender to 0 and makes the edited base the full base as well.
    EXPECT_EQ(report->Gender().GetGender(), 0);
    EXPECT_EQ(report->FullBase().Respondents(), QList<uint>({1, 3}));
    EXPECT_EQ(report->Base().Respondents(), QList<uint>({1, 3}));
    EXPECT_EQ(report->Bases().GetCaption(), "FEMALE");

    // A gender chosen afterwards restricts the new base.
    report->SetGender(2);
    // A later gender filters the new full base: women keep 1 and 3, while men leave the base
    // empty.
    EXPECT_EQ(report->Base().Respondents(), QList<uint>({1, 3}));
    report->SetGender(1);
    EXPECT_TRUE(report->Base().IsEmpty());

    // Unchanged: nothing is touched.
    host.baseEdits.append([](const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool) { return false; });
    // An edit that returns false changes nothing, and the gender stays 1.
    EXPECT_FALSE(report->EditRespondentBases());
    EXPECT_EQ(report->Gender().GetGender(), 1);
}

TEST_F(ReportSelectionsTest, NameVariantsAndRowKinds)
{
    auto report = MakeReport();
    // In mode 1, a name with -AM also yields its bare form, and a four-letter bare name such as
    // "WAA" or "WAAA" also yields its -AM form. A five-letter name or an -FM name yields only
    // itself. Mode 0 yields only the name, and each call replaces the earlier contents of out.
    const struct { const char *name; int mode; QStringList expected; } cases[] = {
        {"WAAA-AM", 1, {"WAAA-AM", "WAAA"}},
        {"WAAA", 1, {"WAAA", "WAAA-AM"}},
        {"WAA", 1, {"WAA", "WAA-AM"}},
        {"WAAA-FM", 1, {"WAAA-FM"}},
        {"WAAAA", 1, {"WAAAA"}},
        {"WAAA-AM", 0, {"WAAA-AM"}},
        {"WAAA", 0, {"WAAA"}},
    };
    QStringList out{"stale"};
    for (const auto &c : cases) {
        report->GetNameVariants(out, QString::fromLatin1(c.name), c.mode);
        EXPECT_EQ(out, c.expected) << c.name << " mode " << c.mode;
    }

    report->m_media = Pick(report->MediaCandidates(), {"KTV", "WBBB", "NEWS"}).chosen;
    QList<int> kinds{5};
    // The kinds are replaced by each row medium's type in row order: KTV 3, WBBB 9, NEWS 2.
    report->GetRowItemKinds(kinds);
    EXPECT_EQ(kinds, QList<int>({3, 9, 2}));
}

TEST_F(ReportSelectionsTest, ComboRowsListTheChosenCombos)
{
    auto report = MakeReport();
    CItemList a, b;
    for (const char *name : {"WAAA", "WBBB", "NEWS"})
        a.Add(QString::fromLatin1(name), 0, 0, 0, 0);
    for (const char *name : {"KTV", "WAAA", "WBBB"})
        b.Add(QString::fromLatin1(name), 0, 0, 0, 0);
    report->m_combos.Add(QStringLiteral("UNUSED"), CItemList());
    report->m_combos.Add(QStringLiteral("MIX A"), a);
    report->m_combos.Add(QStringLiteral("MIX B"), b);
    report->m_chosenCombos = {2, 1, 9}; // 9 is not a combo

    // Rows 2 to 13 of the page are written into column 0. The chosen combos come in their chosen
    // order, MIX B then MIX A, each as a blank row, a "NAME =" label row and its members indented
    // by three spaces. The rows left before rowCount are filled with a single space.
    report->rowCount = 14;
    report->m_cells.SetSize(16, 2);
    for (int r = 0; r < 16; ++r) {
        report->m_cells.Cell(r, 0).SetValue(QStringLiteral("old"), 1, false);
        report->m_cells.Cell(r, 1).SetValue(QStringLiteral("%1.0f"), 5, true);
    }
    report->AddComboRows(2, 0);

    const QStringList expected{"old", "old", "", "MIX B =", "   KTV", "   WAAA", "   WBBB",
                               "", "MIX A =", "   WAAA", "   WBBB", "   NEWS", " ", " ", "old", "old"};
    // Written rows lose sortability, while rows outside 2 to 13 keep their old text and sorting.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(report->m_cells.Cell(r, 0).CellDisplayText(), expected[r]) << r;
        const bool written = r >= 2 && r < 14;
        EXPECT_EQ(report->m_cells.Cell(r, 0).IsSortable(), !written) << r;
    }
    // The other column of a combo row is emptied; rows after the page's rows are untouched.
    EXPECT_EQ(report->m_cells.Cell(5, 1).CellDisplayText(), "");
    EXPECT_EQ(report->m_cells.Cell(8, 0).GetValue(), 8); // a label row holds its number
    EXPECT_EQ(report->m_cells.Cell(15, 1).CellDisplayText(), "5");
}

} // namespace
