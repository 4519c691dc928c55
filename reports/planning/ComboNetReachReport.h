#pragma once

#include "report/ReportBase.h"
#include "reports/planning/NetReachListing.h"

#include <QString>

// The Combo Builder net reach report: the user builds one or more groups of media and user
// combos in successive media selections ("Select More Media?" between them), and the report
// lists, per group, each medium and combo with its persons and rating in the target audience
// and then the group's combined net reach, every person counted once; the definitions of the
// combos used follow. Page 0 counts the media's cume audiences, page 1 their most-often
// audiences.
//
// The media selection remembers its last choice in "u.med0" of the survey's data folder while
// the report lives: every pass starts from the media chosen in the pass before. The group files
// ("u.med" and a number) are deleted with the report.
class CComboNetReachReport : public CReportBase
{
public:
    CComboNetReachReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CComboNetReachReport() override;

    // ---- Report base operations ----
    void FillCells() override;
    // The rows of the listing of the current groups and page.
    int GetRowCount() const override;
    // The group loop: one group per accepted media selection while the user answers Yes to
    // "Select More Media?". The groups replace the report's on No; a cancelled selection (or
    // a group the report refuses) keeps the groups the report had and returns false.
    bool ChooseMedia() override;
    void MediaSelectionFileName(QString &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    int GetGraphTableRows(int value) override;
    void PrepareCompute() override;

    // ---- Operations of the Combo Builder ----
    // Receives the listing's rows before they go into the grid; keeps them as they are.
    virtual void ArrangeRows(CNamedListItemArray &rows);
    // "Select More Media?"; true on Yes.
    virtual bool AskMoreMedia();
    // Whether the media and combos just chosen may form a group; every choice may.
    virtual bool AcceptsChosenGroup();
    virtual QString CurrentGroupFilePath() const;
    // True for a group file after the first that does not exist yet.
    virtual bool NeedsGroupFileSeed(int n) const;
    // Starts group file n from group file n - 1; a failed copy is ignored.
    virtual void SeedGroupFile(int n);
    // Deletes group files 0, 1, 2, ... up to the first that is missing.
    virtual void DeleteGroupFiles();
    // "u.med" followed by n.
    virtual QString GroupFileName(int n) const;
    // Makes group file n the media selection's file, seeded from the one before it.
    virtual void SelectGroupFile(int n);

    const CNetReachListing &Listing() const { return m_listing; }

    static constexpr const char *kMoreMediaQuestion =
        "Select More Media?\n\nYou can select another group of media to see how\n"
        "that group compares in terms of the net reach\ndelivered";

protected:
    // The listing of the current page over the report's target audience.
    CNetReachContext BuildListing() const;

    QString m_groupFolder;
    QString m_groupFile;
    CNetReachListing m_listing;
};
