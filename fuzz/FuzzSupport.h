#pragma once

#include "common/UserNotifier.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class CBaseLabelDisplay;
class CItemList;
class CRespondentSet;
class CSurvey;
struct CSelectionReply;

// What every fuzz program shares: a private home (the user's documents and settings live
// there), an application object, a small survey for the readers that read against one, and
// the rule that a reader ends in its data or in a message.
namespace KFuzz {

// Creates the application object and sets up the home and the survey; call from
// LLVMFuzzerInitialize. Everything else sets up the home and the survey on first use.
void Init(int *argc, char ***argv);

// A scratch folder, with a trailing separator.
QString ScratchFolder();

// A survey of four respondents with demographics, a radio block with a combo station, print,
// television and zip codes; its file title is SurveyTitle().
const CSurvey &Survey();
QString SurveyTitle();

// The survey's adults and the label of their base, as a report is opened on them.
const CRespondentSet &Adults();
const CBaseLabelDisplay &AdultBases();
// The candidates of the names, with their positions, as the selection dialog replies.
CSelectionReply Pick(const CItemList &candidates, const QStringList &names);

// Writes the bytes to the path (a bare name goes into the scratch folder) and returns the path.
QString WriteInput(const QString &name, const uint8_t *data, size_t size);

// Opens a survey file as the Change Survey dialog does: the header alone for the list, then
// the whole file. A survey that loads is counted over every item, as the first report does.
void OpenSurveyFile(const QString &path);

// Aborts when an error reached the user without a message: the message is what the user sees
// in place of the data.
void CheckMessage(const QString &text);

// A notifier that checks every message it is given and answers questions with the answer set.
class CCheckingNotifier : public IUserNotifier
{
public:
    explicit CCheckingNotifier(bool answer = true) : m_answer(answer) {}
    void ShowMessage(const QString &text, const QString &) override { CheckMessage(text); }
    bool AskYesNo(const QString &text, const QString &) override
    {
        CheckMessage(text);
        return m_answer;
    }

private:
    bool m_answer;
};

// A reader as a fuzz program runs it: the input's bytes in, the data read or a CKelvoError out.
using Reader = void (*)(const uint8_t *data, size_t size);
// Readers by their program's name, so that the regression test reads the inputs a program
// found through the very reader it fuzzed.
bool RegisterReader(const char *name, Reader reader);
Reader FindReader(const QString &name);
// Runs the reader; a CKelvoError must carry a message, anything else escapes as a finding.
int RunReader(Reader reader, const uint8_t *data, size_t size);

} // namespace KFuzz

// Makes the reader the body of the fuzz program NAME (fuzz_NAME); a build of the readers
// alone (KELVO_FUZZ_READERS_ONLY) registers it instead.
#if defined(KELVO_FUZZ_READERS_ONLY)
#define KELVO_FUZZ_MAIN(name, reader) \
    static const bool kRegistered_##name = KFuzz::RegisterReader(#name, reader);
#else
#define KELVO_FUZZ_MAIN(name, reader)                                                          \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                \
    {                                                                                           \
        KFuzz::Init(argc, argv);                                                                \
        return 0;                                                                               \
    }                                                                                           \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                     \
    {                                                                                           \
        return KFuzz::RunReader(reader, data, size);                                            \
    }
#endif

