#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// An open report window (or a Quick Profile window) as the registry sees it.
class IReportWindow
{
public:
    virtual ~IReportWindow() = default;

    virtual QString Title() const = 0;
    // True from creation until the user closes the window; a closed window object lives on.
    virtual bool IsOpen() const = 0;
    // Brings the window to the front.
    virtual void Raise() = 0;
    // Closes the window for good; the registry destroys the object right after.
    virtual void Close() = 0;
};

// The one list of report windows of the program: every launcher (the main dialog's and
// those of its sub-dialogs) registers its windows here, one per report title, and the Quick
// Profile windows in their slots, so that a survey change or quit closes all of them before
// the survey they read is released.
class CReportWindowRegistry
{
public:
    // The Quick Profile window slots.
    enum ESlot { MediaQuickProfile = 0, TargetQuickProfile = 1, SlotCount = 2 };

    CReportWindowRegistry() = default;
    ~CReportWindowRegistry();
    CReportWindowRegistry(const CReportWindowRegistry &) = delete;
    CReportWindowRegistry &operator=(const CReportWindowRegistry &) = delete;

    // The window registered under the title, or null.
    IReportWindow *Find(const QString &title) const;
    // Registers the window under the title, destroying a window registered there before.
    void Register(const QString &title, std::unique_ptr<IReportWindow> window);
    // Destroys the window registered under the title, if any; true when an entry was removed.
    bool Remove(const QString &title);

    IReportWindow *Slot(int slot) const;
    // Destroys the window of the slot, then stores the new one (may be null).
    void SetSlot(int slot, std::unique_ptr<IReportWindow> window);

    // Destroys every registered window and empties the slots.
    void CloseAll();

    // Titles of the registered windows, in title order; how many are still open.
    QStringList Titles() const;
    int OpenCount() const;
    bool IsEmpty() const;

private:
    static void Destroy(std::unique_ptr<IReportWindow> window);

    std::map<QString, std::unique_ptr<IReportWindow>> m_windows;
    std::unique_ptr<IReportWindow> m_slots[SlotCount];
};
